/*
 * Borrows the SDL window's own X connection to provoke an error on it.
 */
#include "tests/render/RefusedRequest.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace nadi::test {

bool SendRefusedXRequest(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads this version before filling info.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    XDestroyWindow(info.info.x11.display, 1);  // no window has that number
    // Xlib buffers requests; without this the error would arrive later.
    XSync(info.info.x11.display, False);
    return true;
}

}  // namespace nadi::test
