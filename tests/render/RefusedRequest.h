#pragma once
// Sends the X server a request it must refuse, on the display of an SDL
// window, and waits for the answer. Kept apart: Xlib's macros clash with the
// rest of the tests.
#include <SDL.h>

namespace nadi::test {

// False when the window is not on X11.
bool SendRefusedXRequest(SDL_Window* window);

}  // namespace nadi::test
