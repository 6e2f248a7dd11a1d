#include "tarvo/WordListItem.h"

#include "platform/core/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tarvo/Utilities.h"

namespace nadi {

namespace {
bool Below(const Node* target, const Node* root) {
    return target == root || target->IsDescendantOf(root);
}
}  // namespace

WordListItem::WordListItem(const WordListItem& other)
    : Button(other),
      wordText(other.wordText),
      foundIndicator(other.foundIndicator),
      wordTextPath(other.wordTextPath),
      foundIndicatorPath(other.foundIndicatorPath) {
    if (!other.NodePtr()) return;
    if (other.wordText) wordTextPath = Utilities::PathBelow(other.GetNode(), other.wordText->NodePtr());
    if (other.foundIndicator)
        foundIndicatorPath = Utilities::PathBelow(other.GetNode(), other.foundIndicator.Get());
}

Text* WordListItem::WordText() {
    Text* text = wordText.Get();
    if (wordTextPath.empty() || !NodePtr()) return text;
    if (text && Below(text->NodePtr(), NodePtr())) return text;
    Node* found = Utilities::NodeBelow(GetNode(), wordTextPath);
    wordText = found ? found->Get<Text>() : nullptr;
    return wordText.Get();
}

Node* WordListItem::FoundIndicator() {
    Node* node = foundIndicator.Get();
    if (foundIndicatorPath.empty() || !NodePtr()) return node;
    if (node && Below(node, NodePtr())) return node;
    foundIndicator = Utilities::NodeBelow(GetNode(), foundIndicatorPath);
    return foundIndicator.Get();
}

Image* WordListItem::Picture() {
    Node* first = NodePtr() ? GetNode().ChildAt(0) : nullptr;
    return first ? first->Get<Image>() : nullptr;
}

}  // namespace nadi
