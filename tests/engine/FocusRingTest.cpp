// The ring round the focused control: it follows the focus, hides without
// one, keeps breathing on a paused game, stays over everything and never
// takes a tap.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/fakes/Harness.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/Image.h"

using namespace nadi;

namespace {

struct RingWorld {
    Harness h;
    int leftClicks = 0, rightClicks = 0;
    RingWorld() {
        h->LoadFixture("S", [this](Node& root) {
            AddButton(root, "Left", {-55, 0}, &leftClicks);
            AddButton(root, "Right", {55, 0}, &rightClicks);  // 10 apart: the ring round one overlaps the other
            root.AddChild("EventSystem")->AddComponent<FocusManager>();
        });
        h.Step();
    }
    static void AddButton(Node& root, const char* name, Vec2 pos, int* clicks) {
        Node* n = root.AddChild(name);
        n->EditRect().Place({0.5f, 0.5f}, pos, {100, 60});
        n->AddComponent<Image>();
        n->AddComponent<Button>()->AddListener([clicks] { ++*clicks; });
    }
    Node* Ring() { return h->PersistentRoot().Child(FocusRing::kNodeName); }
    bool RingShown() { return Ring()->Child("BandTop")->ActiveInHierarchy(); }
    // The ring's outline in world space.
    Rect RingRect() {
        const Vec2 c = Ring()->WorldCenter(), s = Ring()->Size();
        return {c.x - s.x / 2, c.y - s.y / 2, s.x, s.y};
    }
    static bool Encloses(const Rect& outer, Node& inner) {
        const Vec2 c = inner.WorldCenter(), s = inner.Size();
        return outer.x < c.x - s.x / 2 && outer.y < c.y - s.y / 2 && outer.Max().x > c.x + s.x / 2 &&
               outer.Max().y > c.y + s.y / 2;
    }
};

}  // namespace

TEST(FocusRing, FollowsTheFocusAndHidesWithoutOne) {
    RingWorld w;
    ASSERT_NE(w.Ring(), nullptr);
    EXPECT_FALSE(w.RingShown());

    w.h.PressAndRelease("Right");  // the first move lands on a button
    Node* first = w.h->CurrentFocus()->Selected();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(w.RingShown());
    EXPECT_TRUE(RingWorld::Encloses(w.RingRect(), *first));

    w.h->CurrentFocus()->SetSelected(w.h->Find("Right"));
    w.h.Step();
    EXPECT_TRUE(RingWorld::Encloses(w.RingRect(), *w.h->Find("Right")));
    EXPECT_FALSE(RingWorld::Encloses(w.RingRect(), *w.h->Find("Left")));

    w.h->Find("Right")->Hide();  // a closed panel takes its focus along
    w.h.Step();
    EXPECT_FALSE(w.RingShown());
    w.h->CurrentFocus()->SetSelected(nullptr);
    w.h.Step();
    EXPECT_FALSE(w.RingShown());
}

TEST(FocusRing, IsThickAndBreathesWhileTheGameIsPaused) {
    RingWorld w;
    w.h->CurrentFocus()->SetSelected(w.h->Find("Right"));
    w.h.PressAndRelease("Left");
    w.h->SetTimeScale(0);
    float thinnest = 1e9f, thickest = 0;
    for (int frame = 0; frame < 90; ++frame) {
        w.h.Step();
        const float band = w.Ring()->Child("BandLeft")->Size().x;
        thinnest = std::min(thinnest, band);
        thickest = std::max(thickest, band);
    }
    EXPECT_GE(thinnest, 5.0f);  // clearly visible at its thinnest
    EXPECT_GT(thickest - thinnest, 2.0f);
}

TEST(FocusRing, StaysOnTopAndLetsTapsThrough) {
    RingWorld w;
    w.h->CurrentFocus()->SetSelected(w.h->Find("Right"));
    w.h.PressAndRelease("Left");
    w.h->PersistentRoot().AddChild("LaterPanel");  // such as the ad panel, added after the ring
    w.h.Step();
    EXPECT_EQ(w.h->PersistentRoot().Children().back(), w.Ring());

    // The ring round "Left" reaches over the edge of "Right"; a tap there is Right's.
    Node* right = w.h->Find("Right");
    const Vec2 edgeOfRight = right->WorldCenter() - Vec2{right->Size().x / 2 - 2, 0};
    ASSERT_TRUE(w.RingRect().Contains(edgeOfRight));
    w.h.TapAt(edgeOfRight);
    EXPECT_EQ(w.rightClicks, 1);
    EXPECT_EQ(w.leftClicks, 0);
}

TEST(FocusRing, IsForKeysATapHidesItUntilTheNextKey) {
    RingWorld w;
    w.h->CurrentFocus()->SetSelected(w.h->Find("Left"));
    w.h.Step();
    EXPECT_FALSE(w.RingShown());  // no key yet: a focus set by a screen shows no ring
    w.h.PressAndRelease("Submit");
    EXPECT_TRUE(w.RingShown());
    ASSERT_TRUE(w.h.Tap(w.h->Find("Left")));  // the tapped button keeps the focus, but no ring
    EXPECT_EQ(w.h->CurrentFocus()->Selected(), w.h->Find("Left"));
    EXPECT_FALSE(w.RingShown());
    // The next key shows the ring where the focus is, before anything moves it.
    w.h.PressAndRelease("Right");
    EXPECT_TRUE(w.RingShown());
    EXPECT_TRUE(RingWorld::Encloses(w.RingRect(), *w.h->Find("Left")));
    w.h.PressAndRelease("Right");
    EXPECT_TRUE(RingWorld::Encloses(w.RingRect(), *w.h->Find("Right")));
}

TEST(FocusRing, ComesToRestAFewSecondsAfterTheLastKeyAndBreathesAgainWithTheNext) {
    RingWorld w;
    w.h.PressAndRelease("Right");
    ASSERT_TRUE(w.RingShown());
    EXPECT_EQ(w.h->SecondsUntilDue(), 0);  // breathing
    auto band = [&] { return w.Ring()->Child("BandLeft")->Size().x; };
    w.h.StepSeconds(5);
    ASSERT_TRUE(w.RingShown());
    const float atRest = band();
    EXPECT_NEAR(atRest, w.Ring()->Get<FocusRing>()->thickness, 1e-3f);
    EXPECT_TRUE(std::isinf(w.h->SecondsUntilDue()));  // the window may sleep
    w.h.StepSeconds(0.5);
    EXPECT_EQ(band(), atRest);

    w.h.PressAndRelease("Left");
    EXPECT_TRUE(w.Ring()->Get<FocusRing>()->Breathing());
    EXPECT_EQ(w.h->SecondsUntilDue(), 0);
}
