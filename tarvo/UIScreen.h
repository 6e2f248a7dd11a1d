#pragma once
// One full-screen page of the puzzle ("main" or "game"). At set-up the page
// splits itself into its content and, below it, an area kept free for a
// banner; when shown it asks for the banner it wants, or hides banners.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "tarvo/AdsController.h"

namespace nadi {

class Engine;
class FocusManager;
class Node;

class UIScreen : public Component {
    NADI_COMPONENT(UIScreen)
public:
    static constexpr const char* MainScreenId = "main";
    static constexpr const char* GameScreenId = "game";

    // Set by the scene author.
    std::string id;
    std::vector<Handle<Node>> worldObjects;  // nodes outside the interface that slide with the page
    bool showBannerAd = false;
    BannerPosition bannerPosition = BannerPosition::Top;
    Color bannerPlacementColor;
    int referenceHeight = 1920;
    int bannerHeight = 130;

    // Made at set-up.
    Handle<Node> adPlacement;

    // A page's own steps call these first.
    virtual void Initialize();
    virtual void OnShowing(const std::string& data);

    // Where the keyboard and gamepad focus goes when the page comes in.
    virtual Node* FocusTarget() const { return nullptr; }
    // The groups of controls Tab steps through, in order: the group, and the
    // control the focus lands on in it.
    struct TabStop {
        Node* group = nullptr;
        Node* target = nullptr;
    };
    virtual std::vector<TabStop> TabStops() const { return {}; }
    // The first control under `group` that a key press could use now.
    static Node* FirstUsableButton(Node* group);
    // The puzzle's own focus manager (an ad panel over the scene brings another).
    static FocusManager* SceneFocus(const Engine& engine);
    // Puts the focus on FocusTarget(), when the scene has a focus manager.
    void FocusFirst() const;
    // A page out of sight keeps its controls from the arrows and Enter.
    void SetControlsOn(bool on);

    // The height left for the content: the page less the banner area and the top bar.
    float ContentHeight() const { return float(referenceHeight - bannerHeight - 90); }
};

}  // namespace nadi
