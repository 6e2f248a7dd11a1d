// The hidden-words board search: what every finished board promises, the
// filter words, the time limit, and the single placement and filter steps.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "tarvo/Board.h"
#include "tarvo/BoardConfig.h"
#include "tarvo/BoardCreator.h"
#include "tarvo/TextCodec.h"

namespace nadi {
namespace {

// Compared with whole log lines, so these texts must match what the search writes character for
// character.
constexpr const char* EmptyWordWarning = "[Tarvo] One of the words what an empty string.";
constexpr const char* NoFillCharacterError =
    "[Tarvo] A random character could not be placed because all letters in the randomCharacters list "
    "create a word in filterWords.";

// Moves one step on every read. The search reads once at its start and once
// before each attempt, so with a limit of N steps it makes exactly N - 1
// attempts unless every word fits earlier.
class SteppingClock final : public IClock {
public:
    // Returns the count before raising it, so the reads give 0, 1, 2 and so on, each one a second
    // later than the last.
    double NowSeconds() const override { return double(reads++); }

private:
    // Mutable because reading the time is const in the interface, yet has to move this clock.
    mutable std::atomic<int> reads{0};
};

// Turns a number of attempts into a limit in milliseconds for SteppingClock. For 4 attempts it is
// 5000: the start reads 0, the checks before the attempts read 1 to 4 s, all below the limit, and
// the next one reads 5 s and ends the search.
constexpr std::int64_t AttemptsLimit(int attempts) {
    return std::int64_t(attempts + 1) * 1000;
}

// One UTF-8 word per line, with empty lines skipped. A missing file is reported as a failure but
// gives an empty list, so the test goes on with no words.
std::vector<std::u16string> ReadWords(const std::string& name) {
    std::ifstream file(std::string(NADI_TARVO_TEST_DATA) + "/" + name, std::ios::binary);
    EXPECT_TRUE(file) << name;
    std::vector<std::u16string> words;
    std::string line;
    while (std::getline(file, line))
        if (!line.empty()) words.push_back(ToUtf16(line));
    return words;
}

// The test output is UTF-8, so words are converted before they are compared or printed in a
// failure message.
std::string Utf8(const std::u16string& text) {
    return ToUtf8(text);
}

// Reads `length` cells from `start`. On leaving the board it returns the letters so far plus a
// marker: "do" read off the edge becomes "do<off board>", which cannot be mistaken for a word that
// fits.
std::u16string ReadLine(const Board& board, Position start, int rowStep, int colStep, std::size_t length) {
    std::u16string text;
    for (std::size_t k = 0; k < length; ++k) {
        const Position cell{start.row + int(k) * rowStep, start.col + int(k) * colStep};
        if (!board.Contains(cell)) return text + u"<off board>";
        text.push_back(board.At(cell));
    }
    return text;
}

// Every filter word that reads anywhere on the board, in any direction.
std::vector<std::u16string> FilterWordsOnBoard(const Board& board,
                                               const std::vector<std::u16string>& filters) {
    // Searches by brute force from each cell in each direction, independent of the check the
    // search itself uses. A word may be listed more than once: "ccc" on the board is found from
    // both of its ends.
    std::vector<std::u16string> found;
    for (const std::u16string& filter : filters) {
        // An empty filter would match at each cell, since reading zero letters gives an empty
        // text.
        if (filter.empty()) continue;
        for (int row = 0; row < board.rowSize; ++row)
            for (int col = 0; col < board.columnSize; ++col)
                for (const auto& [rowStep, colStep] : BoardCreator::Directions)
                    if (ReadLine(board, {row, col}, rowStep, colStep, filter.size()) == filter)
                        found.push_back(filter);
    }
    return found;
}

// The promises of a finished board: the configured size, no blank left, each used word readable at
// its placement, and no filter word anywhere, including those formed by chance from fill letters.
// The sizes are asserted first because the later steps index by them.
void ExpectFinishedBoard(const Board& board, const BoardConfig& config) {
    ASSERT_EQ(board.rowSize, config.rowSize);
    ASSERT_EQ(board.columnSize, config.columnSize);
    ASSERT_EQ(board.boardCharacters.size(), std::size_t(config.rowSize));
    for (const std::u16string& line : board.boardCharacters) {
        ASSERT_EQ(line.size(), std::size_t(config.columnSize));
        for (char16_t ch : line) {
            EXPECT_NE(ch, BlankChar);
        }
    }
    // The two lists run in parallel: entry i of one belongs to entry i of the other.
    ASSERT_EQ(board.usedWords.size(), board.wordPlacements.size());
    for (std::size_t i = 0; i < board.wordPlacements.size(); ++i) {
        const WordPlacement& placement = board.wordPlacements[i];
        EXPECT_EQ(board.usedWords[i], placement.word);
        // With both steps at zero a word would be read from a single cell over and over.
        EXPECT_TRUE(placement.verticalDirection != 0 || placement.horizontalDirection != 0);
        EXPECT_EQ(Utf8(ReadLine(board, placement.startingPosition, placement.verticalDirection,
                                placement.horizontalDirection, placement.word.size())),
                  Utf8(placement.word));
        // Looks the word up by value, since Search reorders config.words.
        EXPECT_NE(std::find(config.words.begin(), config.words.end(), placement.word), config.words.end());
    }
    for (const std::u16string& filter : FilterWordsOnBoard(board, config.filterWords))
        ADD_FAILURE() << "filter word on the board: " << Utf8(filter);
}

// One board setup for the finished-board test, run with many seeds. The name appears in the trace
// of a failure.
struct SearchCase {
    const char* name;
    int rows;
    int cols;
    std::vector<std::u16string> words;
    std::vector<std::u16string> filterWords;
    std::u16string randomCharacters;
};

TEST(BoardSearch, FinishedBoardsKeepTheirPromisesAndSpellNoFilterWord) {
    const std::vector<SearchCase> cases = {
        {"ordinary words", 12, 12, ReadWords("ordinary10.txt"), {}, u"abcdefghijklmnopqrstuvwxyz"},
        {"animals", 12, 12, ReadWords("animals16.txt"), {}, u"abcdefghijklmnopqrstuvwxyz"},
        {"animals, tight and filtered", 10, 10, ReadWords("animals16.txt"), ReadWords("filter3.txt"),
         u"abcdefghijklmnopqrstuvwxyz"},
        // Few fill characters so that the filter words keep coming up while filling (d
        // is always allowed, so filling cannot run out);
        // "abc" holds a filter word itself and can never be placed.
        {"crowded filter", 6, 6, {u"acd", u"dca", u"cc", u"abc", u"dd"}, {u"ab", u"ba", u"ccc"}, u"abcd"},
        {"Chinese", 10, 10, ReadWords("animals_zh.txt"), {u"大象", u"朋友"}, ReadWords("chars_zh.txt").at(0)},
    };
    for (const SearchCase& c : cases) {
        // The seed decides the random numbers of a search, so the seed in the trace is enough to
        // repeat a failing board.
        for (std::uint64_t seed = 0; seed < 30; ++seed) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            BoardConfig config;
            config.rowSize = c.rows;
            config.columnSize = c.cols;
            config.words = c.words;
            config.filterWords = c.filterWords;
            config.randomCharacters = c.randomCharacters;
            // Twenty attempts per board, unless an earlier one holds every word. "abc" in the
            // crowded case can never be placed, so that case uses all of them.
            config.algoTimeoutInMilliseconds = AttemptsLimit(20);
            SteppingClock clock;
            const std::optional<Board> board = BoardCreator::Search(config, clock, seed);
            ASSERT_TRUE(board.has_value());
            ExpectFinishedBoard(*board, config);
            // Both words are filter words or contain one, so a board that lists either of them has
            // broken the filter.
            for (const std::u16string& word : board->usedWords) {
                EXPECT_NE(word, u"abc");
                EXPECT_NE(word, u"大象");
            }
        }
    }
}

// On this board a straight direction has three possible starts and a diagonal one just one: down
// and to the right works only from the top left corner. Many seeds are needed before all eight
// directions have come up.
TEST(BoardSearch, AThreeLetterWordOnAThreeByThreeBoardTakesAFullLineInEveryDirection) {
    std::set<std::pair<int, int>> directionsSeen;
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        BoardConfig config;
        config.rowSize = 3;
        config.columnSize = 3;
        config.words = {u"cat"};
        SteppingClock clock;
        BoardCreator::SearchStats stats;
        const std::optional<Board> board = BoardCreator::Search(config, clock, seed, &stats);
        ASSERT_TRUE(board.has_value());
        ASSERT_EQ(board->wordPlacements.size(), 1u);
        // The word fits on an empty board, so the first attempt is complete and the search ends
        // there.
        EXPECT_EQ(stats.attempts, 1);
        const WordPlacement& placement = board->wordPlacements[0];
        const Position start = placement.startingPosition;
        // A full line of 3 starts on the board's edge and ends two steps further, on the board.
        EXPECT_TRUE(board->Contains(start));
        EXPECT_TRUE(board->Contains(
            {start.row + 2 * placement.verticalDirection, start.col + 2 * placement.horizontalDirection}));
        ExpectFinishedBoard(*board, config);
        directionsSeen.insert({placement.verticalDirection, placement.horizontalDirection});
    }
    EXPECT_EQ(directionsSeen.size(), 8u);
}

