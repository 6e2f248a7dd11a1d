/*
 * Finds an entry's picture by its place among the children, and repoints the entry's own handles
 * when its node is cloned.
 */
#include "tarvo/WordListItem.h"

#include "platform/core/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nadi {

Image* WordListItem::Picture() {
    Node* first = NodePtr() ? GetNode().ChildAt(0) : nullptr;
    return first ? first->Get<Image>() : nullptr;
}

void WordListItem::RemapReferences(const CloneMap& map) {
    Button::RemapReferences(map);
    map.Remap(wordText);
    map.Remap(foundIndicator);
}

}  // namespace nadi
