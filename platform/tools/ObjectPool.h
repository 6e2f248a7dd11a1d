#pragma once
// Copies of a template node made once and handed out again and again, so that
// lists and grids do not build and tear down interface nodes every time they
// change. Spare copies wait as hidden children of `parent`.
#include <vector>

#include "platform/core/Handle.h"

namespace nadi {

class Node;

class ObjectPool {
public:
    ObjectPool() = default;
    // Makes `initialSize` hidden copies, each the last child of `parent`.
    ObjectPool(Node& objectPrefab, int initialSize, Node& parent);

    // The first hidden copy in the order they were made that has not been
    // handed out since the last return, still hidden (the caller shows it); a
    // new copy when every one is in use. Constant time.
    Node* GetObject();
    // Hides every copy and puts it back under `parent`, in the order made.
    void ReturnAllObjectsToPool();
    void DestroyAllObjects();

    Handle<Node> objectPrefab;
    std::vector<Handle<Node>> instantiatedObjects;  // every copy made, in order
    Handle<Node> parent;

private:
    Node* MakeCopy();
    bool CopiesInOrderUnder(const Node& holder) const;

    std::size_t nextFree = 0;  // copies before it are in use
};

}  // namespace nadi
