// When the window may sleep: what the engine reports as due after a frame,
// and which components keep it stepping at the display's rate.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/fakes/Harness.h"
#include "platform/services/InputState.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "tests/engine/TestComponents.h"

using namespace nadi;
using nadi::test::Recorder;
using nadi::test::Stepper;

namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

// Counts down in its Update, as a game's timer would, without telling anyone.
class Countdown : public Component {
    NADI_COMPONENT(Countdown)
public:
    float left = 3;
    void Update() override { left -= GetTime().deltaTime; }
};

// Waits for a condition, which is checked every frame.
class Poller : public Component {
    NADI_COMPONENT(Poller)
public:
    bool done = false;
    void Start() override { StartRoutine(Wait()); }
    // No test here sets done, so once started the routine waits for as long as its scene lasts.
    Routine Wait() {
        co_await WaitUntil([this] { return done; });
    }
};

ClipPtr Slide(bool loop = false) {
    auto c = std::make_shared<AnimationClip>();
    c->name = "Slide";
    c->loop = loop;
    // Moves x from 0 to 100 in 0.5 s. The times in the tests are chosen around that: 0.3 s falls
    // inside an unlooped run, 1 s after its end.
    c->Track(AnimProperty::PositionX, {{0, 0}, {0.5f, 100}});
    return c;
}

struct Idle : ::testing::Test {
    Harness h;
    Node* node = nullptr;
    // May be called several times in one test; node then points into the newest scene. The closing
    // step runs the starts still pending after the load, which would otherwise make a frame due by
    // themselves.
    void Scene(const std::function<void(Node&)>& extra = {}) {
        h->LoadFixture("Idle", [&](Node& root) {
            node = root.AddChild("N");
            node->AddComponent<Image>();
            if (extra) extra(*node);
        });
        h.Step();
    }
};

}  // namespace

TEST_F(Idle, AStillSceneWithReactiveComponentsHasNothingDue) {
    Scene([](Node& n) {
        n.AddComponent<Button>();
        n.AddComponent<Animation>()->AddClip(Slide());  // not playing
        n.AddComponent<ParticleEffect>();               // nothing flying
    });
    h.Step();
    EXPECT_EQ(h->SecondsUntilDue(), kNever);
}

TEST_F(Idle, TimedWaitsAreDueWhenTheyEndInRealSeconds) {
    Scene([](Node& n) { n.AddComponent<Stepper>(); });
    auto* s = node->Get<Stepper>();
    s->StartRoutine(s->WaitScaled(2));
    s->Invoke("Ping", 3);
    // Two waits are open, 2 s and 3 s, and the nearer one decides.
    EXPECT_NEAR(h->SecondsUntilDue(), 2, 1e-6);
    h.StepSeconds(0.5);
    EXPECT_NEAR(h->SecondsUntilDue(), 1.5, 0.02);
    h->SetTimeScale(0.5f);  // scaled time runs at half speed: twice as long in real time
    // 1.5 scaled seconds at half speed take 1.5 / 0.5 = 3 real ones, and the tolerance doubles
    // with them.
    EXPECT_NEAR(h->SecondsUntilDue(), 3, 0.04);
    h->SetTimeScale(0);  // paused: no scaled wait ends without a change first
    EXPECT_EQ(h->SecondsUntilDue(), kNever);
    // No frame ran at the changed scales, so 1.5 s and 2.5 s of scaled time are still to go.
    h->SetTimeScale(1);
    h.StepSeconds(2);  // the routine is over; the delayed call is 0.5 s away
    EXPECT_NEAR(h->SecondsUntilDue(), 0.5, 0.02);
    h.StepSeconds(0.6);
    EXPECT_EQ(s->pings, 1);
    EXPECT_EQ(h->SecondsUntilDue(), kNever);

    s->StartRoutine(s->WaitReal(1.25));  // real time goes on even when paused
    h->SetTimeScale(0);
    EXPECT_NEAR(h->SecondsUntilDue(), 1.25, 1e-6);
}

