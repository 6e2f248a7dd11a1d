#pragma once
// The rules and the state of the hidden-words puzzle: the configured modes,
// difficulties and categories, the checked words of each category, the word
// choice for a board, judging the player's lines, the countdown, the
// interstitial count and the save file. The grid, the word list and the
// screens draw what it holds and follow its events.
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Signal.h"
#include "platform/tools/SingletonComponent.h"
#include "shell/PlayRecord.h"
#include "tarvo/Board.h"
#include "tarvo/BoardConfig.h"
#include "tarvo/BoardState.h"
#include "tarvo/CategoryInfo.h"
#include "tarvo/DifficultyInfo.h"
#include "tarvo/ModeInfo.h"
#include "tarvo/Position.h"
#include "tarvo/SaveFile.h"

namespace nadi {

class CharacterGrid;
class WordList;

class TarvoController : public SingletonComponent<TarvoController> {
    NADI_COMPONENT(TarvoController)
public:
    // Word choice: long words are taken sparingly, short ones generously.
    static constexpr int WordLengthChoiceDivider = 3;
    static constexpr const char* GameScreenId = "game";

    // Set by the scene author.
    Handle<CharacterGrid> characterGrid;
    Handle<WordList> wordList;
    std::u16string randomCharacters = u"abcdefghijklmnopqrstuvwxyz";
    int numLevelStartBeforeAdShown = 0;
    std::vector<ModeInfo> modeInfos;
    std::vector<DifficultyInfo> difficultyInfos;
    std::vector<CategoryInfo> categoryInfos;
    std::vector<std::u16string> filterWords;

    // The page the screens show. The countdown only runs on the game page;
    // the screen controller keeps this up to date, and a scene without
    // screens counts as showing the game.
    std::string shownScreenId = GameScreenId;

    // Run-time state. The selection and the active settings are positions in
    // the lists above (-1: none), which is also how the save file keeps them.
    std::map<std::string, std::vector<std::u16string>> allCategoryWords;
    int selectedModeIndex = -1, selectedDifficultyIndex = -1;
    int activeModeIndex = -1, activeDifficultyIndex = -1, activeCategoryIndex = -1;
    std::optional<Board> ActiveBoard;
    BoardState ActiveBoardState = BoardState::None;
    int ActiveSeqIndex = 0;
    std::set<std::u16string> FoundWords;
    float TimeLeft = 0;  // may fall below 0
    int LevelsToStartBeforeAd = 0;
    bool IsAdShowing = false;
    bool InBackground = false;  // minimised or hidden: the clock stands still
    Signal<> OnBoardStateChanged;
    Signal<> OnWordFound;

    const ModeInfo* SelectedMode() const;
    const DifficultyInfo* SelectedDifficulty() const;
    const ModeInfo* ActiveMode() const;
    const DifficultyInfo* ActiveDifficulty() const;
    const CategoryInfo* ActiveCategory() const;
    long TimeLeftInSeconds() const;
    bool IsTimedMode() const;
    // The timed board's clock runs: its board is up on the game screen, no ad
    // covers it and the app is not in the background.
    bool ClockRuns() const;
    bool IsSequentialMode() const;
    std::string SaveFilePath() const;

    void SetSelectedMode(int index);
    void SetSelectedDifficulty(int index);
    void StartCategory(int index);
    void StartCategory(const CategoryInfo& category);
    // The found word, or nothing.
    std::optional<std::u16string> OnWordSelected(Position start, Position end);
    void SetActiveBoardState(BoardState state);
    bool Save();
    void LoadSave();
    void OnBoardCreated(std::optional<Board> board);
    void SetActiveBoard(Board board);
    void HighlightSavedWords();

    // The word-file checks: the words of one category that may be used, in
    // file order, each dropped line logged.
    static std::vector<std::u16string> CheckCategoryWords(std::string_view categoryName,
                                                          std::string_view wordsFile,
                                                          std::size_t maxWordLength,
                                                          const std::vector<std::u16string>& filterWords);
    // The words for one board, drawn from `words` by length group.
    static std::vector<std::u16string> ChooseWords(std::vector<std::u16string> words, int maxWords,
                                                   int maxWordLength, int divider, Random& random);

    // A child who knows a picture word drags it wherever it reads, so a board
    // must not spell one that is not on its list, nor one of its own words a
    // second time (the second copy would be refused). The words of every
    // category not chosen for a board become its filter words; what the fill
    // or crossing words still spell sends the board back for another.
    // `vocabulary` less the chosen words and those that lie inside a chosen
    // word (either way round), which no board can avoid.
    static std::vector<std::u16string> UnlistedWords(const std::vector<std::u16string>& chosen,
                                                     const std::vector<std::u16string>& vocabulary);
    // The words of `vocabulary` (and of the board's list) that a finished
    // board spells but should not: unlisted ones, and listed ones twice.
    static std::vector<std::u16string> StraySpellings(const Board& board,
                                                      const std::vector<std::u16string>& vocabulary);
    // How many boards are made again for a stray spelling before one is kept.
    static constexpr int kBoardRetries = 8;
    // The generator's input for a board of the active difficulty with `words`.
    BoardConfig MakeBoardConfig(std::vector<std::u16string> words) const;
    // Every category's words, each once.
    std::vector<std::u16string> Vocabulary() const;

    void Awake() override;
    void Update() override;
    // Only the timed board's clock moves by itself, and its label shows whole
    // seconds: the frame after a second ticks over (a label that reads the
    // clock before this ticks it catches up there), then one when the next
    // second is due. A page that waits lets the window sleep.
    bool WantsFrames() const override { return secondTicked && ClockRuns(); }
    double SecondsUntilWanted() const override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    PlayRecord playRecord;      // the child's history: each word found and each board
    bool secondTicked = false;  // the last frame moved the clock onto another whole second
    void CreateBoard();
    void Generate(BoardConfig config, int started, int retriesLeft);
    // Leaves out of a save what does not fit the configured lists (an index
    // that is gone, a board that cannot be played on, a found word that is
    // not on its board, more time than the difficulty gives) and keeps the
    // rest; says what was left out.
    std::vector<std::string> FitSave(SaveFile::Contents& contents) const;
    std::u16string FillCharacters() const;
    void SetWordFound(const std::u16string& word);
    void ReadCategoryWords();
    Routine RestoreBoard(int expectedGeneration);
    void SortWordsRandomly(std::vector<std::u16string>& words);
    static void SortWordsAlphabetically(std::vector<std::u16string>& words);
    static void SortWordsByLength(std::vector<std::u16string>& words);

    // Counts category starts, so a board that arrives after a newer start
    // (or a restore that is overtaken) is recognised and dropped.
    int generation = 0;
};

}  // namespace nadi
