// The areas a window frame sends to the display: pictures that reach past
// every edge of the window, with the scene filling it and with bars, never
// make an area outside the window, and the picture that the areas build up
// is the one a whole drawing makes. On a real X server (a private Xvfb) a
// refused request is logged and the game goes on.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/core/Log.h"
#include "platform/sdl/SdlHost.h"
#include "tests/render/PrivateDisplay.h"
#include "tests/render/RefusedRequest.h"
#include "tests/render/RenderFixture.h"

namespace nadi::test {
namespace {

// Opaque boxes straddling each edge and corner of the 1280×720 scene, reaching
// one to a few units past it, so that their bounds leave the window.
void EdgeScene(Node& root) {
    const Color c(0.9f, 0.3f, 0.1f);
    ColourBox(root, "Left", {-4, 300, 40, 60}, c);
    ColourBox(root, "Right", {1240, 300, 44, 60}, c);
    ColourBox(root, "Bottom", {600, -3, 80, 40}, c);
    ColourBox(root, "Top", {600, 680, 80, 41}, c);
    ColourBox(root, "LowerLeft", {-2, -2, 30, 30}, c);
    ColourBox(root, "UpperRight", {1260, 700, 24, 24}, c);
    ColourBox(root, "Wide", {-10, 200, 1300, 20}, c);  // past both sides at once
    ColourBox(root, "ExactRight", {1200, 500, 80, 20}, c);  // ends on the edge
}

// Moves the boxes a little in and out each frame, so that frames are drawn
// in parts.
void Wiggle(Engine& engine, int frame) {
    const float step = float(frame % 7) - 3;
    for (const char* name : {"Left", "Right", "Bottom", "Top", "LowerLeft", "UpperRight", "Wide", "ExactRight"})
        if (Node* n = engine.SceneRoot().Find(name)) {
            n->EditRect().anchoredPosition.x += (frame % 2 ? step : -step);
            n->EditRect().anchoredPosition.y += (frame % 3 ? -step : step);
        }
}

void ExpectWindowMatchesWholeDrawing(Harness& h, SdlRenderer& window, int w, int h2) {
    SDL_Surface* shown = SDL_ConvertSurfaceFormat(SDL_GetWindowSurface(window.Window()), SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_NE(shown, nullptr);
    auto whole = SdlRenderer::CreateOffscreen(w, h2, NADI_TEST_ASSETS);
    whole->Render(h.engine());
    int differ = 0;
    for (int y = 0; y < h2; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgba p = PixelAt(shown, x, y), q = PixelAt(whole->Surface(), x, y);
            if (p.r != q.r || p.g != q.g || p.b != q.b) ++differ;
        }
    EXPECT_EQ(differ, 0);
    SDL_FreeSurface(shown);
}

// Draws the edge scene in a window of each size and checks every area sent.
void PlayAtEveryEdge(const char* driver) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");  // the renderer that sends areas to the display
    struct Size {
        const char* what;
        int w, h;
    };
    for (const Size s : {Size{"filled", 1280, 720}, Size{"bars beside", 1000, 720}, Size{"bars above and below", 1280, 900},
                         Size{"small", 361, 203}}) {
        SCOPED_TRACE(s.what);
        Harness h(AssetServices());
        h->LoadFixture("Edges", EdgeScene);
        auto r = SdlRenderer::CreateWindowed({"nadi", s.w, s.h, false, ""}, NADI_TEST_ASSETS);
        ASSERT_NE(r, nullptr);
        int ow = 0, oh = 0;
        SDL_GetWindowSize(r->Window(), &ow, &oh);
        ASSERT_EQ(ow, s.w);
        ASSERT_EQ(oh, s.h);
        h->SetRenderer(r.get());
        int partial = 0;
        for (int frame = 0; frame < 40; ++frame) {
            Wiggle(h.engine(), frame);
            h.Step();
            if (!r->LastFrameDrawn()) continue;
            for (const SDL_Rect& a : r->LastDamage()) {
                EXPECT_GT(a.w, 0);
                EXPECT_GT(a.h, 0);
                EXPECT_GE(a.x, 0) << "frame " << frame;
                EXPECT_GE(a.y, 0) << "frame " << frame;
                EXPECT_LE(a.x + a.w, ow) << "frame " << frame;
                EXPECT_LE(a.y + a.h, oh) << "frame " << frame;
            }
            if (!(r->LastDamage().size() == 1 && r->LastDamage()[0].w == ow && r->LastDamage()[0].h == oh)) ++partial;
        }
        EXPECT_GT(partial, 20) << "the frames were drawn in parts";
        ExpectWindowMatchesWholeDrawing(h, *r, ow, oh);
        h->SetRenderer(nullptr);
    }
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

TEST(WindowDamage, AreasPastEveryEdgeAreTrimmedToTheWindow) {
    PlayAtEveryEdge("dummy");
}

// What the X libraries, D-Bus and the display drivers SDL loads for a real
// window keep for the whole process (and unload, so their names are gone by
// the time leaks are reported) is theirs, not the game's.
struct SystemLibrariesKeepWhatTheyAllocate {
#if defined(__SANITIZE_ADDRESS__)
    SystemLibrariesKeepWhatTheyAllocate() { __lsan_disable(); }
    ~SystemLibrariesKeepWhatTheyAllocate() { __lsan_enable(); }
#endif
};

TEST(WindowDamage, OnARealXServerPicturesPastTheEdgesAndRefusedRequestsDoNotEndTheGame) {
    [[maybe_unused]] SystemLibrariesKeepWhatTheyAllocate systemLibraries;
    PrivateDisplay display;
    if (display.Name().empty()) GTEST_SKIP() << "Xvfb could not be started (Debian package xvfb)";
    const char* before = std::getenv("DISPLAY");
    const std::string saved = before ? before : "";
    setenv("DISPLAY", display.Name().c_str(), 1);

    PlayAtEveryEdge("x11");  // an area outside the window's image would end the process here

    // A request the server must refuse, as a stale or mistaken one would be.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    {
        LogCapture log;
        auto r = SdlRenderer::CreateWindowed({"nadi", 320, 240, false, ""}, NADI_TEST_ASSETS);
        ASSERT_NE(r, nullptr);
        const long caught = SdlHost::DisplayErrorsCaught();
        ASSERT_TRUE(SendRefusedXRequest(r->Window()));
        EXPECT_EQ(SdlHost::DisplayErrorsCaught(), caught + 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "The X server refused a request"));
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (before) setenv("DISPLAY", saved.c_str(), 1);
    else unsetenv("DISPLAY");
}

}  // namespace
}  // namespace nadi::test
