#pragma once
// The puzzle's game page: the letter grid and the word list, a marker while
// a board is being made, and the end-of-board panel when every word is found
// or the time is up.
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "tarvo/UIScreen.h"

namespace nadi {

class Popup;
class Text;

class UIGameScreen : public UIScreen {
    NADI_COMPONENT(UIGameScreen)
public:
    // A board with every word found is a success, and its panel says so; the
    // time running out is the one ending that is not.
    static constexpr const char* kCompletedTitle = "全部找到了!";
    static constexpr const char* kTimesUpTitle = "時間到!";

    // Set by the scene author.
    Handle<Node> loadingObject;
    Handle<Popup> completePopup;
    Handle<Text> completeObjectText;
    Handle<Node> completeStars;  // shown only over a board with every word found
    Color completedColor = Color(0.36f, 0.78f, 0.42f, 1);
    Color timesUpColor = Color(0.95f, 0.37f, 0.48f, 1);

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
