// A screen that waits for the child (a menu, a pause screen, an end card, a
// start card) lets the window sleep from its first second: nothing on it
// moves with time until someone touches a key, the mouse or the screen. The
// focus ring comes only with the keys, and it too comes to rest.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/SceneRegistry.h"
#include "platform/core/Component.h"
#include "platform/fakes/Harness.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/FocusRing.h"
#include "shell/TimedGameController.h"
#include "tests/RealAssets.h"

using namespace nadi;
using nadi::test::RealAssets;

namespace {

// What still asks for frames, to say in a failure what keeps the window awake.
void CollectAwake(const Node& node, std::string& out) {
    if (!node.ActiveInHierarchy()) return;
    for (const auto& c : node.Components())
        if (c->IsActiveAndEnabled() && c->IsStarted() && c->WantsFrames())
            out += " " + node.name + ":" + c->TypeName();
    for (const Node* child : node.Children()) CollectAwake(*child, out);
}

std::string Awake(Harness& h) {
    std::string out;
    CollectAwake(h->SceneRoot(), out);
    CollectAwake(h->PersistentRoot(), out);
    return out;
}

TimedGameController* Game(Harness& h) {
    Node* n = h->FindWithTag("GameController");
    return n ? n->Get<TimedGameController>() : nullptr;
}

struct WaitingScreen {
    const char* name;
    const char* scene;
    // Brings the scene to the screen that waits, without keys or taps.
    std::function<void(Harness&)> reach;
};

bool RingShown(Harness& h) {
    Node* ring = h->PersistentRoot().Child(FocusRing::kNodeName);
    return ring && ring->Child("BandTop")->ActiveInHierarchy();
}

}  // namespace

TEST(Rest, AWaitingScreenRequestsNoFramesAfterItsFirstSecond) {
    const std::vector<WaitingScreen> screens{
        {"level menu", "Nadi_StartMenu", nullptr},
        {"games hub", "KipMenu", nullptr},
        // Its buttons rise into place one after another first.
        {"puzzle's main page", "Nadi_Puzzle", [](Harness& h) { h.StepSeconds(1); }},
        {"reveal game's menu", "VekStartMenu", nullptr},
        {"reveal game's start card", "Nadi_Game4", nullptr},
        {"pause screen", "Nadi_Game1", [](Harness& h) { Game(h)->Pause(true); }},
        {"game-over card", "Nadi_Game1", [](Harness& h) { h.StepSeconds(Game(h)->TimeLeft() + 1); }},
        {"victory card", "Nadi_Game1",
         [](Harness& h) {
             TimedGameController* game = Game(h);
             game->StartRoutine(game->Victory(0.5f));
             h.StepSeconds(0.6);
         }},
        {"pair game's end card", "Nadi_Game3", [](Harness& h) { h.StepSeconds(Game(h)->TimeLeft() + 2); }},
    };
    for (const WaitingScreen& s : screens) {
        SCOPED_TRACE(s.name);
        Harness h(RealAssets());
        h.ads->fillInterstitials = false;
        RegisterAllScenes(h.engine());
        ASSERT_TRUE(h->LoadSceneNow(s.scene));
        h.Step();
        if (s.reach) s.reach(h);
        h.StepSeconds(1);
        EXPECT_TRUE(std::isinf(h->SecondsUntilDue())) << "awake:" << Awake(h);
        EXPECT_FALSE(RingShown(h));
    }
}

TEST(Rest, TheRingComesWithAnArrowKeyNotWithTheMouseAndThenRests) {
    Harness h(RealAssets());
    RegisterAllScenes(h.engine());
    ASSERT_TRUE(h->LoadSceneNow("Nadi_StartMenu"));
    h.StepSeconds(1);
    h.TapAt({640, 700});  // a click on the title: the mouse never brings the ring
    h.StepSeconds(1);
    EXPECT_FALSE(RingShown(h));
    EXPECT_TRUE(std::isinf(h->SecondsUntilDue()));

    h.PressAndRelease("Down");
    EXPECT_TRUE(RingShown(h));
    EXPECT_EQ(h->SecondsUntilDue(), 0);  // it breathes for a while
    h.StepSeconds(6);
    EXPECT_TRUE(RingShown(h));
    EXPECT_TRUE(std::isinf(h->SecondsUntilDue())) << "awake:" << Awake(h);
}
