// The real find-the-picture level drawn off screen: while a tapped cell's
// animation moves the loop keeps the display's rate and every frame is drawn;
// the countdown alone lets it sleep until the bar or the number changes, and
// each of those frames comes in time, is drawn, and keeps the clock exact.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/SceneRegistry.h"
#include "kip/KipGameController.h"
#include "platform/fakes/Harness.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/services/AssetResources.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace nadi;

namespace {

struct Game1Frames : ::testing::Test {
    static void SetUpTestSuite() { SDL_Init(0); }
    static Services Assets() {
        Services s;
        s.resources = std::make_shared<AssetResources>(NADI_TEST_ASSETS);
        return s;
    }
    Harness h{Assets()};
    std::unique_ptr<SdlRenderer> renderer = SdlRenderer::CreateOffscreen(1280, 720, NADI_TEST_ASSETS);

    Game1Frames() {
        RegisterAllScenes(h.engine());
        h->LoadSceneNow("Nadi_Game1");
        h->SetRenderer(renderer.get());
        h.StepSeconds(1.5);  // past the cells' entrance
    }
    ~Game1Frames() override { h->SetRenderer(nullptr); }

    // What the player sees of the countdown: the number and the bar's length in pixels.
    std::string Countdown() {
        Node* timer = h->Find("TimerIcon");
        const Image* bar = timer->Child("Bar")->Get<Image>();
        return timer->Child("Text")->Get<Text>()->text + "/" +
               std::to_string(std::lround(bar->FillAmount() * bar->GetNode().Size().x));
    }
    static std::string Pose(const Node& cell) {
        const RectTransform& r = cell.rect;
        return std::to_string(r.anchoredPosition.x) + "," + std::to_string(r.anchoredPosition.y) + "," +
               std::to_string(r.localScale.x) + "," + std::to_string(r.rotation);
    }
};

}  // namespace

TEST_F(Game1Frames, TheCountdownWakesTheLoopForEveryVisibleTickAndKeepsExactTime) {
    const KipGameController& game = *h->Find("GameController")->Get<KipGameController>();
    const float startLeft = game.TimeLeft();
    std::string shown = Countdown();
    int ticks = 0, steps = 0;
    double stepped = 0;
    // The window loop: a frame at the display's rate while one is due, else
    // a sleep until the engine's next due time, given whole to the next frame.
    while (stepped < 3.0) {
        const double due = h->SecondsUntilDue();
        const float dt = due > Harness::kFrame ? float(due) : Harness::kFrame;
        ASSERT_LT(due, 1.0) << "the clock must wake the loop";
        h.Step(dt);
        stepped += dt;
        ++steps;
        const std::string now = Countdown();
        if (now != shown) {
            ++ticks;
            EXPECT_TRUE(renderer->LastFrameDrawn()) << "at " << stepped << ": " << shown << " -> " << now;
        }
        shown = now;
    }
    EXPECT_GT(ticks, 6) << "the bar moves several pixels a second";
    EXPECT_LT(steps, 3 * 20) << "a third of the display's rate or less";
    EXPECT_NEAR(game.TimeLeft(), startLeft - stepped, 1e-3);
}

TEST_F(Game1Frames, ATappedCellsAnimationIsDrawnInEveryFrameItMoves) {
    Node* grid = h->Find("GridObject");
    ASSERT_NE(grid, nullptr);
    Node* cell = grid->ChildAt(0);
    ASSERT_TRUE(h.Tap(cell));
    Animation* anim = cell->Get<Animation>();
    ASSERT_TRUE(anim->IsPlaying());
    std::string pose = Pose(*cell);
    int moved = 0;
    for (int frame = 0; frame < 90 && anim->IsPlaying(); ++frame) {
        h.Step();
        if (anim->IsPlaying()) {
            EXPECT_EQ(h->SecondsUntilDue(), 0);
        }
        if (Pose(*cell) != pose) {
            ++moved;
            EXPECT_TRUE(renderer->LastFrameDrawn()) << "frame " << frame;
        }
        pose = Pose(*cell);
    }
    EXPECT_GT(moved, 5);
}
