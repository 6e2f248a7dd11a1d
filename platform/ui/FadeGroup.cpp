#include "platform/ui/FadeGroup.h"

#include "platform/core/Engine.h"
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
    if (Engine* engine = node.GetEngine(); engine && !engine->AnyControlsLocked()) return true;
    // The first fade group of each node up the tree, found by its role (as a
    // lookup by type would find it, without a cast per component).
    for (const Node* n = &node; n; n = n->Parent())
        for (const auto& c : n->Components()) {
            if (c->Role() != DrawRole::Fade) continue;
            const auto& g = static_cast<const FadeGroup&>(*c);
            if (g.IsEnabled() && !g.interactable) return false;
            break;
        }
    return true;
}

}  // namespace nadi
