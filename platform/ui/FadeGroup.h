#pragma once
#include "platform/core/Component.h"

namespace nadi {

class Node;

// Fades a whole subtree and decides whether its controls take input.
class FadeGroup : public Component {
    NADI_COMPONENT(FadeGroup)
public:
    DrawRole DeclaredRole() const override { return DrawRole::Fade; }
    float alpha = 1;             // opacity of everything below
    bool interactable = true;    // controls below can be used
    bool blocksRaycasts = true;  // false: taps go through everything below

    // What applies at a node: opacity multiplied up the tree, and whether
    // input is blocked or controls are switched off by any group above.
    static float EffectiveAlpha(const Node& node);
    static bool RaycastsAllowed(const Node& node);
    static bool ControlsAllowed(const Node& node);
};

}  // namespace nadi
