#pragma once
// The puzzle's game page: the letter grid and the word list, a marker while
// a board is being made, and the end-of-board panel when every word is found
// or the time is up.
#include <string>

#include "platform/core/Handle.h"
#include "tarvo/UIScreen.h"

namespace nadi {

class Popup;
class Text;

class UIGameScreen : public UIScreen {
    NADI_COMPONENT(UIGameScreen)
public:
    static constexpr const char* kCompletedTitle = "遊戲結束!";
    static constexpr const char* kTimesUpTitle = "時間到!";

    // Set by the scene author.
    Handle<Node> loadingObject;
    Handle<Popup> completePopup;
    Handle<Text> completeObjectText;

    void Initialize() override;
    void OnShowing(const std::string& data) override;
    // The first letter while a board is in play, the popup's first button
    // once it is over, and the way back while a board is being made.
    Node* FocusTarget() const override;
    // The letters and the word list.
    std::vector<TabStop> TabStops() const override;

    void UpdateUI();
    void OnNewGameButtonClicked();
    void OnMainMenuButtonClicked();
};

}  // namespace nadi
