/*
 * Feeds key, pad, mouse and tap events to a test engine and checks what input queries, buttons,
 * focus, layout and rectangles make of them. Press, Release and the pointer calls only queue an
 * event; a Step turns it into the state of one frame, so the number of steps between calls is part
 * of what is tested. Helpers such as Tap and PressAndRelease do their own stepping. World
 * coordinates start at the lower left of a 1280x720 screen, and most scenes place their buttons
 * relative to its centre.
 */
#include <gtest/gtest.h>

#include "platform/fakes/Harness.h"
#include "platform/services/InputState.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"

using namespace nadi;

namespace {
// Makes a 100x60 button whose centre lies at pos from the parent's centre. The listener keeps the
// bare clicks pointer, so the counter must stay alive for as long as the button can be clicked.
Node* AddButton(Node& parent, const std::string& name, Vec2 pos, int* clicks) {
    Node* n = parent.AddChild(name);
    n->EditRect().Place({0.5f, 0.5f}, pos, {100, 60});
    n->AddComponent<Image>();
    n->AddComponent<Button>()->AddListener([clicks] { ++*clicks; });
    return n;
}
}  // namespace

TEST(Input, WentDownAndUpAreTrueForExactlyOneFrame) {
    Harness h;
    h->LoadFixture("S", [](Node&) {});
    h.Press("Submit");
    h.Step();
    EXPECT_TRUE(h->Input().GetButtonDown("Submit"));
    EXPECT_TRUE(h->Input().GetButton("Submit"));
    // No new event arrives here: the down edge is gone after one frame, while the held state lasts
    // until the release.
    h.Step();
    EXPECT_FALSE(h->Input().GetButtonDown("Submit"));
    EXPECT_TRUE(h->Input().GetButton("Submit"));
    h.Release("Submit");
    h.Step();
    EXPECT_TRUE(h->Input().GetButtonUp("Submit"));
    h.Step();
    EXPECT_FALSE(h->Input().GetButtonUp("Submit"));
    // Escape and the gamepad's east button are both "Cancel" and the back key.
    h.Press("Escape");
    h.Step();
    EXPECT_TRUE(h->Input().GetButtonDown("Cancel"));
    EXPECT_TRUE(h->Input().BackKeyDown());
    h.Release("Escape");
    // One key goes up and the other down within the same frame. The release of Escape must not
    // hide the fresh press, so "Cancel" and the back key read as down again.
    h.Press("PadEast");
    h.Step();
    EXPECT_TRUE(h->Input().GetKeyUp(Key::Escape));
    EXPECT_TRUE(h->Input().BackKeyDown());
    EXPECT_TRUE(h->Input().GetButtonDown("Cancel"));
    h.Release("PadEast");
    h.Step();
    EXPECT_TRUE(h->Input().BackKeyUp());
    h.Press("Left");
    h.Step();
    EXPECT_EQ(h->Input().GetAxis("Horizontal"), -1.0f);
}

TEST(Input, AKeyPressedBeforeASceneLoadCountsInTheNewSceneOnlyAfterAFreshPress) {
    // The three moments at which a press can meet a load: seen as held for several frames, seen
    // for one frame with its release still waiting, or not yet seen by any frame.
    enum class When { HeldForFrames, TappedInTheLoadingFrame, QueuedBeforeTheLoad };
    for (When when : {When::HeldForFrames, When::TappedInTheLoadingFrame, When::QueuedBeforeTheLoad}) {
        SCOPED_TRACE(int(when));
        Harness h;
        h->LoadFixture("Old", [](Node&) {});
        if (when == When::HeldForFrames) {
            h.Press("Escape");
            h.StepFrames(3);
        } else if (when == When::TappedInTheLoadingFrame) {
            h.Press("Escape");
            h.Release("Escape");
            h.Step();  // held for this frame, the release kept for the next
        } else {
            h.Press("Escape");
        }
        h->LoadFixture("New", [](Node&) {});
        h.Step();
        const InputState& in = h->Input();
        EXPECT_FALSE(in.GetKey(Key::Escape));
        EXPECT_FALSE(in.BackKeyDown());
        // In the tapped case the release is already in the queue; the other two still hold the key
        // and have to let go here.
        if (when != When::TappedInTheLoadingFrame) h.Release("Escape");
        h.Step();
        // The new scene never saw the press, so its release must not count either. Otherwise a
        // scene that goes back when the key comes up would close as soon as it opened.
        EXPECT_FALSE(in.BackKeyUp());
        EXPECT_FALSE(in.GetButtonUp("Cancel"));
        // One more frame catches an up edge that arrives late.
        h.Step();
        EXPECT_FALSE(in.BackKeyUp());

        h.PressAndRelease("Escape");  // a fresh press counts again
        EXPECT_TRUE(in.BackKeyUp());
    }
}

