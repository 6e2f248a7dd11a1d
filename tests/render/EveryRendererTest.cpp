// Every scene a player can start, in a real window on a virtual X server,
// drawn by each of the renderers SDL may give the window: the program's own
// choice on this machine (SDL's software renderer straight into the window),
// OpenGL (what a computer with a graphics card gets, and what the browser's
// WebGL is like) and SDL's software renderer as SDL itself sets it up. Each
// is played for a few seconds by taps and keys, frame by frame, with the
// window's events read as the frame loop reads them; the window must go on
// drawing the changes, and what the X server shows must be what a whole
// drawing of the scene as it stands is.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "app/SceneRegistry.h"
#include "platform/core/Clock.h"
#include "platform/sdl/SdlFrameLoop.h"
#include "platform/sdl/SdlInput.h"
#include "tests/RealAssets.h"
#include "tests/render/PrivateDisplay.h"
#include "tests/render/RenderFixture.h"
#include "tests/render/XWindowPixels.h"

namespace nadi::test {
namespace {

struct Path {
    const char* what;
    const char* renderDriver;  // null: the program's own choice
    double differing;          // the share of pixels that may differ from a whole drawing
};

// The software renderers draw what an off-screen drawing draws, pixel for
// pixel. OpenGL's filtering of the turned toys in the find and intruder
// games differs in up to 2.1 % of the pixels (measured); the fault this
// guards against made 76 to 83 % differ.
constexpr Path kPaths[] = {
    {"the program's choice", nullptr, 0.001},
    {"OpenGL", "opengl", 0.04},
    {"SDL's software renderer", "software", 0.001},
};

// Pixels whose colour is found nowhere near them in the other picture.
// OpenGL blends neighbouring texels of a scaled or turned picture where the
// software renderer picks one: the same picture, with its edges and fine
// detail a pixel over or softer. A screen of other things (a panel that
// should be hidden, a frame left standing) differs in most of its pixels.
bool Near(Rgba p, Rgba q) { return std::abs(p.r - q.r) <= 40 && std::abs(p.g - q.g) <= 40 && std::abs(p.b - q.b) <= 40; }

int Differing(const SDL_Surface* a, const SDL_Surface* b) {
    int count = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const Rgba p = PixelAt(a, x, y);
            bool found = false;
            for (int dy = -1; dy <= 1 && !found; ++dy)
                for (int dx = -1; dx <= 1 && !found; ++dx) found = Near(p, PixelAt(b, x + dx, y + dy));
            if (!found) ++count;
        }
    return count;
}

struct SystemLibrariesKeepWhatTheyAllocate {
#if defined(__SANITIZE_ADDRESS__)
    SystemLibrariesKeepWhatTheyAllocate() { __lsan_disable(); }
    ~SystemLibrariesKeepWhatTheyAllocate() { __lsan_enable(); }
#endif
};

class EveryRenderer : public ::testing::Test {
protected:
    void SetUp() override {
        if (display.Name().empty()) GTEST_SKIP() << "Xvfb could not be started (Debian package xvfb)";
        const char* before = std::getenv("DISPLAY");
        had = before != nullptr;
        if (had) saved = before;
        setenv("DISPLAY", display.Name().c_str(), 1);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    void TearDown() override {
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (had) setenv("DISPLAY", saved.c_str(), 1);
        else unsetenv("DISPLAY");
    }

    // A window of the path's renderer, made as the program makes it: the
    // window first, then the game and its first scene; the window's events
    // are read before every frame, as the frame loop reads them.
    struct Played {
        std::unique_ptr<SdlRenderer> r;
        std::unique_ptr<Harness> h;
        std::unique_ptr<SdlInput> input;
        std::unique_ptr<SdlFrameLoop> loop;
        void Frames(int n) {
            for (int i = 0; i < n; ++i) {
                loop->PollEvents();
                h->Step();
            }
        }
        ~Played() {
            if (h) (*h)->SetRenderer(nullptr);
        }
    };
    static std::unique_ptr<Played> Open(const Path& path, const std::string& scene) {
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        if (path.renderDriver) SDL_SetHint(SDL_HINT_RENDER_DRIVER, path.renderDriver);
        auto p = std::make_unique<Played>();
        p->r = SdlRenderer::CreateWindowed({"nadi", 640, 360, false, ""}, NADI_TEST_ASSETS);
        if (!p->r) return nullptr;
        p->h = std::make_unique<Harness>(RealAssets(), 5);
        Harness& h = *p->h;
        RegisterAllScenes(h.engine());
        h->SetRenderer(p->r.get());
        if (!h->LoadSceneNow(scene)) return nullptr;
        SdlRenderer& r = *p->r;
        p->input = std::make_unique<SdlInput>(h.engine(), r.Window(), [&r](Vec2 q) { return r.WindowToScene(q); });
        p->loop = std::make_unique<SdlFrameLoop>(h.engine(), r, *p->input,
                                                 std::shared_ptr<IClock>(&SystemClock(), [](IClock*) {}));
        return p;
    }

    // Plays the scene for a few seconds of taps and keys; returns what the X
    // server shows at the end (null on failure), having checked it against a
    // whole drawing of the scene as it stands.
    static SDL_Surface* Play(const Path& path, const std::string& scene) {
        auto p = Open(path, scene);
        if (!p) {
            ADD_FAILURE() << "no window or no scene";
            return nullptr;
        }
        Harness& h = *p->h;
        p->Frames(30);
        const long drawnBefore = p->r->FramesDrawn();
        std::mt19937 random(std::hash<std::string>{}(scene));
        const Vec2 size = h->ReferenceSize();
        const char* keys[] = {"Left", "Right", "Down", "Submit"};
        for (int action = 0; action < 12; ++action) {
            if (random() % 3 == 0) h.PressAndRelease(keys[random() % 4]);
            else h.TapAt({float(random() % 1000) / 1000 * size.x, float(random() % 1000) / 1000 * size.y});
            p->Frames(15);
        }
        EXPECT_GT(p->r->FramesDrawn(), drawnBefore + 3) << "the window stopped drawing what changed";
        // Read at a moment of rest (a moving picture may be drawn another
        // way while it moves); a countdown rests between its ticks.
        for (int frame = 0; frame < 240 && p->r->LastFrameDrawn(); ++frame) p->Frames(1);
        SDL_Surface* shown = GrabXWindow(p->r->Window());
        if (!shown) {
            ADD_FAILURE() << "the window could not be read back";
            return nullptr;
        }
        auto whole = SdlRenderer::CreateOffscreen(shown->w, shown->h, NADI_TEST_ASSETS);
        whole->Render(h.engine());
        EXPECT_LT(Share(shown, whole->Surface()), path.differing)
            << "of the window's pixels differ from a whole drawing, in " << h->ActiveSceneName();
        return shown;
    }

    static double Share(const SDL_Surface* a, const SDL_Surface* b) {
        return double(Differing(a, b)) / (double(a->w) * a->h);
    }

    SystemLibrariesKeepWhatTheyAllocate systemLibraries;
    PrivateDisplay display;
    bool had = false;
    std::string saved;
};

TEST_F(EveryRenderer, EverySceneDrawsTheSameAndGoesOnDrawingUnderEveryRenderer) {
    for (const std::string& scene : PlayerScenes()) {
        SDL_Surface* first = nullptr;
        for (const Path& path : kPaths) {
            SCOPED_TRACE(std::string(path.what) + ", " + scene);
            SDL_Surface* shown = Play(path, scene);
            if (!shown) continue;
            // The same seed, the same input, the same frames: the same screen.
            if (!first) first = shown;
            else {
                EXPECT_LT(Share(shown, first), path.differing) << "of the pixels differ from " << kPaths[0].what;
                SDL_FreeSurface(shown);
            }
        }
        SDL_FreeSurface(first);
    }
}

// Uncovered, a window is shown again from the picture it keeps: nothing is
// drawn for it, and the picture is whole.
TEST_F(EveryRenderer, AnUncoveredWindowIsShownAgainWithoutDrawing) {
    for (const Path& path : kPaths) {
        SCOPED_TRACE(path.what);
        auto p = Open(path, "Nadi_StartMenu");
        ASSERT_NE(p, nullptr);
        int rested = 0;
        for (int frame = 0; frame < 600 && rested < 10; ++frame) {
            p->Frames(1);
            rested = p->r->LastFrameDrawn() ? 0 : rested + 1;
        }
        ASSERT_EQ(rested, 10) << "the menu never rested";
        const long drawn = p->r->FramesDrawn();
        ASSERT_TRUE(CoverAndUncover(p->r->Window()));
        p->Frames(3);
        EXPECT_EQ(p->r->FramesDrawn(), drawn) << "an uncover drew the frame again";
        SDL_Surface* shown = GrabXWindow(p->r->Window());
        ASSERT_NE(shown, nullptr);
        auto whole = SdlRenderer::CreateOffscreen(shown->w, shown->h, NADI_TEST_ASSETS);
        whole->Render(p->h->engine());
        EXPECT_LT(Share(shown, whole->Surface()), path.differing) << "of the uncovered window is not the picture";
        SDL_FreeSurface(shown);
    }
}

}  // namespace
}  // namespace nadi::test
