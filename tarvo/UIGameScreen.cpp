#include "tarvo/UIGameScreen.h"

#include "platform/core/Catalogue.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Text.h"
#include "tarvo/Popup.h"
#include "tarvo/TarvoController.h"
#include "tarvo/UIScreenController.h"

namespace nadi {

void UIGameScreen::Initialize() {
    UIScreen::Initialize();
    const Engine& engine = GetEngine();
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
    if (Popup* popup = completePopup.Get()) popup->SetDisplay(ended, true);
    if (Text* title = completeObjectText.Get(); title && ended)
        title->text = Shown(state == BoardState::Completed ? kCompletedTitle : kTimesUpTitle);
}

void UIGameScreen::OnNewGameButtonClicked() {
    const Engine& engine = GetEngine();
    if (!TarvoController::Exists(engine)) return;
    TarvoController* controller = TarvoController::Instance(engine);
    if (const CategoryInfo* category = controller->ActiveCategory()) {
        const CategoryInfo again = *category;  // the start replaces what the pointer reads
        controller->StartCategory(again);
    }
}

void UIGameScreen::OnMainMenuButtonClicked() {
    const Engine& engine = GetEngine();
    if (UIScreenController::Exists(engine))
        UIScreenController::Instance(engine)->Show(MainScreenId, true, true);
}

}  // namespace nadi
