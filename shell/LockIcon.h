#pragma once
// The padlock on a level button: shown while the button is locked, gone once
// the level menu opens it.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace nadi {

class Node;

class LockIcon : public Component {
    NADI_COMPONENT(LockIcon)
public:
    Handle<Node> icon;  // the padlock picture, a child of the button

    void Start() override { Refresh(); }
    void Update() override { Refresh(); }
    bool WantsFrames() const override { return false; }

private:
    void Refresh();
};

}  // namespace nadi