TEST(Input, AKeyStillHeldAfterASceneLoadReadsUpUntilPressedAgain) {
    Harness h;
    h->LoadFixture("Old", [](Node&) {});
    h.Press("Left");
    h.Step();
    EXPECT_EQ(h->Input().GetAxis("Horizontal"), -1.0f);
    h->LoadFixture("New", [](Node&) {});
    // The key is physically down all this time, yet the axis stays at 0 over both frames, not just
    // in the first one after the load.
    h.StepFrames(2);
    EXPECT_EQ(h->Input().GetAxis("Horizontal"), 0.0f);  // no walking on in the new scene
    // Only a release followed by a new press brings the key back to life in this scene.
    h.Release("Left");
    h.Step();
    h.Press("Left");
    h.Step();
    EXPECT_TRUE(h->Input().GetKeyDown(Key::Left));
    EXPECT_EQ(h->Input().GetAxis("Horizontal"), -1.0f);
}

TEST(Ui, TapsGoToTheTopmostButtonAndClickOnReleaseOverIt) {
    Harness h;
    int below = 0, above = 0;
    h->LoadFixture("S", [&](Node& root) {
        AddButton(root, "Below", {0, 0}, &below);
        AddButton(root, "Above", {0, 0}, &above);  // later sibling, drawn on top
    });
    // Both buttons have the same centre, so a tap aimed at Below lands on Above. The true result
    // therefore does not tell which button was clicked.
    EXPECT_TRUE(h.Tap(h->Find("Below")));
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    // Down on the button, up somewhere else: no click.
    const Vec2 c = h->Find("Above")->WorldCenter();
    h.PointerDown(c);
    h.Step();
    // The button reaches only 50 to each side of its centre, so 300 to the right is well clear of
    // it.
    h.PointerUp(c + Vec2{300, 0});
    h.Step();
    EXPECT_EQ(above, 1);
}

TEST(Ui, AListenerIsToldWhichButtonWasClickedAlsoOnACopy) {
    Harness h;
    std::vector<std::string> clicked;
    h->LoadFixture("S", [&](Node& root) {
        Node* original = root.AddChild("Original");
        original->EditRect().Place({0.5f, 0.5f}, {-200, 0}, {100, 60});
        original->AddComponent<Image>();
        original->AddComponent<Button>()->AddListener([&](Button& sender) { clicked.push_back(sender.GetNode().name); });
        // The copy is made after the listener was added and takes it along. The listener has to
        // rely on the sender it is handed, since anything it captured would be the same for both
        // buttons.
        root.GetEngine()->Instantiate(*original, &root)->name = "Copy";
        root.Child("Copy")->EditRect().anchoredPosition = {200, 0};
    });
    h.Tap(h->Find("Copy"));
    h.Tap(h->Find("Original"));
    EXPECT_EQ(clicked, (std::vector<std::string>{"Copy", "Original"}));
}

TEST(Ui, ClickRulesInteractableEnabledAndFadeGroups) {
    Harness h;
    int clicks = 0;
    h->LoadFixture("S", [&](Node& root) {
        Node* group = root.AddChild("Group");
        group->EditRect().Stretch();
        group->AddComponent<FadeGroup>();
        AddButton(*group, "B", {0, 0}, &clicks);
    });
    Node* b = h->Find("B");
    auto* button = b->Get<Button>();
    auto* group = h->Find("Group")->Get<FadeGroup>();
    struct Case {
        bool interactable, enabled, groupInteractable, groupBlocks;
        int expected;
    };
    // The first row allows everything and expects one click. Each further row turns off exactly
    // one of the four conditions, which alone must be enough to stop the click.
    const Case cases[] = {
        {true, true, true, true, 1},  {false, true, true, true, 0}, {true, false, true, true, 0},
        {true, true, false, true, 0}, {true, true, true, false, 0},
    };
    for (const Case& k : cases) {
        clicks = 0;
        button->interactable = k.interactable;
        button->SetEnabled(k.enabled);
        group->interactable = k.groupInteractable;
        group->blocksRaycasts = k.groupBlocks;
        h.Tap(b);
        EXPECT_EQ(clicks, k.expected) << k.interactable << k.enabled << k.groupInteractable << k.groupBlocks;
    }
}

