#pragma once
// The words hidden on the board in play, each with its picture; tapping one
// speaks it. A sequential mode shows only the word to find next and slides
// the next one in when it is found.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "tarvo/Board.h"
#include "platform/tools/ObjectPool.h"

namespace nadi {

class FadeGroup;
class Node;
class WordListItem;

class WordList : public Component {
    NADI_COMPONENT(WordList)
public:
    // Set by the scene author.
    Handle<Node> wordListContainer;  // carries a WordListLayoutGroup
    Handle<Node> wordListItemPrefab;
    Handle<FadeGroup> wordListCanvasGroup;
    Handle<Node> sequentialContainer;
    Handle<Node> sequentialItemPrefab;

    // Run-time state.
    ObjectPool wordListItemPool, sequentialItemPool;
    std::map<std::u16string, Handle<WordListItem>> wordListItems;
    std::vector<std::u16string> sequentialWords;  // still to come, in order
    std::u16string currentSequentialWord;

    void Initialize();
    void Setup(const Board& board);
    void SetWordFound(const std::u16string& word, bool fromSave);
    void Clear();

    void NextSequentialWord(bool doAnimation);
    WordListItem* CreateWordListItem(const std::u16string& word, ObjectPool& pool);

private:
    bool IsSequentialMode() const;
};

}  // namespace nadi
