// Every scene a player can start, played at random by taps and keys and drawn
// off screen frame by frame: whenever a frame finds nothing to draw, the kept
// picture (built from the parts that changed, the rest taken from the frames
// before) is the picture a fresh renderer draws of the scene as it stands. A
// change that some game code made without saying so would leave an old word,
// colour or place on the screen here.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "app/SceneRegistry.h"
#include "platform/fakes/Harness.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/services/AssetResources.h"
#include "tests/RealAssets.h"
#include "tests/render/RenderFixture.h"

namespace nadi::test {
namespace {

struct EverySceneRedraw : ::testing::Test {
    static void SetUpTestSuite() { SDL_Init(0); }

    // Pixels that differ between the kept picture and a whole drawing.
    static int Differing(const SDL_Surface* a, const SDL_Surface* b, std::string& where) {
        int count = 0, minX = a->w, minY = a->h, maxX = -1, maxY = -1;
        for (int y = 0; y < a->h; ++y)
            for (int x = 0; x < a->w; ++x) {
                const Rgba p = PixelAt(a, x, y), q = PixelAt(b, x, y);
                if (p.r == q.r && p.g == q.g && p.b == q.b) continue;
                ++count;
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        where = std::to_string(minX) + "," + std::to_string(minY) + " to " + std::to_string(maxX) + "," +
                std::to_string(maxY);
        return count;
    }
};

TEST_F(EverySceneRedraw, WhatIsKeptOnScreenIsWhatTheSceneShowsThroughRandomPlay) {
    constexpr int kW = 640, kH = 360;  // a small window keeps the whole drawings quick
    for (const std::string& scene : PlayerScenes()) {
        SCOPED_TRACE(scene);
        Harness h(RealAssets(), 7);
        RegisterAllScenes(h.engine());
        auto renderer = SdlRenderer::CreateOffscreen(kW, kH, NADI_TEST_ASSETS);
        ASSERT_NE(renderer, nullptr);
        h->SetRenderer(renderer.get());
        h->LoadSceneNow(scene);
        std::mt19937 random(std::hash<std::string>{}(scene));
        const Vec2 size = h->ReferenceSize();
        const char* keys[] = {"Left", "Right", "Up", "Down", "Submit"};
        int compared = 0;
        for (int action = 0; action < 36; ++action) {
            if (random() % 4 == 0) {
                h.PressAndRelease(keys[random() % 5]);
            } else {
                h.TapAt({float(random() % 1000) / 1000 * size.x, float(random() % 1000) / 1000 * size.y});
            }
            h.StepFrames(int(random() % 20));
            if (action % 6 != 5) continue;
            // A frame with nothing to draw, within a few seconds of play
            // (a countdown changes every so often; between, the screen rests).
            bool rested = false;
            for (int frame = 0; frame < 240 && !rested; ++frame) {
                h.Step();
                rested = !renderer->LastFrameDrawn();
            }
            if (!rested) continue;
            auto whole = SdlRenderer::CreateOffscreen(kW, kH, NADI_TEST_ASSETS);
            whole->Render(h.engine());
            std::string where;
            EXPECT_EQ(Differing(renderer->Surface(), whole->Surface(), where), 0)
                << "after action " << action << " in " << h->ActiveSceneName() << ", between " << where;
            ++compared;
        }
        EXPECT_GT(compared, 0) << "the screen never rested";
        h->SetRenderer(nullptr);
    }
}

}  // namespace
}  // namespace nadi::test
