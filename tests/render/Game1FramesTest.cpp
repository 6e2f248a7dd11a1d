// The real find-the-picture level drawn off screen: while it plays, the loop
// is never let to sleep, and every frame in which the countdown, the bar or a
// tapped cell's animation changed is drawn — the display's rate is kept
// wherever something moves.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/SceneRegistry.h"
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

TEST_F(Game1Frames, TheCountdownKeepsTheDisplayRateAndEveryVisibleTickIsDrawn) {
    std::string shown = Countdown();
    int ticks = 0;
    for (int frame = 0; frame < 180; ++frame) {
        h.Step();
        EXPECT_EQ(h->SecondsUntilDue(), 0) << "frame " << frame;
        const std::string now = Countdown();
        if (now != shown) {
            ++ticks;
            EXPECT_TRUE(renderer->LastFrameDrawn()) << "frame " << frame << ": " << shown << " -> " << now;
        }
        shown = now;
    }
    EXPECT_GT(ticks, 10) << "the bar moves several pixels a second";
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
        EXPECT_EQ(h->SecondsUntilDue(), 0);
        if (Pose(*cell) != pose) {
            ++moved;
            EXPECT_TRUE(renderer->LastFrameDrawn()) << "frame " << frame;
        }
        pose = Pose(*cell);
    }
    EXPECT_GT(moved, 5);
}
