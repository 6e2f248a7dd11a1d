#include "platform/sdl/SdlHost.h"

#include <SDL.h>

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
        if (url.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (!startsWith("https://") && !startsWith("http://")) return false;
    // No spaces or control characters: the address goes to the desktop's opener.
    return std::none_of(url.begin(), url.end(), [](char ch) {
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

void SdlHost::Attach(InputState* in) {
    input = in;
    if (input) input->SetMultiTouch(multiTouch);
}

}  // namespace nadi
