#pragma once
// One entry of the word list: a button with the word, its picture (on the
// first child) and a mark that shows once the word is found.
#include <string>

#include "platform/core/Handle.h"
#include "platform/ui/Button.h"

namespace nadi {

class Image;
class Node;
class Text;

class WordListItem : public Button {
    NADI_COMPONENT(WordListItem)
public:
    WordListItem() = default;
    WordListItem(const WordListItem& other);

    // The parts of this entry. A pooled copy finds the parts of its own
    // subtree, not the template's.
    Text* WordText();
    Node* FoundIndicator();
    Image* Picture();  // the image on the first child

    Handle<Text> wordText;
    Handle<Node> foundIndicator;  // optional

private:
    std::string wordTextPath, foundIndicatorPath;  // below the node, remembered when copied
};

}  // namespace nadi
