#pragma once
// What a real window shows on its X server, read back from the server
// itself: the picture a player sees, whichever renderer SDL drew it with.
#include <SDL.h>

namespace nadi::test {

// An RGBA32 surface of the window's contents, or null when the window is not
// on X11. The caller frees it.
SDL_Surface* GrabXWindow(SDL_Window* window);

// Lays a window of another program over it and takes it away again, so that
// the server throws away what the window showed and asks it to draw again.
bool CoverAndUncover(SDL_Window* window);

}  // namespace nadi::test
