#include "platform/ui/FocusScope.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace nadi {

void FocusScope::RemapReferences(const CloneMap& map) { map.Remap(firstSelected); }

FocusScope* FocusScope::Topmost(const Engine& engine) {
    // Tree order is drawing order, and the kept nodes are drawn over the scene.
    std::vector<FocusScope*> shown;
    engine.SceneRoot().CollectInChildren(shown, false);
    engine.PersistentRoot().CollectInChildren(shown, false);
    for (auto it = shown.rbegin(); it != shown.rend(); ++it)
        if ((*it)->IsActiveAndEnabled()) return *it;
    return nullptr;
}

bool FocusScope::Holds(const Node& node) const {
    const Node* self = NodePtr();
    return &node == self || node.IsDescendantOf(self);
}

}  // namespace nadi
