#include "platform/sdl/SdlFrameLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cstdio>
#include <string>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/services/InputState.h"

namespace nadi {

SdlFrameLoop::SdlFrameLoop(Engine& e, SdlRenderer& r, SdlInput& i, std::shared_ptr<IClock> c, Options o)
    : engine(e), renderer(r), input(i), clock(std::move(c)), options(o) {
    if (!clock) clock = std::shared_ptr<IClock>(&SystemClock(), [](IClock*) {});
}

void SdlFrameLoop::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

void SdlFrameLoop::HandleEvent(const SDL_Event& e) {
    // Uncovered, the window needs its picture again, which is still kept:
    // it is sent again, not drawn. A new size is drawn whole.
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESTORED))
        renderer.Reshow();
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) renderer.Invalidate();
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) renderer.Invalidate();
    input.Handle(e);
}

bool SdlFrameLoop::WaitForEvent(double seconds, SDL_Event& event) {
    const int ms = std::max(1, int(std::ceil(seconds * 1000.0)));
    return SDL_WaitEventTimeout(&event, ms) == 1;
}

namespace {
// Starting a scene or a round makes and drops a lot of short-lived memory
// (pictures rasterised at their size, text surfaces, decoded sounds); glibc
// keeps the freed pages in the middle of its heap. Going to sleep is the
// moment to hand them back, at most every few seconds.
void ReleaseFreedMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
constexpr double kTrimEverySeconds = 2.0;
constexpr std::size_t kTrimAfterBytes = 2u << 20;
}  // namespace

void SdlFrameLoop::Run(void (*onFirstFrame)()) {
    // Presents wait for the display when the renderer syncs to it; when it
    // does not (or the sync does nothing, as on a virtual display) the loop
    // keeps to the display's refresh rate itself.
    SDL_Window* window = renderer.Window();
    SDL_DisplayMode mode{};
    int refresh = 60;
    if (window && SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0)
        refresh = mode.refresh_rate;
    pacer = FramePacer(1.0 / refresh);
    bool pace = !renderer.SyncsToDisplay();
    SDL_RendererInfo info{};
    if (SDL_Renderer* r = window ? SDL_GetRenderer(window) : nullptr;
        r && SDL_GetRendererInfo(r, &info) == 0) {
        Log::Info(std::string("[App] Drawing with ") + (info.name ? info.name : "?") + " at " +
                  std::to_string(refresh) + " Hz" + (pace ? "" : ", synced to the display"));
    }
    const double period = pacer.Period();
    int quickFrames = 0;
    double last = clock->NowSeconds() - period;
    double lastTrim = last;
    bool busySinceTrim = true;
    std::size_t texturePeak = 0;  // the most texture memory held since the last trim
    double firstFrameAt = 0;
    sums = {};
    sums.since = last;

    while (!engine.QuitRequested()) {
        PollEvents();
        if (engine.QuitRequested()) break;
        const double start = clock->NowSeconds();
        const float dt = pacer.NextDelta(start - last);
        last = start;
        engine.Step(dt);
        ++frames;
        // After the step: a scene load may have turned the scene upright.
        SdlHost::KeepMinimumSize(window, engine.ReferenceSize());
        if (frames == 1) {
            if (onFirstFrame) onFirstFrame();
            firstFrameAt = clock->NowSeconds();
        }
        const double end = clock->NowSeconds();
        const double spent = end - start;
        const bool drawn = renderer.LastFrameDrawn();
        if (!pace && drawn) {
            quickFrames = spent < period * 0.5 ? quickFrames + 1 : 0;
            if (quickFrames >= 30) pace = true;  // the sync is not really waiting
        }
        // A frame that was not presented was not held back by the display either.
        const FramePacer::Wait wait =
            pacer.After(spent, engine.SecondsUntilDue(), drawn || engine.Input().AnyHeld(), pace || !drawn);

        if (options.logFrames) {
            ++sums.stepped;
            sums.walked += renderer.LastNodesWalked();
            if (drawn) {
                const SdlRenderer::FrameTimes& t = renderer.LastFrameTimes();
                ++sums.drawn;
                sums.step += spent;
                sums.plan += t.plan;
                sums.draw += t.draw;
                sums.present += t.present;
                sums.drawCalls += renderer.LastDrawCalls();
            }
            if (wait.idle) ++sums.slept;
            if (end - sums.since >= 1.0) LogFrames(end);
        }
        if (!wait.idle) {
            // A game in play may never go to sleep (its clock ticks); when
            // the textures of the last screen have gone, their pages go back.
            const std::size_t textureBytes = renderer.TextureBytes();
            if (textureBytes + kTrimAfterBytes < texturePeak && end - lastTrim >= kTrimEverySeconds) {
                ReleaseFreedMemory();
                lastTrim = end;
                texturePeak = textureBytes;
            }
            texturePeak = std::max(texturePeak, textureBytes);
            if (wait.seconds > 0) SDL_Delay(Uint32(wait.seconds * 1000.0));
            busySinceTrim = true;
            continue;
        }
        if (busySinceTrim && end - lastTrim >= kTrimEverySeconds) {
            ReleaseFreedMemory();
            lastTrim = end;
            busySinceTrim = false;
        }
        // Asleep on a still screen, the textures of what it no longer shows
        // still go in time, and their memory with them.
        const double tidyIn = renderer.SecondsUntilTidy() - (clock->NowSeconds() - end);
        SDL_Event event;
        if (tidyIn < wait.seconds) {
            if (!WaitForEvent(std::max(0.0, tidyIn), event)) {
                renderer.Tidy();
                ReleaseFreedMemory();
                lastTrim = clock->NowSeconds();
                continue;
            }
        } else if (!WaitForEvent(wait.seconds, event)) {
            continue;  // the wait is over: the next frame gets all of it
        }
        const double woken = clock->NowSeconds();
        if (pacer.StepSleepBeforeInput(woken - last)) {
            engine.Step(pacer.NextDelta(woken - last));
            ++frames;
            last = woken;
        } else if (const double delay = pacer.InputDelay(woken - start); delay > 0) {
            SDL_Delay(Uint32(delay * 1000.0));
        }
        HandleEvent(event);
    }
    const double seconds = clock->NowSeconds() - firstFrameAt;
    if (frames > 1 && seconds > 0)
        Log::Info("[App] " + std::to_string(frames) + " frames, " +
                  std::to_string(int(std::lround(double(frames - 1) / seconds))) + " a second, " +
                  std::to_string(renderer.FramesDrawn()) + " drawn");
}

void SdlFrameLoop::LogFrames(double now) {
    char line[384];
    const double n = double(std::max(1L, sums.drawn));
    const double update = (sums.step - sums.plan - sums.draw - sums.present) / n;
    std::snprintf(
        line, sizeof line,
        "[Frames] %ld stepped, %ld drawn, %ld slept; a drawn frame: update %.2f ms, plan %.2f ms, "
        "draw %.2f ms in %.0f calls, present %.2f ms; %zu textures, %.1f MB; %ld nodes walked, %ld parts "
        "taken whole",
        sums.stepped, sums.drawn, sums.slept, update * 1000, sums.plan / n * 1000, sums.draw / n * 1000,
        double(sums.drawCalls) / n, sums.present / n * 1000, renderer.TexturesKept(),
        double(renderer.TextureBytes()) / (1 << 20), sums.walked, renderer.SubtreesTaken() - subtreesLogged);
    subtreesLogged = renderer.SubtreesTaken();
    Log::Info(line);
    sums = {};
    sums.since = now;
}

}  // namespace nadi
