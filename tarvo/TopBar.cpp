#include "tarvo/TopBar.h"

#include "platform/core/Catalogue.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/services/InputState.h"
#include "platform/tools/Tween.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/SoundSwitch.h"
#include "tarvo/TarvoController.h"
#include "tarvo/UIScreen.h"
#include "tarvo/UIScreenController.h"

namespace nadi {

std::string TopBar::FormatTime(long s) {
    // The clock may run a frame past zero before the board ends; it shows no time left.
    if (s < 0) s = 0;
    const long minutes = s / 60;
    const long seconds = s % 60;
    return std::to_string(minutes) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds);
}

void TopBar::Start() {
    const Engine& engine = GetEngine();
    if (UIScreenController::Exists(engine))
        UIScreenController::Instance(engine)->OnSwitchingScreens.Subscribe(
            *this, [this](const std::string& from, const std::string& to, bool overlay) {
                OnSwitchingScreens(from, to, overlay);
            });
    if (TarvoController::Exists(engine)) {
        TarvoController* controller = TarvoController::Instance(engine);
        controller->OnBoardStateChanged.Subscribe(*this, [this] { UpdateGameUI(); });
        controller->OnWordFound.Subscribe(*this, [this] { UpdateGameUI(); });
    }
    // The first page was shown before this bar started; put the bar as it belongs there.
    OnSwitchingScreens({}, UIScreen::MainScreenId, false);
    UpdateGameUI();
}

void TopBar::UpdateGameUI() {
    const Engine& engine = GetEngine();
    if (!TarvoController::Exists(engine)) return;
    const TarvoController& c = *TarvoController::Instance(engine);
    Text* found = wordsFoundText.Get();
    if (found) found->SetText(c.ActiveBoardState == BoardState::Generating ? Shown("準備字謎中…") : "");
    if (const CategoryInfo* category = c.ActiveCategory()) {
        if (Image* icon = categoryIconImage.Get()) icon->SetPicture(category->categoryIcon);
        if (Text* name = categoryNameText.Get()) name->SetText(category->categoryName);
    }
    if (found && c.ActiveBoard)
        found->SetText(Shown("已尋得: {0}/{1}", {std::to_string(c.FoundWords.size()),
                                                 std::to_string(c.ActiveBoard->usedWords.size())}));
    if (Text* time = timeLeftText.Get()) {
        time->GetNode().SetActive(c.IsTimedMode());
        if (c.IsTimedMode()) time->SetText(FormatTime(c.TimeLeftInSeconds()));
    }
}

bool TopBar::WantsFrames() const {
    // The label follows the clock, and the controller asks for the frames in which it changes.
    return false;
}

void TopBar::Update() {
    Engine& engine = GetEngine();
    // The back key does what the bar's way back does: to the main page, and from there out.
    // On release, so that the key that opened the scene does not close it.
    if (engine.Input().BackKeyUp()) {
        const bool onGame = UIScreenController::Exists(engine) &&
                            UIScreenController::Instance(engine)->CurrentScreenId() == UIScreen::GameScreenId;
        if (onGame)
            OnBackButtonClicked();
        else
            OnMainMenuButtonClicked();
    }
    if (!TarvoController::Exists(engine)) return;
    const TarvoController& c = *TarvoController::Instance(engine);
    if (!c.IsTimedMode()) return;
    if (Text* time = timeLeftText.Get()) time->SetText(FormatTime(c.TimeLeftInSeconds()));
}

void TopBar::OnSwitchingScreens(const std::string& from, const std::string& to, bool) {
    Node* back = backButton.Get();
    Node* main = mainScreenContent.Get();
    Node* game = gameScreenContent.Get();
    for (Node* area : {back, main, game})
        if (area) area->Show();
    const Engine& engine = GetEngine();
    const float ms =
        UIScreenController::Exists(engine) ? UIScreenController::Instance(engine)->AnimationSpeed() : 400;
    // An area coming in takes the keys at once; one going out once it is gone.
    // (A slide that takes over one still running keeps its tween, so the end is set either way.)
    const auto settle = [](Tween* tween, Node* n, bool on) {
        SetControlsOn(n, true);
        tween->finishCallback = nullptr;
        if (!on) tween->finishCallback = [](Node& gone) { SetControlsOn(&gone, false); };
    };
    const auto slideX = [&](Node* n, float a, float b, bool on) {
        if (!n) return;
        Tween* tween = Tween::PositionX(*n, TweenStyle::EaseOut, a, b, ms);
        tween->useRectTransform = true;
        settle(tween, n, on);
    };
    const auto slideY = [&](Node* n, float a, float b, bool on) {
        if (!n) return;
        Tween* tween = Tween::PositionY(*n, TweenStyle::EaseOut, a, b, ms);
        tween->useRectTransform = true;
        settle(tween, n, on);
    };
    if (from == UIScreen::MainScreenId && to == UIScreen::GameScreenId) {
        slideX(back, -150, 48, true);
        slideY(main, 0, 300, false);
        slideX(game, 1200, 0, true);
    } else if (from == UIScreen::GameScreenId && to == UIScreen::MainScreenId) {
        slideX(back, 48, -150, false);
        slideY(main, 300, 0, true);
        slideX(game, 0, 1200, false);
    } else {
        if (back) back->EditRect().anchoredPosition.x = -150;
        if (main) main->EditRect().anchoredPosition = {0, 0};
        if (game) game->EditRect().anchoredPosition.x = 1200;
        SetControlsOn(back, false);
        SetControlsOn(main, true);
        SetControlsOn(game, false);
    }
}

UIScreen::TabStop TopBar::TabStop(const std::string& pageId) const {
    Node* target = pageId == UIScreen::GameScreenId ? backButton.Get()
                                                    : UIScreen::FirstUsableButton(mainScreenContent.Get());
    return {&GetNode(), target};
}

void TopBar::SetControlsOn(Node* area, bool on) {
    if (!area) return;
    auto* group = area->Get<FadeGroup>();
    if (!group) group = area->AddComponent<FadeGroup>();
    group->interactable = on;
}

void TopBar::OnBackButtonClicked() {
    const Engine& engine = GetEngine();
    if (UIScreenController::Exists(engine))
        UIScreenController::Instance(engine)->Show(UIScreen::MainScreenId, true, true);
}

void TopBar::OnMainMenuButtonClicked() {
    // Until the game's own menu scene is there, the start menu is the way out.
    Engine& engine = GetEngine();
    engine.LoadScene(engine.HasScene(kMainMenuScene) ? kMainMenuScene : kFallbackMenuScene);
}

void TopBar::OnMusicButtonClicked() {
    // The same switch as in every scene: it stores "SoundVolume", silences the
    // sounds and the music, and dims its icon; speech follows the stored value.
    Node* button = musicButton.Get();
    if (!button) return;
    for (const auto& component : button->Components())
        if (auto* soundSwitch = dynamic_cast<SoundSwitch*>(component.get())) soundSwitch->ToggleSound();
}

}  // namespace nadi
