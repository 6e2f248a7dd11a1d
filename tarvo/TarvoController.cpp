/*
 * Runs a word search from choosing the words to saving the result. StartCategory copies the
 * selected mode and difficulty into the active ones, CreateBoard picks words and hands them to a
 * generator, and the finished board returns through OnBoardCreated to SetActiveBoard, which fills
 * the grid and the word list. Play then goes through OnWordSelected and SetWordFound until all
 * words are found or Update runs the clock out. The generation counter guards the delayed steps: a
 * board or a restore that carries an older number is dropped. Save writes this state, and LoadSave
 * takes it back after FitSave has trimmed it.
 */
#include "tarvo/TarvoController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Numbers.h"
#include "platform/services/IStorage.h"
#include "shell/ParentSettings.h"
#include "tarvo/AdsController.h"
#include "tarvo/BoardConfig.h"
#include "tarvo/BoardCreator.h"
#include "tarvo/BoardCreatorWebGl.h"
#include "tarvo/CharacterGrid.h"
#include "tarvo/SaveFile.h"
#include "tarvo/TextCodec.h"
#include "tarvo/WordList.h"

namespace nadi {

namespace {

// Both -1, which stands for nothing active, and any index into an empty list fail here, so the
// getters below answer null for them.
bool ValidIndex(int index, std::size_t size) {
    return index >= 0 && std::size_t(index) < size;
}

// "{0}"-style placeholders, as the log messages are written. One pass over
// the pattern, so that a word or a category name that itself reads "{1}"
// stays as it is.
std::string Format(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A placeholder without a value is copied out as plain text: with two values given, "{2}"
        // fails the size test and stays in the message.
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 2] == '}' && pattern[i + 1] >= '0' &&
            std::size_t(pattern[i + 1] - '0') < values.size()) {
            out += values.begin()[pattern[i + 1] - '0'];
            // Together with the loop's own step this passes over all three characters of the
            // placeholder.
            i += 2;
            continue;
        }
        out.push_back(pattern[i]);
    }
    return out;
}

// UTF-16 uses the units D800 to DFFF only as halves of a two-unit character, so a single one of
// them is enough to tell.
bool HasSurrogate(std::u16string_view text) {
    return std::any_of(text.begin(), text.end(), [](char16_t ch) { return ch >= 0xD800 && ch <= 0xDFFF; });
}

// Words of equal length compare as equal, so their order after std::sort is unspecified.
// ChooseWords only needs equal lengths to stand next to each other.
bool LongerFirst(const std::u16string& a, const std::u16string& b) {
    return a.size() > b.size();
}

}  // namespace

// ---- what is selected and active ------------------------------------------

const ModeInfo* TarvoController::SelectedMode() const {
    return ValidIndex(selectedModeIndex, modeInfos.size()) ? &modeInfos[std::size_t(selectedModeIndex)]
                                                           : nullptr;
}

const DifficultyInfo* TarvoController::SelectedDifficulty() const {
    return ValidIndex(selectedDifficultyIndex, difficultyInfos.size())
               ? &difficultyInfos[std::size_t(selectedDifficultyIndex)]
               : nullptr;
}

const ModeInfo* TarvoController::ActiveMode() const {
    return ValidIndex(activeModeIndex, modeInfos.size()) ? &modeInfos[std::size_t(activeModeIndex)] : nullptr;
}

const DifficultyInfo* TarvoController::ActiveDifficulty() const {
    return ValidIndex(activeDifficultyIndex, difficultyInfos.size())
               ? &difficultyInfos[std::size_t(activeDifficultyIndex)]
               : nullptr;
}

const CategoryInfo* TarvoController::ActiveCategory() const {
    return ValidIndex(activeCategoryIndex, categoryInfos.size())
               ? &categoryInfos[std::size_t(activeCategoryIndex)]
               : nullptr;
}

// Rounded up, so 0.2 seconds left still counts as 1 and 0 is reached only when the time is used
// up.
long TarvoController::TimeLeftInSeconds() const {
    return CeilToLong(TimeLeft);
}

bool TarvoController::IsTimedMode() const {
    return ActiveMode() && ActiveMode()->isTimed;
}

bool TarvoController::IsSequentialMode() const {
    return ActiveMode() && ActiveMode()->isSequential;
}

std::string TarvoController::SaveFilePath() const {
    return GetEngine().Storage().DataFolder() + "/" + SaveFile::FileName;
}

// A bad index leaves the old selection in place. A good one affects the next board only: the board
// in play goes by activeModeIndex, which StartCategory copies from here.
void TarvoController::SetSelectedMode(int index) {
    if (!ValidIndex(index, modeInfos.size())) {
        Log::Error("[TarvoController] There is no mode with the index " + std::to_string(index) + ".");
        return;
    }
    selectedModeIndex = index;
}

void TarvoController::SetSelectedDifficulty(int index) {
    if (!ValidIndex(index, difficultyInfos.size())) {
        Log::Error("[TarvoController] There is no difficulty with the index " + std::to_string(index) + ".");
        return;
    }
    selectedDifficultyIndex = index;
}

// ---- start-up ---------------------------------------------------------------