// With no words, an attempt is complete as soon as it is made, so one is enough. Each cell then
// comes from the two fill characters.
TEST(BoardSearch, AnEmptyWordListGivesAFullyRandomBoardOnTheFirstAttempt) {
    BoardConfig config;
    config.rowSize = 4;
    config.columnSize = 5;
    config.randomCharacters = u"xy";
    SteppingClock clock;
    BoardCreator::SearchStats stats;
    const std::optional<Board> board = BoardCreator::Search(config, clock, 7, &stats);
    ASSERT_TRUE(board.has_value());
    EXPECT_EQ(stats.attempts, 1);
    EXPECT_TRUE(board->usedWords.empty());
    ExpectFinishedBoard(*board, config);
    for (const std::u16string& line : board->boardCharacters)
        EXPECT_EQ(line.find_first_not_of(u"xy"), std::u16string::npos);
}

TEST(BoardSearch, StopsAtTheFirstBoardThatHoldsEveryWord) {
    BoardConfig config;
    config.rowSize = 12;
    config.columnSize = 12;
    config.words = {u"ox", u"cat", u"dog"};
    // Room for a thousand attempts, so a count of 1 can only come from stopping at a complete
    // board, not from running out of time.
    config.algoTimeoutInMilliseconds = AttemptsLimit(1000);
    SteppingClock clock;
    BoardCreator::SearchStats stats;
    const std::optional<Board> board = BoardCreator::Search(config, clock, 3, &stats);
    ASSERT_TRUE(board.has_value());
    EXPECT_EQ(stats.attempts, 1);
    EXPECT_EQ(board->usedWords.size(), 3u);
}

