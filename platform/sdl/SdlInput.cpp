/*
 * Translates SDL events into calls on the engine and its InputState, with positions mapped to
 * scene space on the way. Handle is the one entrance: the frame loop passes it each event it
 * reads, and it sorts them by type into keys, pointer, fingers, controllers and window state.
 * Keyboard keys and pad buttons meet in Press, while the left stick goes out as a pair of values.
 * Between events the class remembers which pads are open, which number each finger has, the last
 * stick position and whether the engine was told it is in the background.
 */
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlHost.h"

#include <algorithm>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/InputState.h"

namespace nadi {

// Without a map, window points pass through unchanged, so the rest of the class can call toScene
// unchecked. A failed controller start is only logged; keyboard, mouse and touch do not depend on
// it.
SdlInput::SdlInput(Engine& e, SDL_Window* w, ToScene map) : engine(e), window(w), toScene(std::move(map)) {
    if (!toScene) toScene = [](Vec2 p) { return p; };
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Warning(std::string("[Input] No game controller support: ") + SDL_GetError());
    // Controllers already plugged in arrive as SDL_CONTROLLERDEVICEADDED events.
}

// The pads are closed before the subsystem is let go, since their handles belong to it. The check
// covers a start that failed in the constructor, where there is nothing to give back.
SdlInput::~SdlInput() {
    for (auto& [id, pad] : controllers) SDL_GameControllerClose(pad);
    controllers.clear();
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// A press and its release in one batch are kept apart by InputState itself.
void SdlInput::Press(nadi::Key k, bool down) {
    if (down) engine.Input().KeyDown(k);
    else engine.Input().KeyUp(k);
}

// Empties SDL's queue straight into Handle. Events read here do not pass through
// SdlFrameLoop::HandleEvent, so the renderer hears nothing of a resized or uncovered window.
void SdlInput::PollAll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e);
}

void SdlInput::OnKey(SDL_Keycode key, bool down) {
    nadi::Key k;
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER: k = Key::Enter; break;
        case SDLK_SPACE: k = Key::Space; break;
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: k = Key::Escape; break;  // the phone's back key is the back key too
        case SDLK_LEFT: k = Key::Left; break;
        case SDLK_RIGHT: k = Key::Right; break;
        case SDLK_UP: k = Key::Up; break;
        case SDLK_DOWN: k = Key::Down; break;
        case SDLK_TAB: k = Key::Tab; break;
        case SDLK_BACKSPACE: k = Key::Backspace; break;
        default:
            // Digits are found by offset, which needs Key's digits to stand in a row: SDLK_7 gives
            // Digit0 + 7, and SDLK_KP_3 gives Digit1 + 2. SDL places keypad 0 after keypad 9, so
            // it needs a case of its own. Other keys are dropped.
            if (key >= SDLK_0 && key <= SDLK_9) k = Key(int(Key::Digit0) + (key - SDLK_0));
            else if (key >= SDLK_KP_1 && key <= SDLK_KP_9) k = Key(int(Key::Digit1) + (key - SDLK_KP_1));
            else if (key == SDLK_KP_0) k = Key::Digit0;
            else return;
    }
    Press(k, down);
}

void SdlInput::ControllerButton(std::uint8_t button, bool down) {
    nadi::Key k;
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: k = Key::PadSouth; break;
        case SDL_CONTROLLER_BUTTON_B: k = Key::PadEast; break;
        case SDL_CONTROLLER_BUTTON_X: k = Key::PadWest; break;
        case SDL_CONTROLLER_BUTTON_Y: k = Key::PadNorth; break;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: k = Key::PadLeft; break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: k = Key::PadRight; break;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: k = Key::PadUp; break;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: k = Key::PadDown; break;
        case SDL_CONTROLLER_BUTTON_START: k = Key::PadStart; break;
        case SDL_CONTROLLER_BUTTON_BACK: k = Key::PadBack; break;
        default: return;
    }
    Press(k, down);
}

void SdlInput::ControllerAxis(std::uint8_t axis, std::int16_t value) {
    // A signed 16-bit value reaches one further below zero than above it; with a divisor for each
    // side, -32768 gives exactly -1 and 32767 exactly 1.
    const float v = value < 0 ? float(value) / 32768.0f : float(value) / 32767.0f;
    if (axis == SDL_CONTROLLER_AXIS_LEFTX) stick.x = v;
    else if (axis == SDL_CONTROLLER_AXIS_LEFTY) stick.y = -v;  // SDL's y points down, ours up
    else return;
    // An event carries one axis only, so the other is sent again from the remembered stick. All
    // pads share this one stick.
    engine.Input().SetStick(stick.x, stick.y);
}

// Gives the small number that stands for an SDL finger while it is down. A finger not yet known
// gets a number only with `allocate`; otherwise the answer is -1.
int SdlInput::FingerSlot(SDL_FingerID id, bool allocate) {
    if (auto it = fingers.find(id); it != fingers.end()) return it->second;
    if (!allocate) return -1;
    // The lowest free number, so that the first finger down is finger 0.
    int slot = 0;
    // Each time the number is taken, the next one is checked against all fingers from the start,
    // as the map is ordered by finger id and not by number. With 0 and 2 in use, 0 is taken, 1 is
    // not, and the new finger becomes 1.
    for (bool taken = true; taken; ) {
        taken = false;
        for (auto& [fid, s] : fingers)
            if (s == slot) {
                taken = true;
                ++slot;
                break;
            }
    }
    fingers[id] = slot;
    return slot;
}