void TarvoController::Awake() {
    SingletonComponent::Awake();
    Log::Info("[TarvoController] Save file location: " + SaveFilePath());

    allCategoryWords.clear();
    // Must come before LoadSave, which adds the saved words to this set instead of replacing it.
    FoundWords.clear();
    LoadSave();

    // Reached with no selection when there is no usable save or its index no longer fits. The
    // first entry is then taken; with an empty list the selection stays unset and StartCategory
    // refuses to start.
    if (!SelectedMode()) {
        if (modeInfos.empty())
            Log::Error("[TarvoController] There are no Mode Infos set in the inspector.");
        else
            selectedModeIndex = 0;
    }
    if (!SelectedDifficulty()) {
        if (difficultyInfos.empty())
            Log::Error("[TarvoController] There are no Difficulty Infos set in the inspector.");
        else
            selectedDifficultyIndex = 0;
    }

    // The grid and the word list are initialised before the restore below is started, because that
    // calls Setup on both.
    if (CharacterGrid* grid = characterGrid.Get()) grid->Initialize();
    if (WordList* list = wordList.Get()) list->Initialize();

    ReadCategoryWords();

    // Only a board still in play is put back on the grid. The current generation goes along so
    // that a StartCategory call made before the routine wakes can cancel it.
    if (ActiveBoardState == BoardState::BoardActive && ActiveBoard && ActiveMode() && ActiveDifficulty() &&
        ActiveCategory())
        StartRoutine(RestoreBoard(generation));
}

void TarvoController::ReadCategoryWords() {
    // The limit here is the largest of all difficulties. With limits of 5 and 8, a word of 7
    // letters is kept for the second one, and ChooseWords drops it when a board of the first is
    // made.
    std::size_t longest = 0;
    for (const DifficultyInfo& difficulty : difficultyInfos)
        longest = std::max(longest, std::size_t(std::max(difficulty.maxWordLength, 0)));
    for (const CategoryInfo& category : categoryInfos)
        allCategoryWords[category.categoryName] =
            CheckCategoryWords(category.categoryName, category.wordsFile, longest, filterWords);
}

