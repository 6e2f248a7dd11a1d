#pragma once
// The window's frame loop: events, a step of the engine, drawing what
// changed, and pacing, until the game quits. Sleeps while nothing is due.
#include <SDL.h>

#include <memory>

#include "platform/sdl/FramePacer.h"

namespace nadi {

class Engine;
class IClock;
class SdlRenderer;
class SdlInput;

class SdlFrameLoop {
public:
    struct Options {
        // Once a second: frames stepped and drawn, and where a drawn frame's
        // time went (engine step, planning, draw calls, present).
        bool logFrames = false;
    };

    SdlFrameLoop(Engine& engine, SdlRenderer& renderer, SdlInput& input, std::shared_ptr<IClock> clock,
                 Options options);
    SdlFrameLoop(Engine& engine_, SdlRenderer& renderer_, SdlInput& input_, std::shared_ptr<IClock> clock_)
        : SdlFrameLoop(engine_, renderer_, input_, std::move(clock_), Options{}) {}
    // Runs until the engine quits; `onFirstFrame` is called after the first frame.
    void Run(void (*onFirstFrame)() = nullptr);

    long FramesStepped() const { return frames; }
    // What the loop does with the events waiting before a frame (a test that
    // steps frames itself goes through the same door).
    void PollEvents();

private:
    void HandleEvent(const SDL_Event& event);
    bool WaitForEvent(double seconds, SDL_Event& event);  // true when an event came
    void LogFrames(double now);

    Engine& engine;
    SdlRenderer& renderer;
    SdlInput& input;
    std::shared_ptr<IClock> clock;
    Options options;
    FramePacer pacer{1.0 / 60};
    long frames = 0;

    // The frame log's sums since its last line.
    struct Sums {
        long stepped = 0, drawn = 0, slept = 0;
        double step = 0, plan = 0, draw = 0, present = 0;
        long drawCalls = 0;
        long walked = 0;  // nodes the plans looked into
        double since = 0;
    } sums;
    long subtreesLogged = 0;
};

}  // namespace nadi
