/*
 * Runs the Stepper component's coroutines, delayed calls and messages through a Harness and checks
 * what they recorded. Each record is a label with its frame number, so order and timing are tested
 * together. The fixture takes one step before each test, which is why records made before any
 * further step end in @1. A step without an argument lasts 1/60 s.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "platform/fakes/Harness.h"

using namespace nadi;
using namespace nadi::test;

namespace {
struct Routines : ::testing::Test {
    Harness h;
    Stepper* s = nullptr;
    void SetUp() override {
        h->LoadFixture("S", [](Node& root) { root.AddChild("S")->AddComponent<Stepper>(); });
        s = h->Find("S")->Get<Stepper>();
        h.Step();  // frame 1
    }
};
}  // namespace

TEST_F(Routines, StartRunsTheFirstStepAtOnceAndScaledWaitsFollowTheClock) {
    s->StartRoutine(s->WaitScaled(0.5));
    // The part before the first co_await runs inside StartRoutine, so the record exists before any
    // step.
    EXPECT_EQ(s->steps, (std::vector<std::string>{"begin@1"}));
    h.StepFrames(29);  // 29/60 s
    EXPECT_EQ(s->steps.size(), 1u);
    h.Step();  // 30/60 s = 0.5 s
    // The routine began in frame 1 and needs 30 steps, so it ends in frame 31.
    EXPECT_EQ(s->steps.back(), "end@31");
}

TEST_F(Routines, TimeScaleZeroFreezesScaledWaitsButNotRealOnes) {
    s->StartRoutine(s->WaitScaled(0.1));
    auto real = s->StartRoutine(s->WaitReal(0.1));
    h->SetTimeScale(0);
    // 60 frames are one real second, well past the 0.1 s wait, while scaled time stands still.
    h.StepFrames(60);
    ASSERT_EQ(s->steps.size(), 3u);  // two begins and the real end
    EXPECT_EQ(s->steps.back().substr(0, 3), "end");
    EXPECT_TRUE(real.IsDone());
    h->SetTimeScale(1);
    // Six frames at 1/60 s make up the 0.1 s the scaled wait still needs.
    h.StepFrames(6);
    EXPECT_EQ(s->steps.size(), 4u);
}

TEST_F(Routines, FloatFramesAddUpToTheWait) {
    // 75 frames of 0.02 s are 1.5 s even though 0.02f is a hair under 0.02.
    s->StartRoutine(s->WaitScaled(1.5));
    h.StepFrames(74, 0.02f);
    EXPECT_EQ(s->steps.size(), 1u);
    h.Step(0.02f);
    EXPECT_EQ(s->steps.size(), 2u);
}

TEST_F(Routines, NextFrameEndOfFrameAndChildRoutines) {
    s->StartRoutine(s->Frames());
    h.Step();
    // One step yields both b and c, because the end-of-frame wait finishes within the frame that
    // resumed the routine.
    EXPECT_EQ(s->steps, (std::vector<std::string>{"a@1", "b@2", "c@2"}));
    s->steps.clear();
    s->StartRoutine(s->Parent());
    h.StepSeconds(0.2);
    ASSERT_EQ(s->steps.size(), 3u);
    EXPECT_EQ(s->steps[1].substr(0, 5), "child");
    EXPECT_EQ(s->steps[2].substr(0, 5), "after");
}

TEST_F(Routines, RoutinesDieWithTheirComponentAndWaitWhileItsNodeIsHidden) {
    s->StartRoutine(s->WaitScaled(0.1));
    h->Find("S")->SetActive(false);
    h.StepSeconds(1);
    Node* node = h->SceneRoot().Child("S");
    EXPECT_EQ(s->steps.size(), 1u);  // suspended, not lost
    node->SetActive(true);
    // One frame is shorter than the 0.1 s wait, so the time spent hidden must have counted towards
    // it.
    h.Step();
    EXPECT_EQ(s->steps.size(), 2u);
    s->StartRoutine(s->WaitScaled(0.1));
    // Only the new routine is counted, as the finished one has already gone.
    EXPECT_EQ(h->RoutineCount(), 1u);
    node->Destroy();
    h.Step();
    h.Step();
    EXPECT_EQ(h->RoutineCount(), 0u);
}

TEST_F(Routines, StopRoutineAndStopAll) {
    auto r = s->StartRoutine(s->WaitScaled(0.1));
    s->StartRoutine(s->WaitScaled(0.1));
    s->StopRoutine(r);
    // A stopped routine reports done although it never reached its end record.
    EXPECT_TRUE(r.IsDone());
    h.StepSeconds(0.2);
    EXPECT_EQ(s->steps.size(), 3u);  // two begins, one end
    s->StartRoutine(s->WaitScaled(0.1));
    s->StopAllRoutines();
    h.StepSeconds(0.2);
    // The fourth record is the third routine's begin; its end never comes.
    EXPECT_EQ(s->steps.size(), 4u);
}

TEST_F(Routines, InvokeCallsANamedOperationLaterOnScaledTime) {
    s->Invoke("Ping", 1.0f);
    EXPECT_TRUE(s->IsInvoking("Ping"));
    h->SetTimeScale(0);
    h.StepSeconds(2);
    EXPECT_EQ(s->pings, 0);
    h->SetTimeScale(1);
    h.StepSeconds(1);
    EXPECT_EQ(s->pings, 1);
    // This call is still pending when the scene is loaded one frame later, so it must not raise
    // the count.
    s->Invoke("Ping", 0.5f);
    s->Invoke("Nope", 0.0f);
    h.Step();
    EXPECT_TRUE(h.log.Contains(LogLevel::Warning, "Nope"));
    // A load drops pending calls; the component is gone after it, so count
    // through what outlives it.
    const std::shared_ptr<int> seen = s->pingsSeen;
    const Handle<Stepper> before(s);
    h->LoadFixture("Other", [](Node&) {});
    h.StepSeconds(1);
    EXPECT_FALSE(before);
    EXPECT_EQ(*seen, 1);
}

TEST_F(Routines, MessagesReachHandlersWithTheirArgument) {
    Node* n = h->Find("S");
    EXPECT_TRUE(n->SendMessage("Hello", std::string("world")));
    EXPECT_EQ(s->lastArg, "world");
    // Stepper registers no handler for this message, so sending it returns false.
    EXPECT_FALSE(n->SendMessage("StartGame"));
}