TEST(Ui, AGroupLocksOnlyTheControlsUnderItIncludingOnesAddedLater) {
    Harness h;
    int clicks = 0;
    h->LoadFixture("S", [&](Node& root) {
        Node* other = root.AddChild("Other");
        // This locked group is a sibling of Mine and not an ancestor of the button, so it must
        // have no say over it.
        other->AddComponent<FadeGroup>()->interactable = false;
        Node* mine = root.AddChild("Mine");
        mine->EditRect().Stretch();
        AddButton(*mine, "B", {0, 0}, &clicks);
    });
    Node* b = h->Find("B");
    h.Tap(b);
    EXPECT_EQ(clicks, 1) << "a locked group elsewhere does not lock it";
    // The group is added above a button that already exists and has been clicked, so a button may
    // not settle on its groups once and for all.
    auto* late = h->Find("Mine")->AddComponent<FadeGroup>();
    h.Tap(b);
    EXPECT_EQ(clicks, 2);
    late->interactable = false;  // no frame in between
    // Click is called directly, without a tap or a frame, and still has to respect the lock.
    b->Get<Button>()->Click();
    EXPECT_EQ(clicks, 2) << "locked at once";
    // Unlocking the unrelated group must not open the button while its own group is locked.
    h->Find("Other")->Get<FadeGroup>()->interactable = true;
    b->Get<Button>()->Click();
    EXPECT_EQ(clicks, 2);
    late->interactable = true;
    b->Get<Button>()->Click();
    EXPECT_EQ(clicks, 3);
}

TEST(Ui, FocusMovesToTheNearestButtonInThatDirectionAndSubmitClicks) {
    Harness h;
    int left = 0, right = 0, up = 0;
    h->LoadFixture("S", [&](Node& root) {
        AddButton(root, "Left", {-200, 0}, &left);
        AddButton(root, "Right", {200, 0}, &right);
        AddButton(root, "Up", {-200, 200}, &up);
        root.AddChild("EventSystem")->AddComponent<FocusManager>();
    });
    FocusManager* focus = h->CurrentFocus();
    ASSERT_NE(focus, nullptr);
    focus->SetSelected(h->Find("Left"));
    h.PressAndRelease("Right");  // the first key only shows the ring where the focus is
    EXPECT_EQ(focus->Selected(), h->Find("Left"));
    h.PressAndRelease("Right");
    EXPECT_EQ(focus->Selected(), h->Find("Right"));
    // Goes back to Left first, because Up stands straight above Left.
    h.PressAndRelease("Left");
    h.PressAndRelease("Up");
    EXPECT_EQ(focus->Selected(), h->Find("Up"));
    h.PressAndRelease("Submit");
    EXPECT_EQ(up, 1);
    EXPECT_EQ(left + right, 0);
    h.PressAndRelease("Up");  // nothing further up: stays
    EXPECT_EQ(focus->Selected(), h->Find("Up"));
}

TEST(Ui, GridPlacesCellsRowsFirstFromTheTopLeft) {
    Harness h;
    h->LoadFixture("S", [](Node& root) {
        Node* grid = root.AddChild("Grid");
        grid->EditRect().Place({0.5f, 0.5f}, {0, 0}, {400, 300});
        auto* g = grid->AddComponent<GridLayout>();
        g->cellSize = {100, 100};
        g->spacing = {10, 10};
        g->padding = {5, 5, 5, 5};
        g->constraint = GridLayout::Constraint::FixedColumnCount;
        g->constraintCount = 3;
        // Five cells in three columns fill one row and leave two cells for a second, hence the two
        // rows expected at the end.
        for (int i = 0; i < 5; ++i) grid->AddChild("Cell" + std::to_string(i));
    });
    h.Step();
    Node* grid = h->Find("Grid");
    // Grid rect in the world: centred on 1280x720, 400x300 -> lower-left (440, 210), top 510.
    auto center = [&](int i) { return grid->Child("Cell" + std::to_string(i))->WorldCenter(); };
    EXPECT_FLOAT_EQ(center(0).x, 440 + 5 + 50);
    EXPECT_FLOAT_EQ(center(0).y, 510 - 5 - 50);
    // Columns are 110 apart, the cell's 100 plus 10 of spacing. The third cell's centre is 440 + 5
    // + 220 + 50 = 715.
    EXPECT_FLOAT_EQ(center(2).x, 440 + 5 + 2 * 110 + 50);
    EXPECT_FLOAT_EQ(center(3).x, center(0).x);
    // Rows run downwards, so the second row's centre is one step of 110 below the first: 455 - 110
    // = 345.
    EXPECT_FLOAT_EQ(center(3).y, 510 - 5 - 110 - 50);
    EXPECT_EQ(grid->Get<GridLayout>()->Rows(), 2);
}

