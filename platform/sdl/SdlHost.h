#pragma once
// What the game asks of the desktop around it: opening a web address in the
// browser, and whether more than one finger is followed.
#include <SDL.h>

#include <string>
#include <string_view>

#include "platform/core/Math.h"
#include "platform/services/IAppHost.h"

namespace nadi {

class InputState;

class SdlHost final : public IAppHost {
public:
    // With `openForReal` false (control mode, screenshots) an address is only
    // logged: a script must not start a browser.
    explicit SdlHost(bool openForReal_ = true) : openForReal(openForReal_) {}

    // Only http and https addresses are opened; the address is a setting, and
    // a file or program address there must not run anything.
    void OpenURL(std::string_view url) override;
    void SetMultiTouch(bool enabled) override;
    bool MultiTouch() const { return multiTouch; }

    // The input the multi-touch switch reaches, once the engine exists.
    void Attach(InputState* input);

    static bool IsWebAddress(std::string_view url);

    // Keeps a refused X request from ending the game. Xlib's own handler
    // prints the error and exits; this one logs it and play goes on, and a
    // lost display is logged before Xlib ends the program. Does nothing when
    // SDL is not drawing through X11. Call once the video is started (SDL
    // puts back whatever handler it finds when it sets one of its own).
    static void CatchDisplayErrors();
    // X errors caught since the program started.
    static long DisplayErrorsCaught();
    // --- the window ---------------------------------------------------------
    // The smallest window a scene of this reference size stays readable in:
    // 480 x 270 for a landscape scene, 270 x 480 for an upright one.
    static SDL_Point MinimumWindowSize(Vec2 reference);
    // Holds the window to that minimum (growing it when it is smaller).
    static void KeepMinimumSize(SDL_Window* window, Vec2 reference);
    // Whether a window manager runs on the window's display (always true away
    // from X11): without one, a full-screen request changes SDL's idea of
    // the window but not the window itself.
    static bool WindowManagerRunning(SDL_Window* window);
    // F11: between a window and the full screen. Without a window manager
    // the window itself is made to cover the display, and `windowed` keeps
    // where it was so it can go back.
    struct Windowed {
        bool coveringDisplay = false;
        SDL_Rect rect{};
    };
    static void ToggleFullscreen(SDL_Window* window, Windowed& windowed);

private:
    bool openForReal;
    bool multiTouch = true;
    InputState* input = nullptr;
};

}  // namespace nadi