// "giraffe" has 7 letters and no line on the board has more than 3. No attempt is complete, so the
// search uses all 4 attempts and returns the best board with the word left out.
TEST(BoardSearch, AWordTooLongForTheBoardIsDroppedAfterTheWholeTimeLimit) {
    BoardConfig config;
    config.rowSize = 3;
    config.columnSize = 3;
    config.words = {u"cat", u"giraffe"};
    config.algoTimeoutInMilliseconds = AttemptsLimit(4);
    SteppingClock clock;
    BoardCreator::SearchStats stats;
    const std::optional<Board> board = BoardCreator::Search(config, clock, 11, &stats);
    ASSERT_TRUE(board.has_value());
    EXPECT_EQ(stats.attempts, 4);
    EXPECT_GE(stats.elapsedMilliseconds, config.algoTimeoutInMilliseconds);
    EXPECT_EQ(board->usedWords, std::vector<std::u16string>{u"cat"});
    ExpectFinishedBoard(*board, config);
}

// On a clock that stands still the limit is never reached, and the word cannot fit, so the stop
// flag is the one way out. A stopped search returns no board, even if it had a partial one.
TEST(BoardSearch, AStopRequestEndsTheWorkerSearchEvenOnAClockThatNeverMoves) {
    BoardConfig config;
    config.rowSize = 3;
    config.columnSize = 3;
    config.words = {u"giraffe"};  // never fits, so only the limit or a stop ends the search
    ManualClock frozen;
    std::atomic<bool> stop{false};
    // Starts out holding a board, so the empty result at the end must have been written by the
    // search.
    std::optional<Board> board = Board();
    std::thread search([&] { board = BoardCreator::Search(config, frozen, 3, nullptr, &stop); });
    stop = true;  // whenever it lands, before or after the search read its start time
    // The thread writes `board` and reads `stop` and `config` by reference, so it has to end
    // before the result is read and before these locals go away.
    search.join();
    EXPECT_FALSE(board.has_value());
}

