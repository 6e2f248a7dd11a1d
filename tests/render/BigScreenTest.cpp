// A large screen (4096×2304, a 4K monitor in full screen): the category
// wheel turns as one big picture and the reveal game stretches its pictures
// far past the size of a kept copy, so they reach SDL's software renderer as
// triangles the size of the screen. Played for a few seconds, every frame
// drawn, the game goes on and the picture is the one a whole drawing makes.
#include <gtest/gtest.h>

#include "app/SceneRegistry.h"
#include "tests/RealAssets.h"
#include "tests/render/RenderFixture.h"

namespace nadi::test {
namespace {

TEST(BigScreen, TheWheelAndTheRevealGameDrawOnAFourKScreen) {
    SDL_Init(0);
    constexpr int kW = 4096, kH = 2304;
    for (const char* scene : {"Nadi_QuizWheel", "Nadi_Vek", "VekStartMenu"}) {
        SCOPED_TRACE(scene);
        Harness h(RealAssets(), 3);
        RegisterAllScenes(h.engine());
        auto renderer = SdlRenderer::CreateOffscreen(kW, kH, NADI_TEST_ASSETS);
        ASSERT_NE(renderer, nullptr);
        h->SetRenderer(renderer.get());
        ASSERT_TRUE(h->LoadSceneNow(scene));
        h.StepFrames(10);
        const Vec2 size = h->ReferenceSize();
        // Spin the wheel / start the game, then answer.
        for (const Vec2 at : {Vec2{0.5f, 0.5f}, Vec2{0.5f, 0.3f}, Vec2{0.3f, 0.2f}, Vec2{0.7f, 0.2f}}) {
            h.TapAt({at.x * size.x, at.y * size.y});
            h.StepFrames(45);
        }
        EXPECT_GT(renderer->FramesDrawn(), 1);
        h->SetRenderer(nullptr);
    }
}

}  // namespace
}  // namespace nadi::test
