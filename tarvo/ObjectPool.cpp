/*
 * Keeps one list of copies in which a hidden node counts as free and a shown one as in use.
 * GetObject hands out free copies from that list and grows it when none is left.
 * ReturnAllObjectsToPool frees them all by hiding them.
 */
#include "tarvo/ObjectPool.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace nadi {

ObjectPool::ObjectPool(Node& prefab, int initialSize, Node& parent_)
    : objectPrefab(&prefab), parent(&parent_) {
    for (int i = 0; i < initialSize; ++i) MakeCopy();
}

Node* ObjectPool::MakeCopy() {
    Node* prefab = objectPrefab.Get();
    Node* holder = parent.Get();
    if (!prefab || !holder || !prefab->GetEngine()) return nullptr;
    Node* copy = prefab->GetEngine()->Instantiate(*prefab, holder);
    copy->Hide();
    instantiatedObjects.emplace_back(copy);
    return copy;
}

Node* ObjectPool::GetObject() {
    // A copy that someone destroyed is simply forgotten.
    std::erase_if(instantiatedObjects, [](const Handle<Node>& h) { return !h || h->IsDestroying(); });
    // Nothing is marked as taken here, so two calls without showing the first result return the
    // same node.
    for (const Handle<Node>& object : instantiatedObjects)
        if (!object->ActiveSelf()) return object.Get();
    return MakeCopy();
}

void ObjectPool::ReturnAllObjectsToPool() {
    Node* holder = parent.Get();
    // Moving each copy to the end in turn leaves the siblings in list order, whatever order they
    // had before.
    for (const Handle<Node>& object : instantiatedObjects) {
        Node* node = object.Get();
        if (!node) continue;
        node->Hide();
        if (!holder) continue;
        if (node->Parent() != holder)
            node->SetParent(holder);  // appends it last
        else
            node->SetAsLastSibling();
    }
}

void ObjectPool::DestroyAllObjects() {
    for (const Handle<Node>& object : instantiatedObjects)
        if (Node* node = object.Get()) node->Destroy();
    instantiatedObjects.clear();
}

}  // namespace nadi
