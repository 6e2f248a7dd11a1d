#include "tarvo/TopBar.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/services/IAppHost.h"
#include "platform/services/ISettings.h"
#include "platform/services/InputState.h"
#include "platform/tools/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ParentalGate.h"
#include "tarvo/TarvoController.h"
#include "tarvo/UIScreen.h"
#include "tarvo/UIScreenController.h"

namespace nadi {

std::string TopBar::FormatTime(long s) {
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
    if (found) found->text = c.ActiveBoardState == BoardState::Generating ? "Loading Board" : "";
    if (const CategoryInfo* category = c.ActiveCategory()) {
        if (Image* icon = categoryIconImage.Get()) icon->picture = category->categoryIcon;
        if (Text* name = categoryNameText.Get()) name->text = category->categoryName;
    }
    if (found && c.ActiveBoard)
        found->text = "已尋得: " + std::to_string(c.FoundWords.size()) + "/" +
                      std::to_string(c.ActiveBoard->usedWords.size());
    if (Text* time = timeLeftText.Get()) {
        time->GetNode().SetActive(c.IsTimedMode());
        if (c.IsTimedMode()) time->text = FormatTime(c.TimeLeftInSeconds());
    }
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
    if (Text* time = timeLeftText.Get()) time->text = FormatTime(c.TimeLeftInSeconds());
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
    const auto slideX = [ms](Node* n, float a, float b) {
        if (n) Tween::PositionX(*n, TweenStyle::EaseOut, a, b, ms)->useRectTransform = true;
    };
    const auto slideY = [ms](Node* n, float a, float b) {
        if (n) Tween::PositionY(*n, TweenStyle::EaseOut, a, b, ms)->useRectTransform = true;
    };
    if (from == UIScreen::MainScreenId && to == UIScreen::GameScreenId) {
        slideX(back, -150, 48);
        slideY(main, 0, 300);
        slideX(game, 1200, 0);
    } else if (from == UIScreen::GameScreenId && to == UIScreen::MainScreenId) {
        slideX(back, 48, -150);
        slideY(main, 300, 0);
        slideX(game, 0, 1200);
    } else {
        if (back) back->rect.anchoredPosition.x = -150;
        if (main) main->rect.anchoredPosition = {0, 0};
        if (game) game->rect.anchoredPosition.x = 1200;
    }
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

void TopBar::OnRateButtonClicked() {
    // The store page leaves the game: the parents' gate first.
    Engine* engine = &GetEngine();
    ParentalGate::Ask(*engine, [engine] {
        engine->Host().OpenURL(engine->Settings().GetString(kStoreSetting, kStoreDefault));
    });
}

void TopBar::OnMusicButtonClicked() {}

}  // namespace nadi