// Splits the file into lines, rejects those that cannot go on a board, and logs each rejection
// with its category. The words that pass keep the order of the file.
std::vector<std::u16string> TarvoController::CheckCategoryWords(
    std::string_view categoryName, std::string_view wordsFile, std::size_t maxWordLength,
    const std::vector<std::u16string>& filterWords) {
    // An editor's byte-order mark would otherwise become part of the first word.
    if (wordsFile.starts_with("\xEF\xBB\xBF")) wordsFile.remove_prefix(3);
    std::vector<std::u16string> lines;
    // The loop ends from inside, after the piece behind the last line feed has been handled.
    // "CAT\nDOG" gives CAT first, then DOG with `end` at npos, and only then breaks.
    for (std::size_t start = 0;;) {
        const std::size_t end = wordsFile.find('\n', start);
        std::string line(
            wordsFile.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        // Files with Windows line ends leave a carriage return on each line, which would otherwise
        // count as a letter of the word.
        std::erase(line, '\r');
        // A blank line (the usual line feed at the end of a file) is no word: kept,
        // it would take a place on every board and keep the search from ever
        // completing, so it is left out here.
        if (!line.empty()) lines.push_back(ToUtf16(line));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // The last copy of a repeated line is the one that is kept.
    std::map<std::u16string, std::size_t> lastCopy;
    for (std::size_t i = 0; i < lines.size(); ++i) lastCopy[lines[i]] = i;

    const std::string category(categoryName);
    std::vector<std::u16string> words;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::u16string& line = lines[i];
        // A character outside the Basic Multilingual Plane takes two code
        // units, which would land in two cells of the grid.
        if (lastCopy[line] != i || line.size() > maxWordLength || line.find(u' ') != std::u16string::npos ||
            HasSurrogate(line)) {
            Log::Warning(Format(
                "[TarvoController] A category word is invalid and will not be used. Category: {0}, Word: {1}",
                {category, ToUtf8(line)}));
            continue;
        }
        // An empty filter word would be "contained" in every word; it can never
        // appear on a board either, so it filters nothing.
        // The board reads both ways, so a word whose reverse holds a filter
        // word can never be placed either.
        const std::u16string reversed(line.rbegin(), line.rend());
        const auto filter = std::find_if(filterWords.begin(), filterWords.end(), [&](const std::u16string& f) {
            return !f.empty() &&
                   (line.find(f) != std::u16string::npos || reversed.find(f) != std::u16string::npos);
        });
        if (filter != filterWords.end()) {
            Log::Warning(
                Format("[TarvoController] A category word contains a filter word, it cannot be placed on a "
                       "board. Category: {0}, Word: {1}, Filter Word: {2}",
                       {category, ToUtf8(line), ToUtf8(*filter)}));
            continue;
        }
        words.push_back(line);
    }
    return words;
}

Routine TarvoController::RestoreBoard(int expectedGeneration) {
    co_await EndOfFrame();
    // A category started in the meantime has the say.
    if (generation != expectedGeneration || !ActiveBoard) co_return;
    // The board is passed by value, so SetActiveBoard works from a copy while it assigns over
    // ActiveBoard itself.
    SetActiveBoard(*ActiveBoard);
    co_await EndOfFrame();
    // Checked again because each wait lets other code run: a category started in between has
    // already cleared the found words and the grid that the highlights belong to.
    if (generation != expectedGeneration) co_return;
    HighlightSavedWords();
}

// ---- starting a board -------------------------------------------------------

void TarvoController::StartCategory(int index) {
    if (!ValidIndex(index, categoryInfos.size())) {
        Log::Error("[TarvoController] There is no category with the index " + std::to_string(index) + ".");
        return;
    }
    StartCategory(categoryInfos[std::size_t(index)]);
}

// Every test that can refuse the start comes before the first change, so a refused start leaves
// the board in play, its found words and its clock as they were.
void TarvoController::StartCategory(const CategoryInfo& category) {
    if (!SelectedDifficulty()) {
        Log::Error("[TarvoController] Cannot start a category because there is no selected difficult.");
        return;
    }
    if (!SelectedMode()) {
        Log::Error("[TarvoController] Cannot start a category because there is no selected mode.");
        return;
    }
    // Names are unique, so the name finds the category's place in the list.
    const auto found = std::find_if(categoryInfos.begin(), categoryInfos.end(), [&](const CategoryInfo& c) {
        return c.categoryName == category.categoryName;
    });
    if (found == categoryInfos.end()) {
        Log::Error("[TarvoController] Cannot start a category that is not in the category list: " +
                   category.categoryName);
        return;
    }
    const int categoryIndex = int(found - categoryInfos.begin());

    const Engine& engine = GetEngine();
    if (AdsController::Exists(engine)) {
        AdsController* ads = AdsController::Instance(engine);
        if (ads->IsInterstitialAdsEnabled()) {
            // Counts down only while these ads are enabled. After an ad with
            // numLevelStartBeforeAdShown at 3, the next starts bring it to 2, 1 and 0, and the
            // third of them asks for an ad again.
            --LevelsToStartBeforeAd;
            if (LevelsToStartBeforeAd <= 0) {
                const Handle<TarvoController> self(this);
                // While this is true ClockRuns is false, so a timed board loses no time behind the
                // ad. The callback clears it through a handle because the controller may be gone
                // by the time the ad ends.
                IsAdShowing = ads->ShowInterstitialAd([self] {
                    if (TarvoController* controller = self.Get()) controller->IsAdShowing = false;
                });
                // Not shown (none loaded yet): the next start tries again.
                if (IsAdShowing) LevelsToStartBeforeAd = numLevelStartBeforeAdShown;
            }
        }
    }

    // A board left unfinished for a new one was still played.
    playRecord.Leave(GetEngine(), float(FoundWords.size()));
    // Cleared only after the play record has taken the number of found words as the score of the
    // board being left.
    FoundWords.clear();
    if (CharacterGrid* grid = characterGrid.Get()) grid->Clear();
    if (WordList* list = wordList.Get()) list->Clear();

    // The active indices must be set before the time and the board below, since IsTimedMode,
    // ActiveDifficulty and ActiveCategory read these and not the selection.
    activeModeIndex = selectedModeIndex;
    activeDifficultyIndex = selectedDifficultyIndex;
    activeCategoryIndex = categoryIndex;
    ActiveBoard.reset();
    ActiveSeqIndex = 0;
    // 慢慢玩 gives a timed board half as much time again, and each found word's bonus likewise.
    if (const DifficultyInfo* difficulty = ActiveDifficulty(); difficulty && IsTimedMode())
        TimeLeft = difficulty->timedModeStartTime * parents::TimeFactor(GetEngine().Settings());

    CreateBoard();
}

// Sorts the words longest first, cuts off those over the limit and draws the rest at random. A
// divider of 0 or less draws from all words alike; a positive one goes round the groups of equal
// length, so that the board mixes lengths. Fewer than maxWords come back when the words run out,
// and none when maxWords is 0 or negative.
std::vector<std::u16string> TarvoController::ChooseWords(std::vector<std::u16string> words, int maxWords,
                                                         int maxWordLength, int divider, Random& random) {
    std::sort(words.begin(), words.end(), LongerFirst);
    const std::size_t longest = std::size_t(std::max(maxWordLength, 0));
    // Finds the first word that fits; thanks to the sort, all words before it are too long.
    // Lengths 9, 7, 5 with a limit of 7 give the second entry, and the 9 is erased. When no word
    // fits this is the end of the list and nothing is left.
    const auto tooLong = std::find_if(words.begin(), words.end(),
                                      [&](const std::u16string& w) { return w.size() <= longest; });
    words.erase(words.begin(), tooLong);

    std::vector<std::u16string> chosen;
    const std::size_t wanted = std::size_t(std::max(maxWords, 0));
    // Moves one random word over to `chosen`; erasing it from its list keeps it from being drawn
    // twice. The list must not be empty, which both callers test first.
    const auto take = [&](std::vector<std::u16string>& from) {
        const int pick = random.Range(0, int(from.size()));
        chosen.push_back(std::move(from[std::size_t(pick)]));
        from.erase(from.begin() + pick);
    };

    if (divider <= 0) {
        while (chosen.size() < wanted && !words.empty()) take(words);
        return chosen;
    }

    // Groups of equal length, longest first.
    std::vector<std::vector<std::u16string>> groups;
    for (std::u16string& word : words) {
        // Comparing with the newest group is enough because the words are sorted by length: 8, 8,
        // 6, 5, 5 become three groups.
        if (groups.empty() || groups.back().back().size() != word.size()) groups.emplace_back();
        groups.back().push_back(std::move(word));
    }
    const int p = int(groups.size()) / divider;
    while (chosen.size() < wanted) {
        bool tookAny = false;
        for (std::size_t i = 0; i < groups.size() && chosen.size() < wanted; ++i) {
            std::vector<std::u16string>& group = groups[i];
            if (group.empty()) continue;
            tookAny = true;
            // Groups of shorter words give more words in each round. Six groups with a divider of
            // 3 make p = 2, so the groups give 1, 1, 2, 2, 3, 3 words. With fewer groups than the
            // divider p is 0, and the fixed 1 avoids a division by zero.
            const int k = p < 1 ? 1 : int(i) / p + 1;
            for (int n = 0; n < k && !group.empty() && chosen.size() < wanted; ++n) take(group);
        }
        // A round in which every group was empty means the words have run out; without this the
        // loop would go on for ever, still short of `wanted`.
        if (!tookAny) break;
    }
    return chosen;
}

// Joins the words of all categories, not just the active one. The set drops words that several
// categories share and returns them in sorted order.
std::vector<std::u16string> TarvoController::Vocabulary() const {
    std::set<std::u16string> all;
    for (const auto& [name, words] : allCategoryWords) all.insert(words.begin(), words.end());
    all.erase(std::u16string());
    return {all.begin(), all.end()};
}

namespace {

// `word` reads along `outer`, forwards or backwards (and is not `outer` itself).
bool LiesInside(const std::u16string& outer, const std::u16string& word) {
    // The same word is left out on purpose, so a listed word does not count as lying inside
    // itself. CAT lies inside CATTLE, and so does TAC, which CATTLE holds when read backwards.
    if (outer == word || word.empty()) return false;
    const std::u16string reversed(outer.rbegin(), outer.rend());
    return outer.find(word) != std::u16string::npos || reversed.find(word) != std::u16string::npos;
}

// The lines of the board that spell `word`, in any of the eight directions;
// a line that reads the same both ways is one line, not two.
int CountSpellings(const Board& board, const std::u16string& word) {
    // Tries every cell as the start of the word in every direction and gives up on a line at the
    // first cell that is off the board or holds another letter.
    const int length = int(word.size());
    int count = 0;
    for (std::int32_t r = 0; r < board.rowSize; ++r)
        for (std::int32_t c = 0; c < board.columnSize; ++c)
            for (const auto& [dr, dc] : BoardCreator::Directions) {
                int k = 0;
                for (; k < length; ++k) {
                    const Position cell{r + k * dr, c + k * dc};
                    // The lengths of the stored rows are tested besides the board's declared size,
                    // so a row shorter than declared ends the line instead of being read past its
                    // end.
                    if (!board.Contains(cell) || std::size_t(cell.row) >= board.boardCharacters.size() ||
                        std::size_t(cell.col) >= board.boardCharacters[std::size_t(cell.row)].size() ||
                        board.At(cell) != word[std::size_t(k)])
                        break;
                }
                if (k == length) ++count;
                // A single letter would match at the same cell in every direction; stopping after
                // the first counts that cell once.
                if (length == 1) break;  // one cell, whichever way it is read
            }
    // ANNA is met once from each end, giving 2 for one line, hence the halving. One-letter words
    // are excluded because the break above has already counted them once.
    const bool palindrome = length > 1 && std::equal(word.begin(), word.end(), word.rbegin());
    return palindrome ? count / 2 : count;
}

}  // namespace

// Gives the words of the vocabulary that the board should not spell because the player is not
// asked for them. MakeBoardConfig adds them to the filter words.
std::vector<std::u16string> TarvoController::UnlistedWords(const std::vector<std::u16string>& chosen,
                                                           const std::vector<std::u16string>& vocabulary) {
    std::vector<std::u16string> unlisted;
    for (const std::u16string& word : vocabulary) {
        if (word.empty() || std::find(chosen.begin(), chosen.end(), word) != chosen.end()) continue;
        // A word inside a chosen one cannot be kept off the board: with CATTLE chosen, a filter on
        // CAT would stand against CATTLE itself.
        if (std::any_of(chosen.begin(), chosen.end(), [&](const std::u16string& c) { return LiesInside(c, word); }))
            continue;
        if (std::find(unlisted.begin(), unlisted.end(), word) == unlisted.end()) unlisted.push_back(word);
    }
    return unlisted;
}

// Checks a finished board against the whole vocabulary and its own word list, and returns the
// words that are spelled more often than they should be. An empty result means the board can be
// used as it is.
std::vector<std::u16string> TarvoController::StraySpellings(const Board& board,
                                                            const std::vector<std::u16string>& vocabulary) {
    std::set<std::u16string> words(vocabulary.begin(), vocabulary.end());
    words.insert(board.usedWords.begin(), board.usedWords.end());
    std::vector<std::u16string> stray;
    for (const std::u16string& word : words) {
        if (word.empty()) continue;
        // Inside a word of the list it is spelled wherever that word is; nothing can change that.
        if (std::any_of(board.usedWords.begin(), board.usedWords.end(),
                        [&](const std::u16string& used) { return LiesInside(used, word); }))
            continue;
        const bool listed = std::find(board.usedWords.begin(), board.usedWords.end(), word) != board.usedWords.end();
        const int spelled = CountSpellings(board, word);
        // A listed word may be spelled once, where it was placed, and any other word not at all.
        // CAT on the list but spelled twice is reported, and so is DOG spelled once without being
        // on the list.
        if (spelled > (listed ? 1 : 0)) stray.push_back(word);
    }
    return stray;
}

BoardConfig TarvoController::MakeBoardConfig(std::vector<std::u16string> words) const {
    BoardConfig config;
    if (const DifficultyInfo* difficulty = ActiveDifficulty()) {
        config.rowSize = difficulty->boardRowSize;
        config.columnSize = difficulty->boardColumnSize;
    }
    config.filterWords = filterWords;
    // UnlistedWords still reads `words`, so this has to come before the list is moved into the
    // config below.
    for (std::u16string& word : UnlistedWords(words, Vocabulary())) config.filterWords.push_back(std::move(word));
    config.words = std::move(words);
    config.randomCharacters = FillCharacters();
    return config;
}

void TarvoController::CreateBoard() {
    const DifficultyInfo* difficulty = ActiveDifficulty();
    const CategoryInfo* category = ActiveCategory();
    if (!difficulty || !category) return;

    std::vector<std::u16string> words;
    // The list is copied, since ChooseWords uses up what it is given. A category without an entry
    // goes on with no words, and OnBoardCreated turns down the empty board.
    if (auto it = allCategoryWords.find(category->categoryName); it != allCategoryWords.end())
        words = it->second;
    BoardConfig config = MakeBoardConfig(ChooseWords(std::move(words), difficulty->maxWords,
                                                     difficulty->maxWordLength, WordLengthChoiceDivider,
                                                     GetEngine().Rng()));

    // Set before the generator is called, so that a result which arrives early is not overwritten
    // by this state.
    SetActiveBoardState(BoardState::Generating);
    // Raising the number here makes every board still being generated, and a restore still
    // waiting, out of date.
    Generate(std::move(config), ++generation, kBoardRetries);
}

// Makes one attempt at a board. The callback then drops the result, asks for another attempt, or
// passes it to OnBoardCreated, and it holds a handle because the controller may be gone by then.
void TarvoController::Generate(BoardConfig config, int startedGeneration, int retriesLeft) {
    // The generator sorts and keeps its config; a retry starts from this copy.
    BoardConfig again = retriesLeft > 0 ? config : BoardConfig{};
    const Handle<TarvoController> self(this);
    OnBoardCompleted done =
        [self, startedGeneration, retriesLeft, again = std::move(again)](std::optional<Board> board) mutable {
            TarvoController* controller = self.Get();
            if (!controller) return;
            // A newer start has its own board on the way; this one would put the
            // old category's words under the new category's name.
            if (controller->generation != startedGeneration) {
                Log::Info(
                    "[TarvoController] A board for an earlier start arrived after a newer start and is not "
                    "used.");
                return;
            }
            // A failed attempt is not retried: without a board this block is skipped, and
            // OnBoardCreated logs the failure and sets the state to None.
            if (board) {
                const std::vector<std::u16string> stray = StraySpellings(*board, controller->Vocabulary());
                if (!stray.empty() && retriesLeft > 0) {
                    Log::Info("[TarvoController] The board also spells " + ToUtf8(stray.front()) +
                              ", which the player could not find there; making another.");
                    // The retry keeps the generation of the start it belongs to, so a newer start
                    // still cancels it. The falling count ends the chain: 2 retries allow three
                    // boards at most, and the last is used even with stray spellings.
                    controller->Generate(std::move(again), startedGeneration, retriesLeft - 1);
                    return;
                }
                if (!stray.empty())
                    Log::Warning("[TarvoController] Every board made for these words spells " +
                                 ToUtf8(stray.front()) + " where it cannot be found; the last one is used.");
            }
            controller->OnBoardCreated(std::move(board));
        };
    // Both creators get the same config and callback, so the checks and retries above work the
    // same way whichever one makes the board.
    if (GetEngine().Run().workerThreads) BoardCreator::CreateBoard(GetEngine(), std::move(config), std::move(done));
    else BoardCreatorWebGl::CreateBoard(GetEngine(), std::move(config), std::move(done));
}

void TarvoController::OnBoardCreated(std::optional<Board> board) {
    // A board without words could never be completed.
    if (board && board->usedWords.empty()) {
        Log::Warning("[TarvoController] The board holds no words: the category has none that fit.");
        // Emptying the result sends a board without words down the same failure path as no board
        // at all.
        board.reset();
    }
    if (!board) {
        Log::Error("[TarvoController] Failed to create board.");
        SetActiveBoardState(BoardState::None);
        return;
    }
    const ModeInfo* mode = ActiveMode();
    // Has to happen before the board becomes active: sequential mode asks for the words in this
    // order and ActiveSeqIndex counts along it. Without an active mode the order is alphabetical.
    switch (mode ? mode->sortType : SortType::Alphabetical) {
        case SortType::Random:
            SortWordsRandomly(board->usedWords);
            break;
        case SortType::Length:
            SortWordsByLength(board->usedWords);
            break;
        case SortType::Alphabetical:
        default:
            SortWordsAlphabetically(board->usedWords);
            break;
    }
    SetActiveBoard(std::move(*board));
}

void TarvoController::SortWordsRandomly(std::vector<std::u16string>& words) {
    ShuffleAscending(words, GetEngine().Rng());
}

void TarvoController::SortWordsAlphabetically(std::vector<std::u16string>& words) {
    // Code unit by code unit; a prefix comes before the longer word.
    std::sort(words.begin(), words.end());
}

void TarvoController::SortWordsByLength(std::vector<std::u16string>& words) {
    std::sort(words.begin(), words.end(),
              [](const std::u16string& a, const std::u16string& b) { return a.size() < b.size(); });
}

void TarvoController::SetActiveBoard(Board board) {
    // Everything below reads from ActiveBoard, as the parameter has been moved from. The state
    // changes last, so listeners find the grid, the word list and the play record ready.
    ActiveBoard = std::move(board);
    if (CharacterGrid* grid = characterGrid.Get()) grid->Setup(*ActiveBoard);
    if (WordList* list = wordList.Get()) list->Setup(*ActiveBoard);
    playRecord.Begin(GetEngine(), GetEngine().ActiveSceneName());
    SetActiveBoardState(BoardState::BoardActive);
}

void TarvoController::SetActiveBoardState(BoardState state) {
    ActiveBoardState = state;
    // The board's score in the history is the number of words found on it.
    if (state == BoardState::Completed || state == BoardState::TimesUp)
        playRecord.End(GetEngine(), float(FoundWords.size()));
    // Raised after the record is closed, because a listener may start another board, and that
    // clears the found words the score is counted from.
    OnBoardStateChanged.Raise();
}

std::u16string TarvoController::FillCharacters() const {
    // Half of a two-unit character in a cell shows as a broken glyph.
    std::u16string fill = randomCharacters;
    if (!HasSurrogate(fill)) return fill;
    // Both halves fall in this range, so the whole character goes and no lone half is left in the
    // fill.
    std::erase_if(fill, [](char16_t ch) { return ch >= 0xD800 && ch <= 0xDFFF; });
    Log::Warning("[TarvoController] Fill characters outside the Basic Multilingual Plane are left out.");
    return fill;
}

// ---- play -------------------------------------------------------------------

std::optional<std::u16string> TarvoController::OnWordSelected(Position start, Position end) {
    if (!ActiveBoard) return std::nullopt;
    const Board& board = *ActiveBoard;
    const auto sign = [](int d) { return d == 0 ? 0 : d > 0 ? 1 : -1; };
    // The line runs from `start` one step at a time. From row 2, column 1 to row 5, column 4 both
    // steps are 1 and n is 3, so four cells are read. The two cells must share a row, a column or
    // a diagonal for the line to finish on `end`.
    const int rowStep = sign(end.row - start.row);
    const int colStep = sign(end.col - start.col);
    const int n = std::max(std::abs(end.row - start.row), std::abs(end.col - start.col));
    std::u16string forward;
    for (int k = 0; k <= n; ++k) {
        const Position cell{start.row + k * rowStep, start.col + k * colStep};
        if (!board.Contains(cell) || std::size_t(cell.row) >= board.boardCharacters.size() ||
            std::size_t(cell.col) >= board.boardCharacters[std::size_t(cell.row)].size())
            return std::nullopt;
        forward.push_back(board.At(cell));
    }
    const std::u16string backward(forward.rbegin(), forward.rend());
    // The word may be marked from either end. One that was found before does not match again, so
    // marking it twice earns no second time bonus and no second entry in the record.
    const auto matches = [&](const std::u16string& word) {
        return (word == forward || word == backward) && !FoundWords.count(word);
    };

    if (IsSequentialMode()) {
        // After the last word the index equals the size of the list, so it is no longer valid and
        // further selections find nothing.
        if (!ValidIndex(ActiveSeqIndex, board.usedWords.size())) return std::nullopt;
        const std::u16string word = board.usedWords[std::size_t(ActiveSeqIndex)];
        if (!matches(word)) return std::nullopt;
        SetWordFound(word);
        ++ActiveSeqIndex;
        // Every word found is kept at once: a crash, a kill or a flat battery
        // mid-board loses nothing the child found.
        Save();
        return word;
    }
    for (const std::u16string& candidate : board.usedWords) {
        if (!matches(candidate)) continue;
        const std::u16string word = candidate;  // the events below may replace the board
        SetWordFound(word);
        Save();
        return word;
    }
    return std::nullopt;
}

void TarvoController::SetWordFound(const std::u16string& word) {
    // Comes first because the test for a completed board and the score both go by this set.
    FoundWords.insert(word);
    playRecord.Answer(GetEngine(), activeDifficultyIndex, ToUtf8(word), true);
    if (WordList* list = wordList.Get()) list->SetWordFound(word, false);
    if (const DifficultyInfo* difficulty = ActiveDifficulty(); difficulty && IsTimedMode())
        TimeLeft += difficulty->timedModeFoundBouns * parents::TimeFactor(GetEngine().Settings());
    // Raised once the set, the word list and the clock are up to date, so a listener sees the word
    // as found and its bonus already added.
    OnWordFound.Raise();
    // Every word of the board found (a restored set may hold stray words).
    if (ActiveBoard && std::all_of(ActiveBoard->usedWords.begin(), ActiveBoard->usedWords.end(),
                                   [&](const std::u16string& w) { return FoundWords.count(w) > 0; }))
        SetActiveBoardState(BoardState::Completed);
}

void TarvoController::HighlightSavedWords() {
    if (!ActiveBoard) return;
    CharacterGrid* grid = characterGrid.Get();
    WordList* list = wordList.Get();
    for (const std::u16string& word : FoundWords) {
        if (list) list->SetWordFound(word, true);
        if (!grid) continue;
        for (const WordPlacement& p : ActiveBoard->wordPlacements) {
            if (p.word != word) continue;
            // The first letter sits on the starting cell, so the end is one step less than the
            // length away. A word of 3 letters from row 4, column 2 going up and to the right ends
            // at row 2, column 4.
            const std::int32_t last = std::int32_t(p.word.size()) - 1;
            const Position end{p.startingPosition.row + last * p.verticalDirection,
                               p.startingPosition.col + last * p.horizontalDirection};
            grid->HighlightWord(p.startingPosition, end, false);
        }
    }
}

// Update and SecondsUntilWanted share this test, so the controller asks to be woken for exactly
// the times at which the clock would move. A single failing condition stops the clock without
// changing the time left.
bool TarvoController::ClockRuns() const {
    return IsTimedMode() && ActiveBoardState == BoardState::BoardActive && shownScreenId == GameScreenId &&
           !IsAdShowing && !InBackground;
}

void TarvoController::Update() {
    // Reset before the early return, so a clock that has stopped does not go on reporting its last
    // tick.
    secondTicked = false;
    if (!ClockRuns()) return;
    const long shown = TimeLeftInSeconds();
    TimeLeft -= GetTime().deltaTime;
    // Compares the rounded seconds before and after the step. Going from 4.1 to 3.9 changes 5 into
    // 4 and counts as a tick; going from 3.9 to 3.7 stays at 4 and does not.
    secondTicked = TimeLeftInSeconds() != shown;
    // The new state makes ClockRuns false, so this happens once for a board and the time does not
    // run on below zero.
    if (TimeLeft <= 0) SetActiveBoardState(BoardState::TimesUp);
}

double TarvoController::SecondsUntilWanted() const {
    // A clock that stands still needs no wake-up from here.
    if (!ClockRuns()) return std::numeric_limits<double>::infinity();
    // A board restored with no time left asks for an update at once, and that update ends it.
    if (TimeLeft <= 0) return 0;
    // The label shows the time left rounded up: it changes as that passes a whole second.
    const double intoSecond = double(TimeLeft) - std::floor(double(TimeLeft));
    // With 12.3 seconds left the shown 13 becomes 12 after 0.3 seconds; with exactly 12 it takes a
    // whole second to reach 11. The extra millisecond keeps a rounding error from waking the game
    // just before the change.
    return (intoSecond > 0 ? intoSecond : 1.0) + 1e-3;
}

// ---- the save file ------------------------------------------------------------

bool TarvoController::Save() {
    SaveFile::Contents c;
    c.selectedModeIndex = SelectedMode() ? selectedModeIndex : 0;
    c.selectedDifficultyIndex = SelectedDifficulty() ? selectedDifficultyIndex : 0;
    // An active index that does not fit its list is written as -1, which FitSave accepts as
    // nothing active without reporting it.
    c.activeModeIndex = ActiveMode() ? activeModeIndex : -1;
    c.activeDifficultyIndex = ActiveDifficulty() ? activeDifficultyIndex : -1;
    c.activeCategoryIndex = ActiveCategory() ? activeCategoryIndex : -1;
    c.activeBoardState = ActiveBoardState;
    c.activeSeqIndex = ActiveSeqIndex;
    c.timeLeft = TimeLeft;
    c.levelsToStartBeforeAd = LevelsToStartBeforeAd;
    c.foundWords.assign(FoundWords.begin(), FoundWords.end());
    c.activeBoard = ActiveBoard;
    // The storage replaces the file in one step: a failed write leaves the old one.
    if (GetEngine().Storage().WriteText(SaveFile::FileName, SaveFile::Write(c))) return true;
    Log::Warning("[TarvoController] The save file could not be written; the one before it is kept.");
    return false;
}

void TarvoController::LoadSave() {
    IStorage& storage = GetEngine().Storage();
    if (!storage.Exists(SaveFile::FileName)) return;
    // Stands as the reason in the warning unless ReadText or Read puts a more exact one in its
    // place.
    std::string problem = "it could not be read";
    std::optional<SaveFile::Contents> loaded;
    if (const std::optional<std::string> text = SaveFile::ReadText(storage, problem))
        loaded = SaveFile::Read(*text, problem);
    if (!loaded) {
        // Kept for a look later rather than overwritten by the next save.
        const std::optional<std::string> aside = storage.MoveAside(SaveFile::FileName);
        Log::Warning(
            "[TarvoController] The save file is not used because " + problem + "; " +
            (aside ? "it is kept as " + *aside + "." : "it could not be moved aside and will be replaced."));
        return;
    }
    SaveFile::Contents& c = *loaded;
    // Must run before the values are taken over: it corrects `c` in place, and the active indices
    // are assigned below without another test. The returned list serves the warning only.
    if (const std::vector<std::string> dropped = FitSave(c); !dropped.empty()) {
        std::string list;
        for (const std::string& part : dropped) list += (list.empty() ? "" : "; ") + part;
        Log::Warning(
            "[TarvoController] Part of the save file does not fit this game's modes, difficulties and "
            "categories and is left out (" +
            list + "); the rest is kept.");
    }
    // A selection that is not there any more falls back to the first entry.
    if (ValidIndex(c.selectedModeIndex, modeInfos.size())) selectedModeIndex = c.selectedModeIndex;
    if (ValidIndex(c.selectedDifficultyIndex, difficultyInfos.size()))
        selectedDifficultyIndex = c.selectedDifficultyIndex;
    activeModeIndex = c.activeModeIndex;
    activeDifficultyIndex = c.activeDifficultyIndex;
    activeCategoryIndex = c.activeCategoryIndex;
    ActiveBoardState = c.activeBoardState;
    ActiveSeqIndex = c.activeSeqIndex;
    // Time that ran out before the save is no time left, not a negative clock.
    TimeLeft = std::max(c.timeLeft, 0.0f);
    LevelsToStartBeforeAd = c.levelsToStartBeforeAd;
    FoundWords.insert(c.foundWords.begin(), c.foundWords.end());
    ActiveBoard = std::move(c.activeBoard);
}

namespace {

// Why a board read from a save cannot be shown as it stands, or empty.
std::string BoardMisfit(const Board& board, int maxRows, int maxColumns) {
    // Rebuilding a board larger than any difficulty makes would stall the start.
    if (board.rowSize > maxRows || board.columnSize > maxColumns)
        return "a board of " + std::to_string(board.rowSize) + " x " + std::to_string(board.columnSize) +
               ", larger than any difficulty";
    // Refused for the same reason as in OnBoardCreated: with no word to find, the board could not
    // be completed.
    if (board.usedWords.empty()) return "a board without words";
    if (board.usedWords.size() != board.wordPlacements.size())
        return "a board whose words and placements differ";
    // Walks each placement over the cells and compares letter by letter. It relies on the save
    // reader having refused placements that leave the board, as no bounds are tested here.
    for (const WordPlacement& p : board.wordPlacements) {
        if (std::find(board.usedWords.begin(), board.usedWords.end(), p.word) == board.usedWords.end())
            return "a board with a placed word that is not in its word list";
        for (std::size_t k = 0; k < p.word.size(); ++k) {
            const Position cell{p.startingPosition.row + std::int32_t(k) * p.verticalDirection,
                                p.startingPosition.col + std::int32_t(k) * p.horizontalDirection};
            if (board.At(cell) != p.word[k]) return "a board with a placed word that its cells do not spell";
        }
    }
    return {};
}

}  // namespace

std::vector<std::string> TarvoController::FitSave(SaveFile::Contents& c) const {
    std::vector<std::string> dropped;
    // An index that is not there any more leaves its setting unset; the others stay.
    const auto fitIndex = [&](int& index, std::size_t size, const char* what) {
        // -1 is a proper value for nothing active and passes without a note. Index 4 in a list of
        // three modes is noted as "no mode 4" and becomes -1.
        if (index == -1 || ValidIndex(index, size)) return;
        dropped.push_back(std::string("no ") + what + " " + std::to_string(index));
        index = -1;
    };
    fitIndex(c.activeModeIndex, modeInfos.size(), "mode");
    fitIndex(c.activeDifficultyIndex, difficultyInfos.size(), "difficulty");
    fitIndex(c.activeCategoryIndex, categoryInfos.size(), "category");
    // Has to be caught here, because NaN makes every comparison false and would slip past the
    // upper limit tested at the end.
    if (!std::isfinite(c.timeLeft)) {
        dropped.push_back("a time left that is not a number");
        c.timeLeft = 0;
    }

    // These three states only make sense with a board. If the board is turned down below, they
    // fall back to None, so Awake does not try to restore it.
    const bool played = c.activeBoardState == BoardState::BoardActive ||
                        c.activeBoardState == BoardState::Completed ||
                        c.activeBoardState == BoardState::TimesUp;
    if (c.activeBoard) {
        // The largest row and column counts are taken separately, so difficulties of 6 x 10 and 10
        // x 6 together let a board of 10 x 10 through.
        int maxRows = 0, maxColumns = 0;
        for (const DifficultyInfo& d : difficultyInfos) {
            maxRows = std::max(maxRows, d.boardRowSize);
            maxColumns = std::max(maxColumns, d.boardColumnSize);
        }
        std::string misfit = BoardMisfit(*c.activeBoard, maxRows, maxColumns);
        // Its words and its clock come from these three; without one of them it cannot be played on.
        if (misfit.empty() && played &&
            (c.activeModeIndex < 0 || c.activeDifficultyIndex < 0 || c.activeCategoryIndex < 0))
            misfit = "a board without its mode, difficulty and category";
        if (!misfit.empty()) {
            dropped.push_back(std::move(misfit));
            c.activeBoard.reset();
            if (played) c.activeBoardState = BoardState::None;
        }
    }
    // Found words and the word index refer to the board's word list and mean nothing without it.
    // The checks after this block read the board, hence the early return.
    if (!c.activeBoard) {
        if (!c.foundWords.empty()) dropped.push_back("found words without a board");
        if (c.activeSeqIndex != 0) dropped.push_back("a word index without a board");
        c.foundWords.clear();
        c.activeSeqIndex = 0;
        return dropped;
    }

    const Board& board = *c.activeBoard;
    const auto onBoard = [&](const std::u16string& word) {
        return std::find(board.usedWords.begin(), board.usedWords.end(), word) != board.usedWords.end();
    };
    for (const std::u16string& word : c.foundWords)
        if (!onBoard(word))
            dropped.push_back("the found word " + ToUtf8(word) + ", which is not on the board");
    // Done after the loop above has noted each stray word, and before the search below, which
    // needs the cleaned list.
    std::erase_if(c.foundWords, [&](const std::u16string& word) { return !onBoard(word); });
    // An index equal to the number of words is allowed: it is the value left after the last word
    // of a sequential board was found.
    if (c.activeSeqIndex < 0 || std::size_t(c.activeSeqIndex) > board.usedWords.size()) {
        dropped.push_back("the word index " + std::to_string(c.activeSeqIndex) +
                          ", outside the board's words");
        // A sequential board goes on with its first word not found yet.
        const auto next =
            std::find_if(board.usedWords.begin(), board.usedWords.end(), [&](const std::u16string& w) {
                return std::find(c.foundWords.begin(), c.foundWords.end(), w) == c.foundWords.end();
            });
        // With CAT, DOG, OWL on the board and only CAT found, a saved index of 9 becomes 1. If all
        // of them are found, it becomes 3, the finished value.
        c.activeSeqIndex = int(next - board.usedWords.begin());
    }
    // A countdown shortened since the save (the difficulties are the parents' to
    // edit) keeps the board and gives it the most time the difficulty now allows.
    if (c.activeModeIndex >= 0 && modeInfos[std::size_t(c.activeModeIndex)].isTimed &&
        c.activeDifficultyIndex >= 0) {
        // Direct indexing holds here because fitIndex left each index either in range or at -1,
        // and the condition above rules out -1.
        const DifficultyInfo& d = difficultyInfos[std::size_t(c.activeDifficultyIndex)];
        // A board begun with 慢慢玩 on may hold up to that much more.
        const double most =
            (double(d.timedModeStartTime) + double(std::max(d.timedModeFoundBouns, 0.0f)) * double(board.usedWords.size())) *
            double(parents::kRelaxedTimeFactor);
        // A start of 60 seconds, a bonus of 5 and ten words allow 110 seconds before the factor is
        // applied. Up to one second over the limit is let through without a note, which leaves
        // room for rounding.
        if (c.timeLeft > most + 1) {
            dropped.push_back("time left beyond the difficulty's " + ShortestDecimal(float(most)) + " s");
            c.timeLeft = float(most);
        }
    }
    return dropped;
}

void TarvoController::OnDestroy() {
    playRecord.Leave(GetEngine(), float(FoundWords.size()));
    Save();
    // The base class comes last, after the record and the save have used the engine.
    SingletonComponent::OnDestroy();
}

void TarvoController::OnApplicationPause(bool paused) {
    // Stops the clock through ClockRuns for as long as the game is in the background.
    InBackground = paused;
    // Saved on the way out only, since a mobile system may end an app in the background without
    // telling it.
    if (paused) Save();
}

void TarvoController::OnApplicationQuit() {
    // The engine ends the program without destroy calls, so closing the app saves here.
    playRecord.Leave(GetEngine(), float(FoundWords.size()));
    Save();
}

}  // namespace nadi