TEST_F(Idle, WhatMovesEveryFrameKeepsTheNextFrameDue) {
    struct Case {
        const char* what;
        std::function<void(Node&)> start;
        double stillDueAfter;  // seconds of frames after which it is still running
    };
    const Case cases[] = {
        {"a playing clip",
         [](Node& n) {
             n.AddComponent<Animation>()->AddClip(Slide());
             n.Get<Animation>()->Play();
         },
         0.3},
        {"a looping animator state",
         [](Node& n) {
             auto* a = n.AddComponent<Animator>();
             // Looped, the 0.5 s slide has gone round about ten times when the 5 s check comes.
             // Naming it as defaultState is enough to run it; nothing here calls a play method.
             a->AddState("Idle", Slide(true));
             a->defaultState = "Idle";
         },
         5},
        {"particles flying", [](Node& n) { n.AddComponent<ParticleEffect>()->Play(); }, 0.5},
        {"an Update the engine cannot see into", [](Node& n) { n.AddComponent<Countdown>(); }, 5},
        {"a routine waiting for a condition", [](Node& n) { n.AddComponent<Poller>(); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scene per case, so that the mover of one case cannot keep the next one awake.
        Scene(c.start);
        EXPECT_EQ(h->SecondsUntilDue(), 0);
        if (c.stillDueAfter > 0) {
            h.StepSeconds(c.stillDueAfter);
            EXPECT_EQ(h->SecondsUntilDue(), 0);
        }
    }
    // And once a clip or a burst is over, the scene is still again.
    Scene([](Node& n) {
        n.AddComponent<Animation>()->AddClip(Slide());
        n.Get<Animation>()->Play();
    });
    // Twice the length of the clip.
    h.StepSeconds(1);
    EXPECT_EQ(h->SecondsUntilDue(), kNever);
    Scene([](Node& n) { n.AddComponent<ParticleEffect>()->Play(); });
    h.StepSeconds(2);
    EXPECT_EQ(h->SecondsUntilDue(), kNever);
}

TEST_F(Idle, AComponentThatMovesTimeIsAwakeOnlyWhileActiveAndEnabled) {
    Scene([](Node& n) { n.AddChild("Timer")->AddComponent<Countdown>(); });
    Node* timer = node->Child("Timer");
    timer->Hide();
    h.Step();
    EXPECT_EQ(h->SecondsUntilDue(), kNever);
    // No step lies between Show and the check, so the answer has to come from the node's present
    // state and not from what the last frame noted.
    timer->Show();
    EXPECT_EQ(h->SecondsUntilDue(), 0) << "shown after the update walk, as a routine would";
    h.Step();
    EXPECT_EQ(h->SecondsUntilDue(), 0);
    // The node stays active here; switching off the component alone must be enough.
    timer->Get<Countdown>()->SetEnabled(false);
    h.Step();
    EXPECT_EQ(h->SecondsUntilDue(), kNever);
}

TEST_F(Idle, LoadsDestroysAndStartsArePendingWork) {
    Scene();
    // Destroy leaves work for the next step, so a frame is due although nothing moves; after that
    // step the scene is still again.
    node->Destroy();
    EXPECT_EQ(h->SecondsUntilDue(), 0);
    h.Step();
    EXPECT_EQ(h->SecondsUntilDue(), kNever);
    // Added between frames, the component has yet to be started, and that too needs a frame.
    h->SceneRoot().AddChild("Late")->AddComponent<Recorder>();
    EXPECT_EQ(h->SecondsUntilDue(), 0);
    h.Step();
    h->RegisterScene("Other", [](Node&) {});
    // The load is only asked for here and waits for the next frame.
    h->LoadScene("Other");
    EXPECT_EQ(h->SecondsUntilDue(), 0);
}

TEST(IdleInput, HeldKeysPointersAndTheStickCount) {
    InputState in;
    // Events count from the next BeginFrame on, so the changes below are followed by one before
    // AnyHeld is asked.
    in.BeginFrame();
    EXPECT_FALSE(in.AnyHeld());
    in.KeyDown(Key::Left);
    in.BeginFrame();
    EXPECT_TRUE(in.AnyHeld());
    in.KeyUp(Key::Left);
    in.BeginFrame();
    EXPECT_FALSE(in.AnyHeld());
    in.TouchDown(0, {10, 10});
    in.BeginFrame();
    EXPECT_TRUE(in.AnyHeld());
    in.TouchUp(0, {10, 10});
    in.BeginFrame();
    EXPECT_FALSE(in.AnyHeld());
    in.MouseButton(0, true, {5, 5});
    in.BeginFrame();
    EXPECT_TRUE(in.AnyHeld());
    // The release and the stick push share a frame, so it is the stick alone that counts as held
    // in the next check.
    in.MouseButton(0, false, {5, 5});
    in.SetStick(0.6f, 0);
    in.BeginFrame();
    EXPECT_TRUE(in.AnyHeld());
    in.SetStick(0, 0);
    in.BeginFrame();
    EXPECT_FALSE(in.AnyHeld());
}