// An empty word counts as not placed, so no attempt is complete and the search goes through all
// three. Each attempt logs the warning once, which makes exactly three lines.
TEST(BoardSearch, AnEmptyWordIsWarnedAboutOnEveryAttemptAndNeverPlaced) {
    LogCapture log;
    BoardConfig config;
    config.rowSize = 5;
    config.columnSize = 5;
    config.words = {u"", u"cat"};
    config.algoTimeoutInMilliseconds = AttemptsLimit(3);
    SteppingClock clock;
    BoardCreator::SearchStats stats;
    const std::optional<Board> board = BoardCreator::Search(config, clock, 5, &stats);
    ASSERT_TRUE(board.has_value());
    EXPECT_EQ(stats.attempts, 3);
    EXPECT_EQ(board->usedWords, std::vector<std::u16string>{u"cat"});
    const std::vector<LogLine> lines = log.Lines();
    ASSERT_EQ(lines.size(), 3u);
    for (const LogLine& line : lines) {
        EXPECT_EQ(line.level, LogLevel::Warning);
        EXPECT_EQ(line.text, EmptyWordWarning);
    }
}

// Search changes the caller's config: it sorts the word list in place. Neighbours are compared by
// length with "at least as long", because "tiger" and "zebra" are equally long and either may come
// first.
TEST(BoardSearch, SortsTheConfigWordsLongestFirst) {
    BoardConfig config;
    config.rowSize = 12;
    config.columnSize = 12;
    config.words = {u"ox", u"tiger", u"cat", u"elephant", u"dog", u"zebra"};
    std::vector<std::u16string> before = config.words;
    SteppingClock clock;
    ASSERT_TRUE(BoardCreator::Search(config, clock, 1).has_value());
    for (std::size_t i = 1; i < config.words.size(); ++i)
        EXPECT_GE(config.words[i - 1].size(), config.words[i].size()) << i;
    // Sorting both lists the same way compares their contents without their order, so a lost or
    // doubled word would show.
    std::sort(before.begin(), before.end());
    std::vector<std::u16string> after = config.words;
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
}

// Replays the attempts with the same random numbers and checks that the
// search keeps the first board with the most words: a later board replaces it
// only with strictly more words.
TEST(BoardSearch, KeepsTheEarliestBoardWithTheMostWords) {
    // Counts how often the replay met an attempt as good as the best one and how often it met a
    // better one. Without either, a search with the wrong rule could pass.
    int ties = 0;
    int improvements = 0;
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        BoardConfig config;
        config.rowSize = 5;
        config.columnSize = 5;
        config.words = {u"horse", u"zebra", u"tiger", u"camel", u"lion", u"cat", u"dog"};
        config.algoTimeoutInMilliseconds = AttemptsLimit(6);
        SteppingClock clock;
        BoardCreator::SearchStats stats;
        const std::optional<Board> board = BoardCreator::Search(config, clock, seed, &stats);
        ASSERT_TRUE(board.has_value());

        // One generator serves all attempts, as a new one for each attempt would build the same
        // board six times. The replay comes after Search and uses the same config, whose words are
        // by then sorted longest first, so the words are placed in the same order.
        BoardRandom random(seed);
        std::optional<Board> expected;
        int attempts = 0;
        while (attempts < 6) {
            Board attempt(config.rowSize, config.columnSize);
            BoardCreator::PlaceWordsOnBoard(config, random, attempt);
            ++attempts;
            // Counted before the best board is replaced, as otherwise a new best would be compared
            // with itself. With word counts 4, 4 and 5, the second is a tie and changes nothing,
            // and the third replaces the first.
            if (expected && attempt.usedWords.size() == expected->usedWords.size()) ++ties;
            if (!expected || attempt.usedWords.size() > expected->usedWords.size()) {
                if (expected) ++improvements;
                expected = attempt;
                // The search ends on a complete board too. Going on would make the replay count
                // attempts the search never made.
                if (expected->usedWords.size() == config.words.size()) break;
            }
        }
        EXPECT_EQ(stats.attempts, attempts);
        // Only the placements are compared, since the replay says nothing about the letters in the
        // free cells.
        EXPECT_EQ(board->wordPlacements, expected->wordPlacements);
    }
    // The replay only proves something if both cases happened.
    EXPECT_GT(ties, 0);
    EXPECT_GT(improvements, 0);
}

