#pragma once
// What a tap on a locked level button says: the button shakes, and for a
// moment a label shows how many points the level before still needs
// ("還差 500 分"), so a child (or a parent) learns what opens it. It sits on
// a cover over the locked button: a button of its own, so that a tap, or the
// arrows and Enter, reach it where the locked button refuses them. The cover
// goes with the padlock once the level opens.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace nadi {

class Node;
class Text;

class LockedLevelHint : public Component {
    NADI_COMPONENT(LockedLevelHint)
public:
    Handle<Node> levelButton;   // shakes with its "Shake" clip
    Handle<Text> hint;          // shown for `showSeconds`, on the button
    std::string previousScene;  // the level whose score opens this one
    float showSeconds = 2.5f;   // real time

    LockedLevelHint();
    void Show();  // bound to the cover's button
    bool Showing() const { return left > 0; }

    void Update() override;
    bool WantsFrames() const override { return Showing(); }  // the menu may sleep while no hint shows
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    float left = 0;
};

}  // namespace nadi
