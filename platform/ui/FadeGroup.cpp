#include "platform/ui/FadeGroup.h"

#include "platform/core/Node.h"

namespace nadi {

float FadeGroup::EffectiveAlpha(const Node& node) {
    float a = 1;
    for (const Node* n = &node; n; n = n->Parent())
        if (auto* g = n->Get<FadeGroup>(); g && g->IsEnabled()) a *= g->alpha;
    return a;
}

bool FadeGroup::RaycastsAllowed(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent())
        if (auto* g = n->Get<FadeGroup>(); g && g->IsEnabled() && !g->blocksRaycasts) return false;
    return true;
}

bool FadeGroup::ControlsAllowed(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent())
        if (auto* g = n->Get<FadeGroup>(); g && g->IsEnabled() && !g->interactable) return false;
    return true;
}

}  // namespace nadi
