// Tweens run on the engine's wall clock (the harness's manual clock), shape
// their progress, end or loop, and share one live tween per property.
#include <gtest/gtest.h>

#include <limits>

#include "platform/fakes/Harness.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/tools/Tween.h"

namespace nadi {
namespace {

// Steps a manual clock in fixed frames and compares the values that tweens write to one node. The
// fixture gives that node a fade group and an image, then runs a frame before any tween starts. A
// tween is itself a component of the node, so counting components shows whether it is still alive.
// Its clock starts only in the first frame it runs, so tests either step one frame before
// measuring or step past the nominal end.
constexpr float Frame = 0.01f;  // 10 ms frames make the milliseconds easy to follow

struct TweenScene {
    Harness h;
    Node* node = nullptr;
    TweenScene() {
        h->LoadFixture("Tweens", [this](Node& root) {
            node = root.AddChild("Moving");
            node->AddComponent<FadeGroup>();
            node->AddComponent<Image>();
        });
        h.Step(Frame);
    }
    // Steps whole frames of 10 ms.
    void Milliseconds(int ms) {
        // Whole frames only: 210 gives 21 steps, and a remainder under 10 ms is dropped.
        for (int i = 0; i < ms / 10; ++i) h.Step(Frame);
    }
    int TweenCount() const {
        int n = 0;
        for (const auto& c : node->Components())
            if (dynamic_cast<Tween*>(c.get())) ++n;
        return n;
    }
};

TEST(Tween, EaseOutFollowsTheCubeAndEndsOnItsTarget) {
    TweenScene s;
    Tween::CanvasGroupAlpha(*s.node->Get<FadeGroup>(), TweenStyle::EaseOut, 0, 1, 400);
    s.h.Step(Frame);  // the tween's clock starts in the first frame it runs
    EXPECT_FLOAT_EQ(s.node->Get<FadeGroup>()->alpha, 0);
    s.Milliseconds(200);
    // Halfway through 400 ms the cube gives 1 - (1 - 0.5)^3 = 0.875.
    EXPECT_NEAR(s.node->Get<FadeGroup>()->alpha, 0.875f, 1e-4f);
    s.Milliseconds(210);  // frame times are floats: step a little past the end
    EXPECT_FLOAT_EQ(s.node->Get<FadeGroup>()->alpha, 1);
    s.h.Step(Frame);
    EXPECT_EQ(s.TweenCount(), 0);
}

TEST(Tween, StylesAndCurvesShapeTheProgressWithinZeroToOne) {
    // No node is needed, as Shape works from the style and the curve alone.
    Tween tween;
    tween.tweenStyle = TweenStyle::Linear;
    EXPECT_FLOAT_EQ(tween.Shape(0.25f), 0.25f);
    tween.tweenStyle = TweenStyle::EaseIn;
    EXPECT_FLOAT_EQ(tween.Shape(0.5f), 0.125f);
    tween.animationCurve = [](float t) { return t * 2; };  // overshoots, and is clamped
    // The style is still EaseIn. Easing first would give 0.421875, doubled to 0.84375, so reaching
    // 1 shows that the curve is not fed the eased value.
    EXPECT_FLOAT_EQ(tween.Shape(0.75f), 1);
}

TEST(Tween, ANoneTweenRemovesItselfAtItsEndAndThenCallsBackOnce) {
    TweenScene s;
    int calls = 0;
    bool removedBeforeCallback = false;
    Tween* tween = Tween::ScaleX(*s.node, TweenStyle::Linear, 1, 2, 100);
    tween->finishCallback = [&](Node& node) {
        ++calls;
        // The lookup is made inside the callback, so it proves the order: the finished tween can
        // no longer be found by then.
        removedBeforeCallback = Tween::GetTween(node, TweenType::ScaleX) == nullptr;
    };
    s.Milliseconds(300);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(removedBeforeCallback);
    EXPECT_FLOAT_EQ(s.node->rect.localScale.x, 2);
    EXPECT_EQ(s.TweenCount(), 0);
}

TEST(Tween, ASecondTweenOfTheSameTypeRetargetsTheFirstAndKeepsItsEndTime) {
    TweenScene s;
    Tween* first = Tween::PositionX(*s.node, TweenStyle::Linear, 0, 100, 400);
    // Makes the tween move the anchored position, which is what the test reads at the end.
    first->useRectTransform = true;
    s.Milliseconds(100);
    const double endTime = first->endTime;
    // Asks for 400 ms again, but only the target changes to 200; the end stays where the first
    // call put it.
    Tween* second = Tween::PositionX(*s.node, TweenStyle::Linear, 0, 200, 400);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->endTime, endTime);
    EXPECT_EQ(s.TweenCount(), 1);
    s.Milliseconds(500);
    EXPECT_FLOAT_EQ(s.node->rect.anchoredPosition.x, 200);
    // Another type is a tween of its own.
    Tween::ScaleY(*s.node, TweenStyle::Linear, 1, 0, 100);
    Tween::PositionY(*s.node, TweenStyle::Linear, 0, 10, 100);
    // Only these two are counted, because the PositionX tween ended and removed itself; first and
    // second must not be used any more.
    EXPECT_EQ(s.TweenCount(), 2);
}

TEST(Tween, LoopsRestartTheirClockResetGoesBackReverseTurnsAround) {
    TweenScene s;
    int resets = 0;
    Tween::ScaleX(*s.node, TweenStyle::Linear, 0, 1, 100, LoopType::Reset)->finishCallback = [&](Node&) {
        ++resets;
    };
    Tween* reverse = Tween::ScaleY(*s.node, TweenStyle::Linear, 0, 1, 100, LoopType::Reverse);
    s.h.Step(Frame);
    // One frame to start the clock and 110 ms more puts both tweens past their 100 ms.
    s.Milliseconds(110);  // just past the end of the first run
    EXPECT_EQ(resets, 1);
    EXPECT_FLOAT_EQ(s.node->rect.localScale.x, 0);  // back at the start
    EXPECT_FLOAT_EQ(s.node->rect.localScale.y, 1);  // at the end, now heading back
    // Turning around swaps the tween's own from and to values.
    EXPECT_FLOAT_EQ(reverse->fromValue, 1);
    EXPECT_FLOAT_EQ(reverse->toValue, 0);
    s.Milliseconds(50);
    // Counted from the frame checked above, 50 of 100 ms on the way from 1 to 0 is 0.5. Counted
    // from the exact 100 ms mark it would be 0.4.
    EXPECT_NEAR(s.node->rect.localScale.y, 0.5f, 1e-4f);
    EXPECT_EQ(s.TweenCount(), 2);
}

TEST(Tween, RunsOnWallClockTimeWhileTheGameIsPaused) {
    TweenScene s;
    s.h->SetTimeScale(0);
    // Only the alpha differs between the colours; on game time it would stay at 1.
    Tween::Colour(*s.node->Get<Image>(), TweenStyle::Linear, Color(1, 1, 1, 1), Color(1, 1, 1, 0), 100);
    s.Milliseconds(200);
    EXPECT_FLOAT_EQ(s.node->Get<Image>()->color.a, 0);
}

TEST(Tween, RemovingStopsItWhereItIs) {
    TweenScene s;
    Tween::ScaleX(*s.node, TweenStyle::Linear, 0, 1, 100);
    Tween::ScaleY(*s.node, TweenStyle::Linear, 0, 1, 100);
    s.Milliseconds(50);
    Tween::RemoveTween(*s.node, TweenType::ScaleX);
    EXPECT_EQ(Tween::GetTween(*s.node, TweenType::ScaleX), nullptr);
    const float held = s.node->rect.localScale.x;
    s.Milliseconds(100);
    EXPECT_FLOAT_EQ(s.node->rect.localScale.x, held);
    EXPECT_FLOAT_EQ(s.node->rect.localScale.y, 1);
    // ScaleY has finished by now, so a new tween gives RemoveAllTweens something to remove.
    Tween::ScaleX(*s.node, TweenStyle::Linear, 0, 1, 100);
    Tween::RemoveAllTweens(*s.node);
    s.h.Step(Frame);
    EXPECT_EQ(s.TweenCount(), 0);
}

TEST(Tween, ARunningTweenKeepsTheWindowSteppingAtTheDisplaysRate) {
    TweenScene s;
    constexpr double kNever = std::numeric_limits<double>::infinity();
    EXPECT_EQ(s.h->SecondsUntilDue(), kNever);
    Tween::CanvasGroupAlpha(*s.node->Get<FadeGroup>(), TweenStyle::Linear, 0, 1, 400);
    for (int ms = 0; ms < 400; ms += 50) {
        EXPECT_EQ(s.h->SecondsUntilDue(), 0) << ms << " ms";
        s.Milliseconds(50);
    }
    // The eight rounds cover 400 ms, but the tween started a frame late and needs a little more.
    s.Milliseconds(30);
    EXPECT_EQ(s.TweenCount(), 0);
    EXPECT_EQ(s.h->SecondsUntilDue(), kNever);
}

}  // namespace
}  // namespace nadi
