#pragma once
// One entry of the word list: a button with the word, its picture (on the
// first child) and a mark that shows once the word is found.
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"

namespace nadi {

class Image;
class Node;
class Text;

class WordListItem : public Button {
    NADI_COMPONENT(WordListItem)
public:
    // The parts of this entry; a pooled copy has its own.
    Text* WordText() { return wordText.Get(); }
    Node* FoundIndicator() { return foundIndicator.Get(); }
    Image* Picture();  // the image on the first child

    Handle<Text> wordText;
    Handle<Node> foundIndicator;  // optional

    void RemapReferences(const CloneMap& map) override;
};

}  // namespace nadi
