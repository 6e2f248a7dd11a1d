// The board generation on the worker task: the finished board comes back on
// the main thread, once per generation; the frame-spread search without a
// thread. CI runs the "Worker" and "CreateBoard" tests under the thread
// sanitizer.
#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include "TarvoFixture.h"
#include "platform/fakes/Harness.h"
#include "tarvo/BoardCreator.h"
#include "tarvo/BoardCreatorWebGl.h"

namespace nadi {
namespace {

using testing::StepUntil;

// Six words that fit together on an 8 by 8 board, so the tests can ask for all of them and not
// only for the best partial board.
const std::vector<std::u16string> Animals = {u"cat", u"dog", u"horse", u"zebra", u"tiger", u"lion"};

// Walks each placement from its start in steps of its direction and compares letter by letter. A
// word of three letters starting at row 2, column 5 with direction (0, -1) is read from columns 5,
// 4 and 3. Contains is asserted before At so that a bad placement fails the test and is not read
// outside the board. No cell may be blank at the end.
void ExpectSpelled(const Board& board) {
    ASSERT_EQ(board.usedWords.size(), board.wordPlacements.size());
    for (const WordPlacement& p : board.wordPlacements)
        for (std::size_t k = 0; k < p.word.size(); ++k) {
            const Position cell{p.startingPosition.row + int(k) * p.verticalDirection,
                                p.startingPosition.col + int(k) * p.horizontalDirection};
            ASSERT_TRUE(board.Contains(cell));
            EXPECT_EQ(board.At(cell), p.word[k]);
        }
    for (const std::u16string& line : board.boardCharacters)
        EXPECT_EQ(line.find(BlankChar), std::u16string::npos);
}

// CreateBoard hands its result to the callback on a later frame, so the engine has to be stepped
// until it arrives. The callback writes to locals of the test.
TEST(CreateBoard, DeliversAFinishedBoardOnTheMainThreadAndLeavesNoTaskBehind) {
    Harness h;
    h->LoadFixture("Worker", [](Node&) {});
    BoardConfig config;
    config.rowSize = 8;
    config.columnSize = 8;
    config.words = Animals;
    config.filterWords = {u"bad"};
    std::optional<Board> board;
    int calls = 0;
    BoardCreator::CreateBoard(h.engine(), config, [&](std::optional<Board> b) {
        ++calls;
        board = std::move(b);
    });
    ASSERT_TRUE(StepUntil(h, [&] { return calls > 0; }));
    // One more frame after the first callback gives a second one the chance to show up in `calls`.
    h.Step();
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->usedWords.size(), Animals.size());
    ExpectSpelled(*board);
    EXPECT_EQ(h->SceneRoot().ChildCount(), 0);
}

TEST(CreateBoard, TwoGenerationsRunSideBySideAndEachCallsBackOnce) {
    Harness h;
    h->LoadFixture("Worker", [](Node&) {});
    int first = 0, second = 0;
    // The config ends with each pass of the loop, so a running generation cannot lean on the
    // caller's object. `counter` is captured by value because the loop variable changes for the
    // second generation.
    for (int* counter : {&first, &second}) {
        BoardConfig config;
        config.rowSize = 6;
        config.columnSize = 6;
        config.words = {u"cat", u"dog"};
        BoardCreator::CreateBoard(h.engine(), config,
                                  [counter](std::optional<Board> b) { *counter += b ? 1 : 100; });
    }
    // An empty board adds 100 and a real one adds 1, so exactly 1 means one callback with a board.
    // A second callback would show as 2 or more after the extra frames.
    ASSERT_TRUE(StepUntil(h, [&] { return first && second; }));
    h.StepFrames(2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

// "elephant" has 8 letters and the longest line on a 4 by 4 board has 4, so no attempt can place
// every word and the search runs until its limit. A hundred frames at 60 a second are 1.67 s,
// still short of it.
TEST(CreateBoard, TheTimeLimitRunsOnTheEngineClockAndGivesTheBestPartialBoard) {
    Harness h;
    h->LoadFixture("Worker", [](Node&) {});
    BoardConfig config;
    config.rowSize = 4;
    config.columnSize = 4;
    config.words = {u"cat", u"elephant"};  // the long one never fits
    std::optional<Board> board;
    bool called = false;
    BoardCreator::CreateBoard(h.engine(), config, [&](std::optional<Board> b) {
        called = true;
        board = std::move(b);
    });
    // The search cannot end before two seconds have passed on the manual clock.
    h.StepFrames(100);  // 1.67 s
    EXPECT_FALSE(called);
    ASSERT_TRUE(StepUntil(h, [&] { return called; }));
    ASSERT_TRUE(board);
    EXPECT_EQ(board->usedWords, std::vector<std::u16string>{u"cat"});
}

TEST(CreateBoard, NoBoardWhenNoAttemptFitsTheLimit) {
    Harness h;
    h->LoadFixture("Worker", [](Node&) {});
    BoardConfig config;
    config.rowSize = 4;
    config.columnSize = 4;
    config.words = {u"cat"};
    config.algoTimeoutInMilliseconds = 0;
    // Two levels tell two things apart: the outer optional is filled once the callback has run,
    // the inner one says whether there was a board. Assigning an empty board still fills the outer
    // one.
    std::optional<std::optional<Board>> result;
    BoardCreator::CreateBoard(h.engine(), config, [&](std::optional<Board> b) { result = std::move(b); });
    ASSERT_TRUE(StepUntil(h, [&] { return result.has_value(); }));
    EXPECT_FALSE(*result);
}

// This variant works from a node in the scene and needs no thread. The node must be there as soon
// as CreateBoard returns, and be gone one frame after the callback.
TEST(BoardCreatorWebGl, SpreadsTheSearchOverFramesAndDestroysItsNodeAtTheEnd) {
    Harness h;
    h->LoadFixture("Frames", [](Node&) {});
    BoardConfig config;
    config.rowSize = 8;
    config.columnSize = 8;
    config.words = Animals;
    std::optional<Board> board;
    int calls = 0;
    BoardCreatorWebGl::CreateBoard(h.engine(), config, [&](std::optional<Board> b) {
        ++calls;
        board = std::move(b);
    });
    ASSERT_NE(h->SceneRoot().Child("BoardCreatorWebGl"), nullptr);
    ASSERT_TRUE(StepUntil(
        h, [&] { return calls > 0; }, 300));
    h.Step();
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->usedWords.size(), Animals.size());
    ExpectSpelled(*board);
    EXPECT_EQ(h->SceneRoot().Child("BoardCreatorWebGl"), nullptr);
}

// Covers the two ends of the search. Without words the first working board is already complete and
// only needs filling. The second half fills a single cell from "ab" while both letters are filter
// words, so nothing can go there.
TEST(BoardCreatorWebGl, AnEmptyListEndsAtOnceAndAnUnfillableCellStaysBlank) {
    Harness h;
    h->LoadFixture("Frames", [](Node&) {});
    std::optional<Board> board;
    BoardConfig empty;
    empty.rowSize = 2;
    empty.columnSize = 2;
    BoardCreatorWebGl::CreateBoard(h.engine(), empty, [&](std::optional<Board> b) { board = std::move(b); });
    h.Step();  // starts and finishes its first working board
    h.Step();
    ASSERT_TRUE(board);
    EXPECT_TRUE(board->usedWords.empty());
    for (const std::u16string& line : board->boardCharacters)
        EXPECT_EQ(line.find(BlankChar), std::u16string::npos);

    // Every fill character would spell a filter word: the cell is left blank
    // and the board still comes back.
    BoardConfig blocked;
    blocked.rowSize = 1;
    blocked.columnSize = 1;
    blocked.randomCharacters = u"ab";
    blocked.filterWords = {u"a", u"b"};
    // Emptied so that the later assertion cannot pass on the board left from the first half.
    board.reset();
    BoardCreatorWebGl::CreateBoard(h.engine(), blocked,
                                   [&](std::optional<Board> b) { board = std::move(b); });
    h.StepFrames(3);
    ASSERT_TRUE(board);
    // The board is delivered with its blank and an error in the log. BoardCreator::Search treats
    // the same situation differently and returns no board.
    EXPECT_EQ(board->boardCharacters[0], u" ");
    EXPECT_TRUE(h.log.Contains(LogLevel::Error, "[Tarvo] A random character could not be placed"));
}

}  // namespace
}  // namespace nadi