TEST(Ui, FillAmountsAreClampedAndRectsFollowAnchors) {
    Image img;
    const std::pair<float, float> fills[] = {{-1, 0}, {0.25f, 0.25f}, {1.5f, 1}};
    for (auto [in, out] : fills) {
        img.SetFillAmount(in);
        EXPECT_FLOAT_EQ(img.FillAmount(), out);
    }
    Harness h;
    h->LoadFixture("S", [](Node& root) {
        Node* p = root.AddChild("Panel");
        // The insets are left, bottom, right and top. That leaves 1280 - 10 - 30 = 1240 by 720 -
        // 20 - 40 = 660, with the centre at (630, 350).
        p->EditRect().Stretch(10, 20, 30, 40);
        Node* c = p->AddChild("Child");
        // Anchored to the panel's upper right corner at (1250, 680), so the offset puts the child
        // at (1200, 655).
        c->EditRect().Place({1, 1}, {-50, -25}, {100, 50});
        c->EditRect().rotation = 90;
    });
    Node* p = h->Find("Panel");
    EXPECT_EQ(p->Size(), (Vec2{1280 - 40, 720 - 60}));
    EXPECT_EQ(p->WorldCenter(), (Vec2{10 + 620, 20 + 330}));
    Node* c = h->Find("Child");
    EXPECT_NEAR(c->WorldPosition().x, 1280 - 30 - 50, 1e-3);
    EXPECT_NEAR(c->WorldPosition().y, 720 - 40 - 25, 1e-3);
    // Rotated a quarter turn: a point right of the pivot lands above it.
    const Vec2 right = c->LocalToWorld({10, 0});
    EXPECT_NEAR(right.x, c->WorldPosition().x, 1e-3);
    EXPECT_NEAR(right.y, c->WorldPosition().y + 10, 1e-3);
    // The 100 long side now stands upright: 45 above the centre is within its half of 50, but 45
    // to the side is beyond the other half of 25.
    EXPECT_TRUE(c->ContainsWorldPoint(c->WorldPosition() + Vec2{0, 45}));
    EXPECT_FALSE(c->ContainsWorldPoint(c->WorldPosition() + Vec2{45, 0}));
}

TEST(Input, AQuickTapBetweenTwoFramesStillSteers) {
    Harness h;
    h->LoadFixture("S", [](Node&) {});
    h.Press("Right");
    h.Release("Right");
    // Press and release are both waiting. This frame takes only the press and keeps the release
    // for the next one, so the key is down for one full frame.
    h.Step();
    EXPECT_TRUE(h->Input().GetKeyDown(Key::Right));
    EXPECT_EQ(h->Input().GetAxis("Horizontal"), 1.0f);
    h.Step();
    EXPECT_TRUE(h->Input().GetKeyUp(Key::Right));
    EXPECT_EQ(h->Input().GetAxis("Horizontal"), 0.0f);
}

TEST(Ui, APressOnNothingTakesTheFocusAwayAndAPressedButtonTakesIt) {
    Harness h;
    int clicks = 0;
    h->LoadFixture("S", [&](Node& root) {
        AddButton(root, "A", {-200, 0}, &clicks);
        AddButton(root, "B", {200, 0}, &clicks);
        root.AddChild("EventSystem")->AddComponent<FocusManager>();
    });
    FocusManager* focus = h->CurrentFocus();
    focus->SetSelected(h->Find("A"));
    // The buttons cover heights 330 to 390 only, so this point hits neither of them.
    h.TapAt({640, 650});  // empty space
    EXPECT_EQ(focus->Selected(), nullptr);
    h.Tap(h->Find("B"));
    EXPECT_EQ(focus->Selected(), h->Find("B"));
}

TEST(Ui, TheMouseOverAButtonHighlightsIt) {
    Harness h;
    int clicks = 0;
    h->LoadFixture("S", [&](Node& root) { AddButton(root, "B", {0, 0}, &clicks); });
    h.Step();
    Node* b = h->Find("B");
    // Kept to check below that the tint returns to exactly this value once the mouse has left.
    const Color normal = b->Get<Image>()->stateTint;
    h->Input().MouseMove(b->WorldCenter(), {1, 1});
    // A single frame is enough for the tint to reach the full highlight colour.
    h.Step();
    EXPECT_TRUE(b->Get<Button>()->IsHovered());
    EXPECT_EQ(b->Get<Image>()->stateTint, b->Get<Button>()->colors.highlighted);
    h->Input().MouseMove({5, 5}, {-1, -1});
    h.Step();
    EXPECT_FALSE(b->Get<Button>()->IsHovered());
    EXPECT_EQ(b->Get<Image>()->stateTint, normal);
}
