/*
 * Shows the words to find, either all together or one at a time, using entries from two object
 * pools. Initialize ties the pools to their templates and has to run before Setup, which clears
 * the last board and creates entries for the new one. SetWordFound then marks an entry or, in
 * sequential mode, lets NextSequentialWord bring in the next. wordListItems maps each word to its
 * entry and keeps words already passed until Clear.
 */
#include "tarvo/WordList.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/services/IResources.h"
#include "platform/services/ISettings.h"
#include "platform/services/ISpeech.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tarvo/TarvoController.h"
#include "tarvo/TextCodec.h"
#include "platform/tools/Tween.h"
#include "tarvo/Utilities.h"
#include "tarvo/WordListItem.h"
#include "shell/SettingsKeys.h"

namespace nadi {

namespace {
constexpr int InitialPoolSize = 10;
constexpr float FadeInMilliseconds = 400;
constexpr float SlideMilliseconds = 1000;
}  // namespace

bool WordList::IsSequentialMode() const {
    const Engine& engine = *GetNode().GetEngine();
    return TarvoController::Exists(engine) && TarvoController::Instance(engine)->IsSequentialMode();
}

void WordList::Initialize() {
    if (wordListItemPrefab && wordListContainer)
        wordListItemPool = ObjectPool(*wordListItemPrefab, InitialPoolSize, *wordListContainer);
    if (sequentialItemPrefab && sequentialContainer)
        sequentialItemPool = ObjectPool(*sequentialItemPrefab, InitialPoolSize, *sequentialContainer);
    wordListItems.clear();
    sequentialWords.clear();
}

void WordList::Setup(const Board& board) {
    // Without this, words left in the map from the last board would be refused as duplicates.
    Clear();
    // A copy, because sequential mode takes words off the front as it goes and the board's own
    // list must stay whole.
    sequentialWords = board.usedWords;
    if (IsSequentialMode()) {
        // The first word has nothing to replace, so it is put in place without a slide.
        NextSequentialWord(false);
    } else {
        for (const std::u16string& word : board.usedWords) CreateWordListItem(word, wordListItemPool);
    }
    if (wordListCanvasGroup)
        Tween::CanvasGroupAlpha(*wordListCanvasGroup, TweenStyle::EaseOut, 0, 1, FadeInMilliseconds);
}

WordListItem* WordList::CreateWordListItem(const std::u16string& word, ObjectPool& pool) {
    // Keys are the words as the board spells them, before upper-casing.
    if (wordListItems.count(word)) {
        Log::Warning("[WordList] Board contains duplicate words. Word: " + ToUtf8(word));
        return nullptr;
    }
    Node* node = pool.GetObject();
    WordListItem* item = node ? node->Get<WordListItem>() : nullptr;
    if (!item) {
        Log::Error("[WordList] The word list item template has no WordListItem.");
        return nullptr;
    }
    const std::string utf8 = ToUtf8(word);
    // Only the label is upper-cased. For "cat" it reads "CAT", while the picture is looked up as
    // "Images/cat" and the speech gets "cat".
    if (Text* label = item->WordText()) label->SetText(ToUtf8(Utilities::ToUpper(word)));
    if (Image* picture = item->Picture())
        picture->SetPicture(GetEngine().Resources().LoadPicture("Images/" + utf8));
    node->Show();

    // A pooled entry forgets what it said in its earlier life. Stopping first
    // makes a second quick tap say the word once more instead of twice.
    item->RemoveAllListeners();
    Engine* engine = &GetEngine();
    item->AddListener([engine, utf8] {
        // The sound switch also silences the words, as in every game that speaks.
        if (engine->Settings().GetFloat(keys::kSoundVolume, 1) != 1.0f) return;
        engine->Speech().Stop();
        engine->Speech().Queue(utf8);
    });

    // An entry reused from the pool may still show the mark of its earlier word.
    if (Node* found = item->FoundIndicator()) found->Hide();
    // Registered last, so a word whose entry could not be made does not stay in the map.
    wordListItems[word] = item;
    return item;
}

void WordList::NextSequentialWord(bool doAnimation) {
    // Looked up before currentSequentialWord is overwritten below, as that word is the only link
    // to the entry on show.
    WordListItem* oldItem = nullptr;
    if (!currentSequentialWord.empty())
        if (auto it = wordListItems.find(currentSequentialWord); it != wordListItems.end())
            oldItem = it->second.Get();

    WordListItem* newItem = nullptr;
    if (!sequentialWords.empty()) {
        const std::u16string next = sequentialWords.front();
        newItem = CreateWordListItem(next, sequentialItemPool);
        currentSequentialWord = next;
        sequentialWords.erase(sequentialWords.begin());
    } else {
        // With no words left, the shown entry still leaves, and a further call finds no old entry
        // to move.
        currentSequentialWord.clear();
    }

    if (doAnimation) {
        // In a container 600 wide the old entry goes from 0 to -600 while the new one goes from
        // 600 to 0, both over one second, so they move side by side.
        const float width = sequentialContainer ? sequentialContainer->Size().x : 0;
        if (oldItem) {
            Tween* out =
                Tween::PositionX(oldItem->GetNode(), TweenStyle::EaseOut, 0, -width, SlideMilliseconds);
            out->useRectTransform = true;
            // Hidden only once it is out of view. It goes back to the pool later, in Clear.
            out->finishCallback = [](Node& node) { node.Hide(); };
        }
        if (newItem) {
            Node& node = newItem->GetNode();
            // Start off to the right, not where its last use left it.
            node.EditRect().anchoredPosition = {width, 0};
            Tween* in = Tween::PositionX(node, TweenStyle::EaseOut, width, 0, SlideMilliseconds);
            in->useRectTransform = true;
        }
    } else {
        if (oldItem) oldItem->GetNode().Hide();
        // A reused entry may still stand where an earlier slide ended, so its position is set here
        // too.
        if (newItem) newItem->GetNode().EditRect().anchoredPosition = {0, 0};
    }
}

// In sequential mode a word in the map brings on the next one, without a slide when it comes from
// a save. A word not yet shown is taken off the waiting list instead. With A shown and B and C
// waiting, restoring C and then A removes C and puts B on show.
void WordList::SetWordFound(const std::u16string& word, bool fromSave) {
    const auto it = wordListItems.find(word);
    const bool sequential = IsSequentialMode();
    if (it != wordListItems.end()) {
        if (sequential) {
            NextSequentialWord(!fromSave);
        } else if (WordListItem* item = it->second.Get()) {
            if (Node* found = item->FoundIndicator()) found->Show();
        }
    } else if (sequential) {
        // Found in an earlier run, restored from the save.
        std::erase(sequentialWords, word);
    } else {
        Log::Error("[WordList] Word does not exist in the word list: " + ToUtf8(word));
    }
}

void WordList::Clear() {
    // A slide still running on a pooled entry would move (or hide) it again
    // when the entry comes back for another word.
    for (ObjectPool* pool : {&wordListItemPool, &sequentialItemPool})
        for (const Handle<Node>& object : pool->instantiatedObjects)
            if (Node* node = object.Get()) Tween::RemoveAllTweens(*node);
    wordListItemPool.ReturnAllObjectsToPool();
    sequentialItemPool.ReturnAllObjectsToPool();
    wordListItems.clear();
    sequentialWords.clear();
    currentSequentialWord.clear();
    if (wordListContainer) wordListContainer->EditRect().sizeDelta.y = 0;
    if (wordListCanvasGroup) {
        // The fade is removed before the alpha is set, or a fade still running would raise it
        // again.
        Tween::RemoveTween(wordListCanvasGroup->GetNode(), TweenType::CanvaGroup);
        wordListCanvasGroup->SetAlpha(0);
    }
}

}  // namespace nadi
