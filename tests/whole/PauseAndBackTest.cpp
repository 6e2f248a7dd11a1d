// The four picture games in their real scenes, left alone or walked with the
// back key: a minimised window pauses the game, a second press of the back
// key on the pause screen resumes it, the cursor over the cells goes when a
// card covers them, and the back key on a start card leads back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SceneRegistry.h"
#include "platform/fakes/Harness.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/FocusRing.h"
#include "shell/TimedGameController.h"
#include "tests/RealAssets.h"

using namespace nadi;
using nadi::test::RealAssets;

namespace {

struct Game {
    Harness h{RealAssets()};
    explicit Game(const char* scene) {
        h.ads->fillInterstitials = false;
        RegisterAllScenes(h.engine());
        EXPECT_TRUE(h->LoadSceneNow(scene));
        h.Step();
        // The reveal game waits behind its start card.
        if (Node* start = h->Find("StartCanvas/Card/ButtonStart")) {
            EXPECT_TRUE(h.Tap(start));
        }
        h.StepSeconds(1);
        Node* node = h->FindWithTag("GameController");
        EXPECT_NE(node, nullptr);
        if (node) controller = node->Get<TimedGameController>();
    }
    // Kept: a paused game's node is hidden, and lookups find shown nodes only.
    Handle<TimedGameController> controller;
    TimedGameController& Controller() { return *controller.Get(); }
    bool Shown(const char* name) {
        Node* n = h->ResolvePath(name);
        return n && n->ActiveInHierarchy();
    }
};

const std::vector<const char*> kGames{"Nadi_Game1", "Nadi_Game2", "Nadi_Game3", "Nadi_Game4"};

}  // namespace

TEST(PauseAndBack, AMinimisedGamePausesAndItsClockStandsStill) {
    for (const char* scene : kGames) {
        SCOPED_TRACE(scene);
        Game g(scene);
        ASSERT_FALSE(g.Controller().IsGameOver());
        const float left = g.Controller().TimeLeft();
        g.h->SendToBackground(true);
        EXPECT_TRUE(g.Controller().IsPaused());
        EXPECT_TRUE(g.Shown("PauseCanvas"));
        g.h.StepSeconds(left + 2);  // longer than the whole clock
        g.h->SendToBackground(false);
        g.h.Step();
        EXPECT_FALSE(g.Controller().IsGameOver());
        EXPECT_EQ(g.Controller().TimeLeft(), left);
        EXPECT_TRUE(g.Shown("PauseCanvas")) << "back from the background, the child resumes when ready";
    }
}

TEST(PauseAndBack, BackgroundOnAnEndCardOrAStartCardChangesNothing) {
    Game over("Nadi_Game1");
    over.h.StepSeconds(over.Controller().TimeLeft() + 1);
    ASSERT_TRUE(over.Controller().IsGameOver());
    over.h->SendToBackground(true);
    EXPECT_FALSE(over.Controller().IsPaused());
    EXPECT_FALSE(over.Shown("PauseCanvas"));

    Harness h(RealAssets());
    RegisterAllScenes(h.engine());
    ASSERT_TRUE(h->LoadSceneNow("Nadi_Game4"));
    h.Step();
    h->SendToBackground(true);
    h.Step();
    EXPECT_TRUE(h->Find("StartCanvas"));
    EXPECT_FALSE(h->Find("PauseCanvas"));
}

TEST(PauseAndBack, TheBackKeyPausesAndASecondPressResumes) {
    for (const char* scene : kGames) {
        SCOPED_TRACE(scene);
        Game g(scene);
        g.h.PressAndRelease("Escape");
        ASSERT_TRUE(g.Controller().IsPaused());
        EXPECT_TRUE(g.Shown("PauseCanvas"));
        const float left = g.Controller().TimeLeft();
        g.h.StepSeconds(1);
        g.h.PressAndRelease("Escape");
        EXPECT_FALSE(g.Controller().IsPaused());
        EXPECT_FALSE(g.Shown("PauseCanvas"));
        EXPECT_EQ(g.h->TimeScale(), 1.0f);
        g.h.StepSeconds(0.5);
        EXPECT_LT(g.Controller().TimeLeft(), left) << "the clock runs again";
        g.h.PressAndRelease("PadEast");  // the gamepad's back button pauses as well
        EXPECT_TRUE(g.Controller().IsPaused());
    }
}

// One marker of the keys, the platform's ring, and it goes with them: onto
// the pause card, back into the game, onto the end card. No game draws a
// cursor of its own inside it.
TEST(PauseAndBack, TheRingFollowsTheKeysOntoEachCardAndBack) {
    for (const char* scene : kGames) {
        SCOPED_TRACE(scene);
        Game g(scene);
        FocusRing& ring = FocusRing::Ensure(g.h.engine());
        auto ringUnder = [&](const char* screen) {
            Node* target = ring.Target();
            Node* card = g.h->ResolvePath(screen);
            return target && card && target->IsDescendantOf(card);
        };
        g.h.PressAndRelease("Right");
        EXPECT_EQ(g.h->ResolvePath("Cursor"), nullptr);
        ASSERT_NE(ring.Target(), nullptr);
        g.h.PressAndRelease("Escape");
        EXPECT_TRUE(ringUnder("PauseCanvas")) << "on the pause screen";
        g.h.PressAndRelease("Escape");
        g.h.PressAndRelease("Left");
        ASSERT_NE(ring.Target(), nullptr);
        EXPECT_FALSE(ringUnder("PauseCanvas")) << "back in the game";
        g.h.StepSeconds(g.Controller().TimeLeft() + 5);  // the time runs out, and the card is up
        ASSERT_TRUE(g.Controller().IsGameOver());
        g.h.PressAndRelease("Right");
        EXPECT_TRUE(ringUnder("GameOverCanvas")) << "on the end card";
    }
}

// A game's first card (the reveal game's start card, the quiz's start card
// and its wheel) is left with the back key, as with its 主選單.
TEST(PauseAndBack, OnAGamesStartCardTheBackKeyLeadsBack) {
    struct Case {
        const char* scene;
        const char* back;
    };
    for (const Case& c : {Case{"Nadi_Game4", "Nadi_StartMenu"}, Case{"Nadi_Vek", "VekStartMenu"},
                          Case{"VekStartMenu", "KipMenu"}, Case{"Nadi_Quiz", "Nadi_StartMenu"},
                          Case{"Nadi_QuizWheel", "Nadi_StartMenu"}}) {
        SCOPED_TRACE(c.scene);
        Harness h(RealAssets());
        RegisterAllScenes(h.engine());
        ASSERT_TRUE(h->LoadSceneNow(c.scene));
        h.StepSeconds(0.5);
        h.PressAndRelease("Escape");
        h.StepSeconds(0.6);
        EXPECT_EQ(h->ActiveSceneName(), c.back);
    }
}
