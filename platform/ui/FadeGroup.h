#pragma once
#include "platform/core/Node.h"

namespace nadi {

// Fades a whole subtree and decides whether its controls take input.
class FadeGroup : public Component {
    NADI_COMPONENT(FadeGroup)
public:
    DrawRole DeclaredRole() const override { return DrawRole::Fade; }
    FadeGroup() = default;
    FadeGroup(const FadeGroup& other)
        : Component(other),
          interactable(other.interactable),
          blocksRaycasts(other.blocksRaycasts),
          alphaSet(other.alphaSet) {}

    const float& alpha{alphaSet};  // opacity of everything below
    void SetAlpha(float value) {
        if (value == alphaSet) return;
        alphaSet = value;
        if (Node* n = NodePtr()) n->MarkChanged();
    }
    bool interactable = true;    // controls below can be used
    bool blocksRaycasts = true;  // false: taps go through everything below

    // What applies at a node: opacity multiplied up the tree, and whether
    // input is blocked or controls are switched off by any group above.
    static float EffectiveAlpha(const Node& node);
    static bool RaycastsAllowed(const Node& node);
    static bool ControlsAllowed(const Node& node);

private:
    float alphaSet = 1;
};

}  // namespace nadi
