#pragma once
// Copies of a template node made once and handed out again and again, so that
// the letter grid and the word list do not build and tear down interface nodes
// for every board. Spare copies wait as hidden children of `parent`.
#include <vector>

#include "platform/core/Handle.h"

namespace nadi {

class Node;

class ObjectPool {
public:
    ObjectPool() = default;
    // Makes `initialSize` hidden copies, each the last child of `parent`.
    ObjectPool(Node& objectPrefab, int initialSize, Node& parent);

    // The first hidden copy in the order they were made, still hidden (the
    // caller shows it); a new copy when every one is in use.
    Node* GetObject();
    // Hides every copy and puts it back under `parent`, in the order made.
    void ReturnAllObjectsToPool();
    void DestroyAllObjects();

    Handle<Node> objectPrefab;
    std::vector<Handle<Node>> instantiatedObjects;  // every copy made, in order
    Handle<Node> parent;

private:
    Node* MakeCopy();
};

}  // namespace nadi
