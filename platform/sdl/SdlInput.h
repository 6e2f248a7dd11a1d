#pragma once
// The input devices: turns SDL's events into the engine's named input.
// Keyboard, mouse, touch fingers and game controllers (opened as they are
// plugged in, through SDL's built-in controller database), plus the window
// events the game cares about: quitting and being sent to the background.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/sdl/SdlHost.h"
#include "platform/services/InputState.h"

namespace nadi {

class Engine;

class SdlInput {
public:
    // Maps a point in window coordinates to the scene's reference space (the
    // renderer knows the letterboxing).
    using ToScene = std::function<Vec2(Vec2 windowPoint)>;

    SdlInput(Engine& engine, SDL_Window* window, ToScene toScene);
    ~SdlInput();
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Feeds one event to the engine's input (it takes effect in the next frame).
    void Handle(const SDL_Event& event);
    // Starts the events of a new frame, then feeds every pending one. The
    // frame loop calls it once before each frame.
    void PollAll();
    // The start of a new frame's events: key releases held back from the
    // last frame are let go now.

    bool InBackground() const { return background; }
    int ControllerCount() const { return int(controllers.size()); }

private:
    void OnKey(SDL_Keycode key, bool down);
    void ControllerButton(std::uint8_t button, bool down);
    void ControllerAxis(std::uint8_t axis, std::int16_t value);
    int FingerSlot(SDL_FingerID id, bool allocate);
    Vec2 FingerPoint(float nx, float ny) const;
    bool OutOfSight(Uint8 event) const;
    void Background(bool on);
    void Press(nadi::Key key, bool down);

    Engine& engine;
    SDL_Window* window;
    SdlHost::Windowed windowed;  // where the window was before F11, without a window manager
    ToScene toScene;
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    std::map<SDL_FingerID, int> fingers;  // SDL's finger ids → small numbers from 0
    Vec2 stick;
    bool background = false;
    // A key pressed and let go between two frames would never be seen held,
    // and the arrows steer by what is held: such a release waits a frame.
};

}  // namespace nadi
