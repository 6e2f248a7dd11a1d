#include "platform/ui/FocusScope.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace nadi {

void FocusScope::RemapReferences(const CloneMap& map) {
    map.Remap(firstSelected);
    map.Remap(backButton);
}

void FocusScope::OnEnable() { GetEngine().RegisterFocusScope(this); }
void FocusScope::OnDisable() { GetEngine().UnregisterFocusScope(this); }

namespace {
// Where a node comes in drawing order: the kept nodes after the scene, then
// the sibling indices from the top down; later is drawn over earlier.
std::vector<int> DrawOrder(const Node& node) {
    std::vector<int> order;
    const Node* n = &node;
    for (; n->Parent(); n = n->Parent()) order.push_back(n->SiblingIndex());
    order.push_back(node.IsPersistent() ? 1 : 0);
    std::reverse(order.begin(), order.end());
    return order;
}
}  // namespace

FocusScope* FocusScope::Topmost(const Engine& engine) {
    // Usually none or one is shown, so the order is worked out only when needed.
    FocusScope* top = nullptr;
    std::vector<int> topOrder;
    for (Component* c : engine.FocusScopes()) {
        auto* scope = static_cast<FocusScope*>(c);
        if (!scope->IsActiveAndEnabled()) continue;
        if (!top) {
            top = scope;
            continue;
        }
        if (topOrder.empty()) topOrder = DrawOrder(*top->NodePtr());
        std::vector<int> order = DrawOrder(*scope->NodePtr());
        if (order > topOrder) {
            top = scope;
            topOrder = std::move(order);
        }
    }
    return top;
}

bool FocusScope::Holds(const Node& node) const {
    const Node* self = NodePtr();
    return &node == self || node.IsDescendantOf(self);
}

}  // namespace nadi