// SDL reports fingers as fractions of the window, so they are scaled to its size before mapping:
// (0.5, 0.25) in an 800 x 600 window is the point (400, 150).
Vec2 SdlInput::FingerPoint(float nx, float ny) const {
    int w = 0, h = 0;
    if (window) SDL_GetWindowSize(window, &w, &h);
    return toScene({nx * float(w), ny * float(h)});
}

bool SdlInput::OutOfSight(Uint8 event) const {
    // With no window to ask, the event itself decides: minimized or hidden means out of sight,
    // restored or shown means visible.
    if (!window) return event == SDL_WINDOWEVENT_MINIMIZED || event == SDL_WINDOWEVENT_HIDDEN;
    return (SDL_GetWindowFlags(window) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
}

// Tells the engine of changes only. App events and window events both end here, and one minimizing
// can report itself more than once.
void SdlInput::Background(bool on) {
    if (on == background) return;
    background = on;
    engine.SendToBackground(on);
}

void SdlInput::Handle(const SDL_Event& e) {
    InputState& in = engine.Input();
    switch (e.type) {
        case SDL_QUIT:
            engine.Quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            Background(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Background(false);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: engine.Quit(); break;
                // Out of sight is as good as gone: a game must not play on
                // unseen. The window's state as it is now decides, not the
                // event: making a renderer for a window may hide and show it
                // again (SDL makes an OpenGL window anew), and the hidden
                // moment is long over when its event is read.
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN: Background(OutOfSight(e.window.event)); break;
                default: break;
            }
            break;
        case SDL_KEYDOWN:
            if (e.key.repeat) break;  // a held key is one press
            // F11, or Alt+Enter, switches between a window and the full screen.
            if (window && (e.key.keysym.sym == SDLK_F11 ||
                           (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT)))) {
                // The key press ends here and does not reach the game, so Alt+Enter is not also an
                // Enter.
                SdlHost::ToggleFullscreen(window, windowed);
                break;
            }
            OnKey(e.key.keysym.sym, true);
            break;
        case SDL_KEYUP:
            OnKey(e.key.keysym.sym, false);
            break;
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // the finger events carry it already
            const Vec2 p = toScene({float(e.motion.x), float(e.motion.y)});
            // The movement is the difference of two mapped points, not the mapped difference: an
            // offset in the map, such as a letterbox border, would otherwise be added to it.
            const Vec2 before = toScene({float(e.motion.x - e.motion.xrel), float(e.motion.y - e.motion.yrel)});
            in.MouseMove(p, p - before);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            int button;
            // SDL counts left, middle, right; the engine's numbers are left 0, right 1, middle 2.
            // Further buttons are ignored.
            switch (e.button.button) {
                case SDL_BUTTON_LEFT: button = 0; break;
                case SDL_BUTTON_RIGHT: button = 1; break;
                case SDL_BUTTON_MIDDLE: button = 2; break;
                default: return;
            }
            in.MouseButton(button, e.type == SDL_MOUSEBUTTONDOWN, toScene({float(e.button.x), float(e.button.y)}));
            break;
        }
        case SDL_FINGERDOWN:
            in.TouchDown(FingerSlot(e.tfinger.fingerId, true), FingerPoint(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION: {
            const int slot = FingerSlot(e.tfinger.fingerId, false);
            if (slot >= 0) in.TouchMove(slot, FingerPoint(e.tfinger.x, e.tfinger.y));
            break;
        }
        case SDL_FINGERUP: {
            const int slot = FingerSlot(e.tfinger.fingerId, false);
            if (slot < 0) break;
            in.TouchUp(slot, FingerPoint(e.tfinger.x, e.tfinger.y));
            // Erased only after TouchUp has used the number, which is then free for the next
            // finger.
            fingers.erase(e.tfinger.fingerId);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED: {
            // When a pad is added, `which` is a device index, good only for opening it. The map is
            // keyed by the instance id, which is what `which` holds in the removal event.
            SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
            if (!pad) {
                Log::Warning(std::string("[Input] Could not open a game controller: ") + SDL_GetError());
                break;
            }
            const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
            if (controllers.count(id)) {
                // SDL counts the opens of a controller, so this gives back only the second one and
                // the handle in the map stays valid.
                SDL_GameControllerClose(pad);  // already open (reported twice at start-up)
                break;
            }
            controllers[id] = pad;
            const char* name = SDL_GameControllerName(pad);
            Log::Info(std::string("[Input] Game controller: ") + (name ? name : "unnamed"));
            break;
        }
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = controllers.find(e.cdevice.which);
            if (it == controllers.end()) break;
            SDL_GameControllerClose(it->second);
            controllers.erase(it);
            stick = {};
            in.SetStick(0, 0);  // an unplugged pad must not keep steering
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            ControllerButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_CONTROLLERAXISMOTION:
            ControllerAxis(e.caxis.axis, e.caxis.value);
            break;
        default:
            break;
    }
}

}  // namespace nadi
