#pragma once
// The padlock on a level button: shown while the button is locked, gone once
// the level menu opens it. The cover that answers taps on the locked button
// (LockedLevelHint) comes and goes with it; while its hint speaks, the hint
// stands where the padlock was.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace nadi {

class Node;

class LockIcon : public Component {
    NADI_COMPONENT(LockIcon)
public:
    Handle<Node> icon;   // the padlock picture, a child of the button
    Handle<Node> cover;  // the locked button's tap cover, or none

    void Start() override { Refresh(); }
    void Update() override { Refresh(); }
    bool WantsFrames() const override { return false; }
    void RemapReferences(const CloneMap& map) override {
        map.Remap(icon);
        map.Remap(cover);
    }

private:
    void Refresh();
};

}  // namespace nadi