// A way to make filling impossible. The configs have no words, so all four cells of the board are
// free and need a fill character.
struct FillFailureCase {
    const char* name;
    std::u16string randomCharacters;
    std::vector<std::u16string> filterWords;
};

// In the last case the first cell can take either letter, but on a 2 by 2 board any two cells are
// neighbours, so the second letter always completes a filter pair. A failed fill ends the search
// with no board and a single error, not one for each cell.
TEST(BoardSearch, NoBoardWhenAFreeCellCannotBeFilled) {
    const std::vector<FillFailureCase> cases = {
        {"no fill characters", u"", {}},
        {"only blanks", u"  ", {}},
        {"the only character is a filter word", u"x", {u"x"}},
        {"every pair is a filter word", u"ab", {u"aa", u"ab", u"ba", u"bb"}},
    };
    for (const FillFailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        BoardConfig config;
        config.rowSize = 2;
        config.columnSize = 2;
        config.randomCharacters = c.randomCharacters;
        config.filterWords = c.filterWords;
        SteppingClock clock;
        EXPECT_FALSE(BoardCreator::Search(config, clock, 2).has_value());
        const std::vector<LogLine> lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].level, LogLevel::Error);
        EXPECT_EQ(lines[0].text, NoFillCharacterError);
    }
}

// "cat" covers the whole 1 by 3 board in either direction, so the empty fill list is never needed.
// In the second board the blanks in " a " are passed over, which leaves "a" as the only choice for
// all nine cells.
TEST(BoardSearch, FillCharactersAreOnlyNeededForFreeCellsAndBlanksAreNeverUsed) {
    SteppingClock clock;
    BoardConfig full;
    full.rowSize = 1;
    full.columnSize = 3;
    full.words = {u"cat"};
    full.randomCharacters = u"";
    const std::optional<Board> fullBoard = BoardCreator::Search(full, clock, 1);
    ASSERT_TRUE(fullBoard.has_value());
    ExpectFinishedBoard(*fullBoard, full);

    BoardConfig blanks;
    blanks.rowSize = 3;
    blanks.columnSize = 3;
    blanks.randomCharacters = u" a ";
    const std::optional<Board> blankBoard = BoardCreator::Search(blanks, clock, 1);
    ASSERT_TRUE(blankBoard.has_value());
    EXPECT_EQ(blankBoard->boardCharacters, (std::vector<std::u16string>{u"aaa", u"aaa", u"aaa"}));
}

// A limit of zero or less is over before the first attempt, so none is made. A positive limit
// behaves differently and gives at least one attempt, even if the time has already run out.
TEST(BoardSearch, NoBoardWithoutAnyAttemptOrWithANegativeSize) {
    for (std::int64_t limit : {std::int64_t(0), std::int64_t(-5)}) {
        BoardConfig config;
        config.rowSize = 3;
        config.columnSize = 3;
        config.words = {u"cat"};
        config.algoTimeoutInMilliseconds = limit;
        ManualClock clock;
        BoardCreator::SearchStats stats;
        EXPECT_FALSE(BoardCreator::Search(config, clock, 1, &stats).has_value()) << limit;
        EXPECT_EQ(stats.attempts, 0);
    }
    // A negative size is refused with an error in the log, and no board comes back.
    LogCapture log;
    BoardConfig negative;
    negative.rowSize = -1;
    negative.columnSize = 4;
    SteppingClock clock;
    EXPECT_FALSE(BoardCreator::Search(negative, clock, 1).has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "[Tarvo] The board size cannot be negative."));
}

