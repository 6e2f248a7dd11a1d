/*
 * Reads a window's picture back from its X server, and makes the server expose the window anew,
 * over the X connection that SDL itself uses. Both functions stop before sending any request when
 * SDL's window is not an X11 one, and both take the size from the server's attributes.
 */
#include "tests/render/XWindowPixels.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace nadi::test {

SDL_Surface* GrabXWindow(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo compares this version with its own and fails if it is not filled in
    // first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    Display* display = info.info.x11.display;
    XSync(display, False);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, info.info.x11.window, &attributes)) return nullptr;
    // XGetImage needs the window to be mapped and wholly on the screen, or the server answers with
    // a BadMatch error.
    XImage* image = XGetImage(display, info.info.x11.window, 0, 0, unsigned(attributes.width),
                              unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image) return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, attributes.width, attributes.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (out) {
        for (int y = 0; y < attributes.height; ++y) {
            auto* row = static_cast<Uint8*>(out->pixels) + y * out->pitch;
            for (int x = 0; x < attributes.width; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                // The shifts fit masks of 0xFF0000, 0xFF00 and 0xFF: pixel 0x336699 becomes 0x33,
                // 0x66, 0x99.
                row[x * 4 + 0] = Uint8((p & image->red_mask) >> 16);
                row[x * 4 + 1] = Uint8((p & image->green_mask) >> 8);
                row[x * 4 + 2] = Uint8(p & image->blue_mask);
                row[x * 4 + 3] = 255;
            }
        }
    }
    XDestroyImage(image);
    return out;
}

bool CoverAndUncover(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    Display* display = info.info.x11.display;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, info.info.x11.window, &attributes)) return false;
    int x = 0, y = 0;
    ::Window child;
    XTranslateCoordinates(display, info.info.x11.window, attributes.root, 0, 0, &x, &y, &child);
    XSetWindowAttributes set{};
    // Keeps a window manager from framing or moving the cover.
    set.override_redirect = True;
    set.background_pixel = WhitePixel(display, DefaultScreen(display));
    const ::Window cover = XCreateWindow(display, attributes.root, x, y, unsigned(attributes.width),
                                         unsigned(attributes.height), 0, CopyFromParent, InputOutput, CopyFromParent,
                                         CWOverrideRedirect | CWBackPixel, &set);
    XMapRaised(display, cover);
    XSync(display, False);
    XDestroyWindow(display, cover);
    // False keeps the resulting events queued for SDL_PumpEvents; True would discard them.
    XSync(display, False);
    SDL_PumpEvents();
    return true;
}

}  // namespace nadi::test
