/*
 * Draws the game page from the controller's board state. UpdateUI reads ActiveBoardState and sets
 * the loading marker, the end panel with its title and stars, and the key focus from it; it runs
 * at set-up, at each showing and on OnBoardStateChanged. The page keeps no copy of the state, and
 * FocusTarget and TabStops ask the controller afresh each time. The two button handlers only pass
 * requests on, to TarvoController for a new board and to UIScreenController for the main page.
 */
#include "tarvo/UIGameScreen.h"

#include "platform/core/Catalogue.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Text.h"
#include "shell/Speaking.h"
#include "tarvo/CharacterGrid.h"
#include "tarvo/Popup.h"
#include "tarvo/TarvoController.h"
#include "tarvo/TopBar.h"
#include "tarvo/UIScreenController.h"
#include "tarvo/WordList.h"

namespace nadi {

void UIGameScreen::Initialize() {
    UIScreen::Initialize();
    const Engine& engine = GetEngine();
    // With no controller there is nothing to subscribe to, and UpdateUI then works from
    // BoardState::None, which hides the marker and asks for a closed panel.
    if (TarvoController::Exists(engine))
        TarvoController::Instance(engine)->OnBoardStateChanged.Subscribe(*this, [this] { UpdateUI(); });
    // The loading marker and the popup start as the board state says, not as the scene was built.
    UpdateUI();
}

void UIGameScreen::OnShowing(const std::string& data) {
    UIScreen::OnShowing(data);
    UpdateUI();
}

void UIGameScreen::UpdateUI() {
    const Engine& engine = GetEngine();
    const BoardState state = TarvoController::Exists(engine)
                                 ? TarvoController::Instance(engine)->ActiveBoardState
                                 : BoardState::None;
    if (Node* loading = loadingObject.Get()) loading->SetActive(state == BoardState::Generating);
    const bool ended = state == BoardState::Completed || state == BoardState::TimesUp;
    const bool completed = state == BoardState::Completed;
    Popup* popup = completePopup.Get();
    // Read before SetDisplay below, so it compares with the popup as it stood on entry. When
    // UpdateUI runs again over a panel already displayed this is false, and the title is not
    // spoken twice.
    const bool opens = ended && popup && !popup->IsDisplayed;
    if (popup) popup->SetDisplay(ended, true);
    if (Node* stars = completeStars.Get()) stars->SetActive(completed);
    if (Text* title = completeObjectText.Get(); title && ended) {
        title->SetText(Shown(completed ? kCompletedTitle : kTimesUpTitle));
        title->SetColor(completed ? completedColor : timesUpColor);
        // Said as the panel opens, for a child who cannot read it.
        if (opens) SpeakIfSoundOn(GetEngine(), title->text);
    }
    // What the keys act on changes with the board: the letters, the popup, the way back.
    if (UIScreenController::Exists(engine) && UIScreenController::Instance(engine)->currentUIScreen.Get() == this)
        FocusFirst();
}

std::vector<UIScreen::TabStop> UIGameScreen::TabStops() const {
    const Engine& engine = GetEngine();
    if (!TarvoController::Exists(engine)) return {};
    const TarvoController& controller = *TarvoController::Instance(engine);
    std::vector<TabStop> stops;
    // Order matters here: Tab goes to the letters first, then to the word list. One that is
    // missing is left out.
    if (CharacterGrid* grid = controller.characterGrid.Get()) stops.push_back({&grid->GetNode(), grid->FirstCell()});
    if (WordList* list = controller.wordList.Get())
        stops.push_back({&list->GetNode(), FirstUsableButton(&list->GetNode())});
    return stops;
}

// Each case falls through when a piece it needs is missing. A completed board whose popup has no
// FocusScope, for instance, ends at the bar's back button, and with no TopBar the result is null.
Node* UIGameScreen::FocusTarget() const {
    const Engine& engine = GetEngine();
    const TarvoController* controller = TarvoController::Exists(engine) ? TarvoController::Instance(engine) : nullptr;
    const BoardState state = controller ? controller->ActiveBoardState : BoardState::None;
    if (state == BoardState::BoardActive)
        if (const CharacterGrid* grid = controller->characterGrid.Get())
            if (Node* cell = grid->FirstCell()) return cell;
    if (state == BoardState::Completed || state == BoardState::TimesUp)
        if (const Popup* popup = completePopup.Get())
            if (const auto* scope = popup->GetComponent<FocusScope>())
                if (Node* first = scope->firstSelected.Get()) return first;
    return TopBar::Exists(engine) ? TopBar::Instance(engine)->backButton.Get() : nullptr;
}

void UIGameScreen::OnNewGameButtonClicked() {
    const Engine& engine = GetEngine();
    if (!TarvoController::Exists(engine)) return;
    TarvoController* controller = TarvoController::Instance(engine);
    // With no active category there is nothing to repeat, and the press does nothing.
    if (const CategoryInfo* category = controller->ActiveCategory()) {
        const CategoryInfo again = *category;  // the start replaces what the pointer reads
        controller->StartCategory(again);
    }
}

// The first true is `back`, so the main page comes in from the left. The board itself is not
// touched here, so one still in play can be offered again by the main page's continue panel.
void UIGameScreen::OnMainMenuButtonClicked() {
    const Engine& engine = GetEngine();
    if (UIScreenController::Exists(engine))
        UIScreenController::Instance(engine)->Show(MainScreenId, true, true);
}

}  // namespace nadi