// Takes the width from the first row, so there must be at least one row and the rows must be
// equally long. The word lists stay empty, so a test that places one word can expect exactly one
// entry.
Board BoardFromRows(const std::vector<std::u16string>& rows) {
    Board board(std::int32_t(rows.size()), std::int32_t(rows.at(0).size()));
    board.boardCharacters = rows;
    return board;
}

// A board before a single placement, the word to place and what may come of it.
struct PlacementCase {
    const char* name;
    std::vector<std::u16string> rows;
    std::u16string word;
    std::vector<std::u16string> filterWords;
    // Every board the placement may leave; the first is also the board after a failed placement.
    std::vector<std::vector<std::u16string>> outcomes;
    bool placed;
};

// A placement must cover at least one free cell. That is why "cat" is refused inside "cats" but
// accepted on "cats   ", where it fills the last three cells forwards as "catscat" or backwards as
// "catstac".
TEST(BoardPlacement, UsesAFreeCellKeepsOtherLettersAndUndoesOnlyItsOwnCells) {
    // The failing cases show the undo. With "at" as a filter word, "cat" on "c  " is written,
    // found to spell it and taken back, but the "c" was there before and has to stay. "map"
    // crosses the "a" in the middle of its board and can run down or up, so two boards are
    // allowed.
    const std::vector<PlacementCase> cases = {
        {"start cell already holds the first letter", {u"c  "}, u"cat", {}, {{u"cat"}}, true},
        {"crosses a letter of another word",
         {u"x x", u"xax", u"x x"},
         u"map",
         {},
         {{u"xmx", u"xax", u"xpx"}, {u"xpx", u"xax", u"xmx"}},
         true},
        {"lies inside a longer word already", {u"cats"}, u"cat", {}, {{u"cats"}}, false},
        {"a duplicate with no free cell", {u"cat"}, u"cat", {}, {{u"cat"}}, false},
        {"a duplicate goes where it covers a free cell",
         {u"cats   "},
         u"cat",
         {},
         {{u"catscat"}, {u"catstac"}},
         true},
        {"every placement spells a filter word", {u"c  "}, u"cat", {u"at"}, {{u"c  "}}, false},
        {"holds a filter word itself", {u"   "}, u"abc", {u"bc"}, {{u"   "}}, false},
        {"longer than every line", {u"   ", u"   "}, u"tiger", {}, {{u"   ", u"   "}}, false},
        {"a blank inside the word", {u"   "}, u"c t", {}, {{u"   "}}, false},
        // A bigger board, whose only start is its last cell.
        {"the only start holds the first letter, late on a big board",
         {u"xxxxxxxxx", u"xxxxxxxxx", u"xxxxxxxxx", u"xxxxxxxxx", u"xxxxxxxxx", u"xxxxxxxxx", u"xxxxxxxxx",
          u"xxxxxxxxx", u"xxxxxx  c"},
         u"cat",
         {},
         {{u"xxxxxxxxx", u"xxxxxxxxx", u"xxxxxxxxx", u"xxxxxxxxx", u"xxxxxxxxx", u"xxxxxxxxx", u"xxxxxxxxx",
           u"xxxxxxxxx", u"xxxxxxtac"}},
         true},
    };
    for (const PlacementCase& c : cases) {
        // The generator picks among the possible starts and directions, so different seeds may end
        // in different allowed boards, while success or failure must be the same for all of them.
        for (std::uint64_t seed = 0; seed < 20; ++seed) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            BoardConfig config;
            config.rowSize = std::int32_t(c.rows.size());
            config.columnSize = std::int32_t(c.rows[0].size());
            config.filterWords = c.filterWords;
            Board board = BoardFromRows(c.rows);
            BoardRandom random(seed);
            // The word is passed directly and config.words stays empty, so the placement depends
            // on the board and the filter words alone.
            EXPECT_EQ(BoardCreator::PlaceWordOnBoard(config, random, board, c.word), c.placed);
            EXPECT_NE(std::find(c.outcomes.begin(), c.outcomes.end(), board.boardCharacters),
                      c.outcomes.end());
            // A failed placement must leave no trace in the word list either, or the search would
            // count a word that is not on the board.
            EXPECT_EQ(board.usedWords.size(), c.placed ? 1u : 0u);
            if (c.placed) {
                ASSERT_EQ(board.wordPlacements.size(), 1u);
                const WordPlacement& placement = board.wordPlacements[0];
                EXPECT_EQ(placement.word, c.word);
                EXPECT_EQ(ReadLine(board, placement.startingPosition, placement.verticalDirection,
                                   placement.horizontalDirection, c.word.size()),
                          c.word);
            }
        }
    }
}

