#pragma once
// The bar above both pages. On the main page it holds the way out and the
// puzzle's title; on the game page, the back button and the board's category,
// words found and time left. The sound switch stays at its end on both. It
// slides its parts when the pages switch; a part slid out of sight keeps its
// buttons from the keys.
#include <string>

#include "platform/core/Handle.h"
#include "platform/tools/SingletonComponent.h"
#include "tarvo/UIScreen.h"

namespace nadi {

class Image;
class Node;
class Text;

class TopBar : public SingletonComponent<TopBar> {
    NADI_COMPONENT(TopBar)
public:
    static constexpr const char* kMainMenuScene = "KipMenu";
    static constexpr const char* kFallbackMenuScene = "Nadi_StartMenu";

    // Set by the scene author.
    Handle<Node> backButton;
    Handle<Node> mainScreenContent;
    Handle<Node> gameScreenContent;
    Handle<Node> musicButton;  // carries the sound switches (the shell's SoundSwitch family)
    Handle<Image> categoryIconImage;
    Handle<Text> categoryNameText;
    Handle<Text> wordsFoundText;
    Handle<Text> timeLeftText;

    void OnBackButtonClicked();
    void OnMainMenuButtonClicked();
    void OnMusicButtonClicked();

    void UpdateGameUI();
    void OnSwitchingScreens(const std::string& from, const std::string& to, bool overlay);
    // Where Tab lands on the bar: the way back on the game page, the way out on the main page.
    UIScreen::TabStop TabStop(const std::string& pageId) const;
    // Whether the keys may reach an area of the bar.
    static void SetControlsOn(Node* area, bool on);

    // "m:ss" for whole seconds, as the bar and the continue panel show them.
    static std::string FormatTime(long seconds);

    void Start() override;
    void Update() override;
    // The time label moves only with the board's clock; the back key wakes the frame itself.
    bool WantsFrames() const override;
};

}  // namespace nadi
