// The worker task and the board generation on it: the result comes back on
// the main thread in a later frame, exactly once; a task whose scene goes
// away is stopped and joined; the frame-spread search without a thread.
// CI runs the "AsyncTask", "Worker" and "CreateBoard" tests under the thread
// sanitizer.
#include <gtest/gtest.h>

#include <any>
#include <atomic>
#include <optional>
#include <thread>
#include <vector>

#include "TarvoFixture.h"
#include "platform/fakes/Harness.h"
#include "platform/tools/AsyncTask.h"
#include "tarvo/BoardCreator.h"
#include "tarvo/BoardCreatorWebGl.h"

namespace nadi {
namespace {

using testing::StepUntil;

const std::vector<std::u16string> Animals = {u"cat", u"dog", u"horse", u"zebra", u"tiger", u"lion"};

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

TEST(AsyncTask, RunsOffTheMainThreadAndCallsBackOnItOnceThenRemovesItsNode) {
    Harness h;
    h->LoadFixture("Worker", [](Node&) {});
    const std::thread::id mainThread = std::this_thread::get_id();
    std::thread::id workerThread;
    std::thread::id callbackThread;
    int calls = 0;
    int result = 0;
    AsyncTask::Start<int, int>(
        h.engine(), 20,
        [&workerThread](int in, const std::atomic<bool>&) {
            workerThread = std::this_thread::get_id();  // read on the main thread only after isDone
            return in + 1;
        },
        [&](std::optional<int> out) {
            ++calls;
            callbackThread = std::this_thread::get_id();
            result = out.value_or(-1);
        });
    ASSERT_NE(h->SceneRoot().Child("AsyncTask"), nullptr);
    EXPECT_EQ(calls, 0);  // never in the frame that started it
    ASSERT_TRUE(StepUntil(h, [&] { return calls > 0; }));
    h.StepFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(result, 21);
    EXPECT_EQ(callbackThread, mainThread);
    EXPECT_NE(workerThread, mainThread);
    EXPECT_EQ(h->SceneRoot().Child("AsyncTask"), nullptr);
}

TEST(AsyncTask, ASceneUnloadedMidTaskStopsTheWorkerWaitsForItAndNeverCallsBack) {
    Harness h;
    h->LoadFixture("Worker", [](Node&) {});
    std::atomic<bool> started{false};
    bool called = false;
    auto stillWorking = std::make_shared<std::atomic<bool>>(true);
    using Flag = std::shared_ptr<std::atomic<bool>>;
    AsyncTask::Start<Flag, int>(
        h.engine(), stillWorking,
        [&started](Flag flag, const std::atomic<bool>& stop) {
            started = true;
            while (!stop.load()) std::this_thread::yield();  // a long search that watches the flag
            flag->store(false);
            return 1;
        },
        [&called](std::optional<int>) { called = true; });
    ASSERT_TRUE(StepUntil(h, [&] { return started.load(); }));
    h->LoadFixture("Next", [](Node&) {});  // the old scene, and the task's node, go
    EXPECT_FALSE(stillWorking->load());    // the worker has ended before the unload returned
    h.StepFrames(3);
    EXPECT_FALSE(called);
}

TEST(AsyncTask, ATaskThatThrowsGivesAnEmptyResultAndALogLine) {
    Harness h;
    h->LoadFixture("Worker", [](Node&) {});
    std::optional<bool> empty;
    AsyncTask::Start<int, int>(
        h.engine(), 0, [](int, const std::atomic<bool>&) -> int { throw std::runtime_error("boom"); },
        [&](std::optional<int> out) { empty = !out.has_value(); });
    ASSERT_TRUE(StepUntil(h, [&] { return empty.has_value(); }));
    EXPECT_TRUE(*empty);
    EXPECT_TRUE(h.log.Contains(LogLevel::Error, "boom"));
}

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
    for (int* counter : {&first, &second}) {
        BoardConfig config;
        config.rowSize = 6;
        config.columnSize = 6;
        config.words = {u"cat", u"dog"};
        BoardCreator::CreateBoard(h.engine(), config,
                                  [counter](std::optional<Board> b) { *counter += b ? 1 : 100; });
    }
    ASSERT_TRUE(StepUntil(h, [&] { return first && second; }));
    h.StepFrames(2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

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
    std::optional<std::optional<Board>> result;
    BoardCreator::CreateBoard(h.engine(), config, [&](std::optional<Board> b) { result = std::move(b); });
    ASSERT_TRUE(StepUntil(h, [&] { return result.has_value(); }));
    EXPECT_FALSE(*result);
}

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
    board.reset();
    BoardCreatorWebGl::CreateBoard(h.engine(), blocked,
                                   [&](std::optional<Board> b) { board = std::move(b); });
    h.StepFrames(3);
    ASSERT_TRUE(board);
    EXPECT_EQ(board->boardCharacters[0], u" ");
    EXPECT_TRUE(h.log.Contains(LogLevel::Error, "[Tarvo] A random character could not be placed"));
}

}  // namespace
}  // namespace nadi
