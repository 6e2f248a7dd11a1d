// The window path, on SDL's dummy video driver (no display here): the same
// drawing, the mapping of window coordinates back into the scene, and
// screenshots of a window.
#include <SDL_image.h>

#include <filesystem>

#include "tests/render/RenderFixture.h"

namespace nadi::test {
namespace {

TEST(RenderWindow, WindowDrawsMapsPointsAndSavesItsFrame) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    Harness h(AssetServices());
    h->LoadFixture("Window", [](Node& root) { ColourBox(root, "Red", {0, 0, 640, 720}, Color(1, 0, 0)); });
    {
        auto r = SdlRenderer::CreateWindowed({"nadi", 640, 480, false}, NADI_TEST_ASSETS);
        ASSERT_NE(r, nullptr);
        ASSERT_NE(r->Window(), nullptr);
        EXPECT_EQ(r->Surface(), nullptr);
        h->SetRenderer(r.get());
        h.Step();  // the engine draws in its render phase

        // 640×480 holds the 16:9 scene as 640×360 with 60-pixel bars.
        EXPECT_NEAR(r->CurrentLetterbox().offsetY, 60, 0.5);
        const Vec2 centre = r->WindowToScene({320, 240});
        EXPECT_NEAR(centre.x, 640, 0.5);
        EXPECT_NEAR(centre.y, 360, 0.5);
        const Vec2 corner = r->WindowToScene({0, 60});
        EXPECT_NEAR(corner.x, 0, 0.5);
        EXPECT_NEAR(corner.y, 720, 0.5);

        const std::string path = (std::filesystem::temp_directory_path() / "nadi_render_window.png").string();
        ASSERT_TRUE(r->SavePng(path));
        SDL_Surface* back = IMG_Load(path.c_str());
        ASSERT_NE(back, nullptr);
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_RGBA32, 0);
        EXPECT_EQ(rgba->w, 640);
        EXPECT_TRUE(IsRed(PixelAt(rgba, 100, 240)));
        EXPECT_TRUE(IsBackground(PixelAt(rgba, 500, 240)));
        EXPECT_FALSE(IsBackground(PixelAt(rgba, 100, 20)));  // a bar
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(back);

        r->SetFullscreen(true);
        r->SetFullscreen(false);
        h->SetRenderer(nullptr);
    }
    EXPECT_FALSE(SDL_WasInit(SDL_INIT_VIDEO));  // the renderer started video, so it stops it again
}

}  // namespace
}  // namespace nadi::test
