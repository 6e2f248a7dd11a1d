#pragma once
// The game's frame loop in a browser page: the browser calls a frame at
// each display refresh (requestAnimationFrame), and the page must return to
// it in between, so there is no loop of our own and no sleeping. The same
// rules as the desktop's loop decide when the game steps: while nothing
// moves and nothing is due, a refresh only looks for input and returns,
// which costs next to nothing; a hidden tab is a minimised window (the game
// is sent to the background and nothing is drawn).
#include <functional>
#include <memory>

#include "platform/sdl/FramePacer.h"

union SDL_Event;

namespace nadi {

class Engine;
class IClock;
class SdlRenderer;
class SdlInput;

class WebFrameLoop {
public:
    // `step` moves the game on by a frame of that many seconds.
    using Step = std::function<void(float)>;

    WebFrameLoop(Engine& engine, SdlRenderer& renderer, SdlInput& input, std::shared_ptr<IClock> clock,
                 Step step);
    ~WebFrameLoop();
    WebFrameLoop(const WebFrameLoop&) = delete;
    WebFrameLoop& operator=(const WebFrameLoop&) = delete;

    // Hands the loop to the browser; `onFirstFrame` runs after the first
    // frame is drawn. With `stepsItself` false the game stands still between
    // the steps someone else asks for (a test driving the page), and the
    // loop only takes input in.
    void Start(std::function<void()> onFirstFrame, bool stepsItself = true);
    // One refresh of the display.
    void Frame();
    // The page went out of sight or came back.
    void SetHidden(bool hidden);
    // The browser's back button: Escape, pressed and let go.
    void Back();

    long FramesStepped() const { return frames; }

private:
    void HandleEvent(const SDL_Event& event);
    void StepFrame(double now);
    void ReleaseBack();

    Engine& engine;
    SdlRenderer& renderer;
    SdlInput& input;
    std::shared_ptr<IClock> clock;
    Step step;
    std::function<void()> onFirstFrame;
    FramePacer pacer{1.0 / 60};
    bool stepsItself = true;
    bool hidden = false;
    bool ended = false;
    bool backPending = false;  // Escape is down and goes up once a frame has seen it
    long backPressedAt = 0;    // the engine's frame count when it went down
    double last = 0;
    double wakeAt = 0;  // while idle, the next frame steps no earlier unless input comes
    long frames = 0;
};

}  // namespace nadi
