// The worker task: the result comes back on the main thread in a later frame,
// exactly once; a task whose scene goes away is stopped and joined. CI runs
// the "AsyncTask" tests under the thread sanitizer.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>

#include "platform/fakes/Harness.h"
#include "platform/tools/AsyncTask.h"
#include "tests/StepUntil.h"

namespace nadi {
namespace {

using testing::StepUntil;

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

}  // namespace
}  // namespace nadi
