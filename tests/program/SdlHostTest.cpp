/*
 * Checks which addresses the SDL host agrees to open, how it hands the multi-touch setting to the
 * input, and how it keeps a window from getting too small. The first two tests build a host with
 * false and read the results from the captured log or from an InputState. The window test needs no
 * host: it calls static functions on real SDL windows, one per table row.
 */
#include "platform/sdl/SdlHost.h"

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/services/InputState.h"

namespace nadi {
namespace {

TEST(SdlHost, OpensOnlyWebAddresses) {
    for (const char* ok : {"https://example.org/nadi", "http://example.org", "HTTPS://EXAMPLE.ORG/a?b=c"})
        EXPECT_TRUE(SdlHost::IsWebAddress(ok)) << ok;
    for (const char* bad : {"", "https://", "file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm",
                            "ftp://example.org", "https://example.org/a b", "https://example.org/\n--x", "mailto:a@b"})
        EXPECT_FALSE(SdlHost::IsWebAddress(bad)) << bad;

    // Kept closed in control mode: the address is only logged.
    LogCapture log;
    SdlHost host(false);
    host.OpenURL("https://example.org/store");
    host.OpenURL("file:///etc/passwd");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "[Host] Open URL: https://example.org/store"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "file:///etc/passwd"));
}

TEST(SdlHost, MultiTouchSwitchReachesTheInputOnceAttached) {
    SdlHost host(false);
    host.SetMultiTouch(false);  // before the engine exists
    InputState input;
    // Attaching has to pass on the value set earlier; later calls go straight through.
    host.Attach(&input);
    EXPECT_FALSE(input.MultiTouch());
    host.SetMultiTouch(true);
    EXPECT_TRUE(input.MultiTouch());
}

// The smallest window a scene stays readable in, for either shape, on SDL's
// dummy video driver: a smaller window grows to it, a larger one is kept.
TEST(SdlHost, TheWindowKeepsAReadableMinimumForTheScenesShape) {
    // SDL picks its video driver during initialisation, so the hint has to come first.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    struct Case {
        Vec2 reference;
        SDL_Point window, least, after;
    };
    // Width and height grow separately: in the last row 480 already exceeds 270 and stays, while
    // 270 is raised to 480.
    const Case cases[] = {
        {{1280, 720}, {200, 150}, {480, 270}, {480, 270}},
        {{720, 1280}, {200, 150}, {270, 480}, {270, 480}},
        {{1280, 720}, {1000, 600}, {480, 270}, {1000, 600}},
        {{720, 1280}, {480, 270}, {270, 480}, {480, 480}},  // a landscape window under an upright scene
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.x);
        SDL_Window* window = SDL_CreateWindow("t", 0, 0, c.window.x, c.window.y, SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window, nullptr);
        const SDL_Point least = SdlHost::MinimumWindowSize(c.reference);
        EXPECT_EQ(least.x, c.least.x);
        EXPECT_EQ(least.y, c.least.y);
        SdlHost::KeepMinimumSize(window, c.reference);
        int w = 0, h = 0;
        SDL_GetWindowMinimumSize(window, &w, &h);
        EXPECT_EQ(w, c.least.x);
        EXPECT_EQ(h, c.least.y);
        SDL_GetWindowSize(window, &w, &h);
        EXPECT_EQ(w, c.after.x);
        EXPECT_EQ(h, c.after.y);
        EXPECT_TRUE(SdlHost::WindowManagerRunning(window)) << "away from X11 the desktop's own full screen serves";
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace nadi
