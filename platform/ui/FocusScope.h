#pragma once
// Marks a screen that covers what lies under it (a pause or end screen, an
// ad panel). While one is shown, the keyboard and gamepad focus moves only
// among its own buttons and "Submit" acts only on them: a child walking the
// arrows cannot land on a hidden control under the screen. When several are
// shown, the one drawn last (on top) holds the focus.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace nadi {

class Engine;
class Node;

class FocusScope : public Component {
    NADI_COMPONENT(FocusScope)
public:
    // Where the first arrow press lands when the focus is outside the screen;
    // empty: its first usable button.
    Handle<Node> firstSelected;
    // The button the back key (Escape, the gamepad's east button) presses
    // while this screen is on top, such as an ad's close button; empty: none.
    Handle<Node> backButton;

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

    // The screen on top, or null when none is shown.
    static FocusScope* Topmost(const Engine& engine);
    bool Holds(const Node& node) const;
};

}  // namespace nadi
