/*
 * Opens web addresses, passes the multi-touch switch to the input, and looks after the window's
 * smallest size and full screen. The window functions are static and keep no state here: the
 * caller hands in the window, and ToggleFullscreen remembers the old place in the caller's
 * Windowed, choosing its method by WindowManagerRunning. X errors go a separate way, through
 * process-wide Xlib handlers that log them and a counter that DisplayErrorsCaught reads.
 */
#include "platform/sdl/SdlHost.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>

#ifdef NADI_HAVE_X11
#include <X11/Xlib.h>
#endif

#include "platform/core/Log.h"
#include "platform/services/InputState.h"

namespace nadi {

namespace {

std::atomic<long> displayErrors{0};

#ifdef NADI_HAVE_X11
// Xlib forbids an error handler to make calls that send requests to the server, so anything added
// here must keep to that. The return value is ignored.
int LogXError(Display* display, XErrorEvent* e) {
    ++displayErrors;
    char what[256] = "";
    XGetErrorText(display, e->error_code, what, sizeof what);
    Log::Error("[Host] The X server refused a request (" + std::string(what) + ", request " +
               std::to_string(int(e->request_code)) + "." + std::to_string(int(e->minor_code)) +
               "); the game goes on");
    return 0;
}

int LogLostDisplay(Display*) {
    // Xlib ends the program when this returns: there is no display left to play on.
    Log::Error("[Host] The connection to the display was lost; the game has to close");
    return 0;
}
#endif

}  // namespace

void SdlHost::CatchDisplayErrors() {
#ifdef NADI_HAVE_X11
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    XSetErrorHandler(&LogXError);
    XSetIOErrorHandler(&LogLostDisplay);
#endif
}

long SdlHost::DisplayErrorsCaught() { return displayErrors.load(); }

bool SdlHost::IsWebAddress(std::string_view url) {
    auto startsWith = [&](std::string_view prefix) {
        // An address no longer than its prefix fails, so a bare scheme is refused. Prefixes must
        // be given in lower case, since only the address's letters are lowered.
        if (url.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (!startsWith("https://") && !startsWith("http://")) return false;
    // No spaces or control characters: the address goes to the desktop's opener.
    return std::none_of(url.begin(), url.end(), [](char ch) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, compare
        // below 0x20 and be refused.
        const auto c = static_cast<unsigned char>(ch);
        return c <= 0x20 || c == 0x7f;
    });
}

void SdlHost::OpenURL(std::string_view url) {
    const std::string text(url);
    if (!IsWebAddress(url)) {
        Log::Warning("[Host] Not a web address, not opened: " + text);
        return;
    }
    if (!openForReal) {
        Log::Info("[Host] Open URL: " + text);
        return;
    }
    if (SDL_OpenURL(text.c_str()) != 0) Log::Warning("[Host] Could not open " + text + ": " + SDL_GetError());
}

void SdlHost::SetMultiTouch(bool enabled) {
    multiTouch = enabled;
    if (input) input->SetMultiTouch(enabled);
}

// The stored switch is passed on at once, so a SetMultiTouch made before the input existed still
// counts. The input is borrowed, and null detaches it.
void SdlHost::Attach(InputState* in) {
    input = in;
    if (input) input->SetMultiTouch(multiTouch);
}

SDL_Point SdlHost::MinimumWindowSize(Vec2 reference) {
    return reference.y > reference.x ? SDL_Point{270, 480} : SDL_Point{480, 270};
}

void SdlHost::KeepMinimumSize(SDL_Window* window, Vec2 reference) {
    if (!window) return;
    const SDL_Point least = MinimumWindowSize(reference);
    int w = 0, h = 0;
    SDL_GetWindowMinimumSize(window, &w, &h);
    // The frame loop calls this after its regular engine step, so an unchanged minimum ends here
    // without touching the window.
    if (w == least.x && h == least.y) return;
    SDL_SetWindowMinimumSize(window, least.x, least.y);
    // SDL keeps to the minimum from now on; a window already smaller grows.
    SDL_GetWindowSize(window, &w, &h);
    // Each side grows on its own: 400 x 600 under a 480 x 270 minimum becomes 480 x 600. A
    // full-screen window keeps its size.
    if ((w < least.x || h < least.y) && !(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN))
        SDL_SetWindowSize(window, std::max(w, least.x), std::max(h, least.y));
}

// Doubt is answered with true (no window, another video system, Xlib or its functions not found),
// so that ToggleFullscreen then takes SDL's ordinary way.
bool SdlHost::WindowManagerRunning(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
#if defined(SDL_VIDEO_DRIVER_X11)
    // A window manager owns the WM_S<screen> selection. Xlib is asked
    // through the library SDL itself uses, so nothing more is linked.
    using InternAtom = unsigned long (*)(Display*, const char*, int);
    using SelectionOwner = unsigned long (*)(Display*, unsigned long);
    using DefaultScreen = int (*)(Display*);
    void* xlib = SDL_LoadObject("libX11.so.6");
    if (!xlib) return true;
    auto intern = reinterpret_cast<InternAtom>(SDL_LoadFunction(xlib, "XInternAtom"));
    auto owner = reinterpret_cast<SelectionOwner>(SDL_LoadFunction(xlib, "XGetSelectionOwner"));
    auto screenOf = reinterpret_cast<DefaultScreen>(SDL_LoadFunction(xlib, "XDefaultScreen"));
    bool running = true;
    if (intern && owner && screenOf) {
        const std::string name = "WM_S" + std::to_string(screenOf(info.info.x11.display));
        // Screen 0 gives the name WM_S0. The last argument 0 has the atom created if it does not
        // exist yet; a selection nobody owns gives 0, meaning no manager runs.
        running = owner(info.info.x11.display, intern(info.info.x11.display, name.c_str(), 0)) != 0;
    }
    SDL_UnloadObject(xlib);
    return running;
#else
    return true;
#endif
}

void SdlHost::ToggleFullscreen(SDL_Window* window, Windowed& windowed) {
    if (!window) return;
    // Asked first, because a borderless window covering the display carries no full-screen flag
    // and would be taken for an ordinary window below.
    if (windowed.coveringDisplay) {
        windowed.coveringDisplay = false;
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, windowed.rect.w, windowed.rect.h);
        SDL_SetWindowPosition(window, windowed.rect.x, windowed.rect.y);
        return;
    }
    const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (full || WindowManagerRunning(window)) {
        if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
            Log::Warning(std::string("[Host] Could not change the full screen: ") + SDL_GetError());
        return;
    }
    // Nobody would make the window full-screen, and SDL would draw a
    // display-sized picture into the unchanged window: the window covers
    // the display itself instead.
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &display) != 0) return;
    // The old place is read before the window changes and after the last early return, so a failed
    // bounds query leaves windowed untouched.
    SDL_GetWindowPosition(window, &windowed.rect.x, &windowed.rect.y);
    SDL_GetWindowSize(window, &windowed.rect.w, &windowed.rect.h);
    windowed.coveringDisplay = true;
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, display.x, display.y);
    SDL_SetWindowSize(window, display.w, display.h);
}

}  // namespace nadi
