#include "platform/tools/ObjectPool.h"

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
    // Copies before the cursor were handed out since the last return, so a
    // take never walks the whole pool again: filling a large grid stays
    // linear. A copy that someone destroyed is passed over.
    while (nextFree < instantiatedObjects.size()) {
        Node* node = instantiatedObjects[nextFree].Get();
        ++nextFree;
        if (node && !node->IsDestroying() && !node->ActiveSelf()) return node;
    }
    Node* copy = MakeCopy();
    if (copy) nextFree = instantiatedObjects.size();
    return copy;
}

void ObjectPool::ReturnAllObjectsToPool() {
    std::erase_if(instantiatedObjects, [](const Handle<Node>& h) { return !h || h->IsDestroying(); });
    nextFree = 0;
    for (const Handle<Node>& object : instantiatedObjects) object->Hide();
    Node* holder = parent.Get();
    if (!holder || CopiesInOrderUnder(*holder)) return;
    // Someone moved copies away or around: put them all back in the order made.
    for (const Handle<Node>& object : instantiatedObjects) {
        Node* node = object.Get();
        if (node->Parent() != holder)
            node->SetParent(holder);  // appends it last
        else
            node->SetAsLastSibling();
    }
}

bool ObjectPool::CopiesInOrderUnder(const Node& holder) const {
    // One walk over the holder's children, so a large pool returns in linear time.
    std::size_t next = 0;
    for (int i = 0; i < holder.ChildCount() && next < instantiatedObjects.size(); ++i)
        if (holder.ChildAt(i) == instantiatedObjects[next].Get()) ++next;
    return next == instantiatedObjects.size();
}

void ObjectPool::DestroyAllObjects() {
    for (const Handle<Node>& object : instantiatedObjects)
        if (Node* node = object.Get()) node->Destroy();
    instantiatedObjects.clear();
    nextFree = 0;
}

}  // namespace nadi