// Candidates are blank cells and cells that already hold the letter: in the first row the "a" is
// left out, while the blank at column 1 and the "b" at column 2 are in. The order is compared too,
// row by row and left to right.
TEST(BoardPlacement, StartCandidatesAreFreeOrMatchingCellsInReadingOrder) {
    const std::vector<Position> starts =
        BoardCreator::GetPossibleBoardIndices({u"a b", u"bab", u"xx "}, u'b');
    EXPECT_EQ(starts, (std::vector<Position>{{0, 1}, {0, 2}, {1, 0}, {1, 2}, {2, 2}}));
}

// The check looks only at lines through the given cell, so the "g" in the top left corner gives
// false although "dog" is elsewhere on the board. A cell outside the board, such as (5, 5), gives
// false as well.
TEST(BoardFilter, FindsAFilterWordThroughAnyOfItsCellsInAnyDirection) {
    // "dog" reads from the top right corner down the rising diagonal and down the last column.
    const Board board = BoardFromRows({u"gxd", u"xoo", u"gyg"});
    BoardConfig config;
    config.rowSize = 3;
    config.columnSize = 3;
    config.filterWords = {u"cow", u"dog"};
    const std::vector<std::pair<Position, bool>> expectations = {
        {{0, 2}, true},  {{1, 1}, true},  {{2, 0}, true},  {{1, 2}, true},  {{2, 2}, true},
        {{0, 0}, false}, {{0, 1}, false}, {{1, 0}, false}, {{2, 1}, false}, {{5, 5}, false},
    };
    for (const auto& [cell, found] : expectations)
        EXPECT_EQ(BoardCreator::CheckForFilterWord(config, board, cell), found)
            << cell.row << "," << cell.col;

    // A filter word counts only when it is fully spelled; a blank never stands in for a letter.
    const Board partial = BoardFromRows({u" xd", u"o g", u"xyx"});
    // The middle row really reads "o g", blank included, and the rising diagonal has "d" followed
    // by a blank. Neither may count, or half-filled boards would be rejected for words that are
    // not there.
    config.filterWords = {u"dog", u"o g"};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            EXPECT_FALSE(BoardCreator::CheckForFilterWord(config, partial, {row, col})) << row << "," << col;
}

// The first read gives 0 and the next one 10 s, so 10000 ms have passed against a limit of 2000
// before any attempt. One attempt is still made, and both words fit in it, so a slow start costs
// no words here.
TEST(BoardSearch, AWorkerHeldUpPastTheWholeLimitStillMakesItsFirstAttempt) {
    // The clock has run on past the limit by the time the search first looks.
    struct LateClock final : IClock {
        // Mutable for the same reason as in SteppingClock: the time moves on inside a const read.
        mutable double now = 0;
        double NowSeconds() const override {
            const double t = now;
            now += 10;
            return t;
        }
    } clock;
    BoardConfig config;
    config.rowSize = 6;
    config.columnSize = 6;
    config.words = {u"cat", u"dog"};
    config.randomCharacters = u"xyz";
    config.algoTimeoutInMilliseconds = 2000;
    BoardCreator::SearchStats stats;
    const auto board = BoardCreator::Search(config, clock, 1, &stats);
    ASSERT_TRUE(board.has_value());
    EXPECT_EQ(stats.attempts, 1);
    EXPECT_EQ(board->usedWords.size(), 2u);
}

}  // namespace
}  // namespace nadi
