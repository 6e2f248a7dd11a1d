#include "platform/web/WebFrameLoop.h"

#include <SDL.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/services/InputState.h"

namespace nadi {

namespace {

void FrameCallback(void* loop) {
    static_cast<WebFrameLoop*>(loop)->Frame();
}

EM_BOOL VisibilityChanged(int, const EmscriptenVisibilityChangeEvent* e, void* loop) {
    static_cast<WebFrameLoop*>(loop)->SetHidden(e->hidden != 0);
    return EM_FALSE;
}

SDL_Event BackKey(bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SDLK_AC_BACK;
    return e;
}

}  // namespace

WebFrameLoop::WebFrameLoop(Engine& e, SdlRenderer& r, SdlInput& i, std::shared_ptr<IClock> c, Step s)
    : engine(e), renderer(r), input(i), clock(std::move(c)), step(std::move(s)) {
    if (!clock) clock = std::shared_ptr<IClock>(&SystemClock(), [](IClock*) {});
}

WebFrameLoop::~WebFrameLoop() {
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    emscripten_cancel_main_loop();
}

void WebFrameLoop::Start(std::function<void()> firstFrame, bool stepsByItself) {
    onFirstFrame = std::move(firstFrame);
    stepsItself = stepsByItself;
    last = clock->NowSeconds() - pacer.Period();
    emscripten_set_visibilitychange_callback(this, EM_FALSE, &VisibilityChanged);
    EmscriptenVisibilityChangeEvent now{};
    if (emscripten_get_visibility_status(&now) == EMSCRIPTEN_RESULT_SUCCESS && now.hidden) SetHidden(true);
    // 0 frames a second: the browser's own refresh (requestAnimationFrame).
    // The last argument leaves main() at once, by an exception that skips
    // its destructors, so whatever the loop uses must outlive main.
    emscripten_set_main_loop_arg(&FrameCallback, this, 0, EM_TRUE);
}

void WebFrameLoop::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
         e.window.event == SDL_WINDOWEVENT_RESIZED || e.window.event == SDL_WINDOWEVENT_RESTORED))
        renderer.Invalidate();
    if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) renderer.Invalidate();
    // SDL's own idea of the page being hidden comes late and twice; the
    // browser's visibility callback is the one that counts.
    if (e.type == SDL_WINDOWEVENT &&
        (e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_SHOWN))
        return;
    input.Handle(e);
}

void WebFrameLoop::SetHidden(bool on) {
    if (on == hidden) return;
    hidden = on;
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = on ? SDL_WINDOWEVENT_HIDDEN : SDL_WINDOWEVENT_SHOWN;
    input.Handle(e);
    if (!on) {
        // Time out of sight is not game time; and what the page showed may be gone.
        last = clock->NowSeconds() - pacer.Period();
        wakeAt = 0;
        renderer.Invalidate();
    }
}

void WebFrameLoop::Back() {
    if (ended || backPending) return;
    SDL_Event down = BackKey(true);
    input.Handle(down);
    backPending = true;
    backPressedAt = engine.GetTime().frameCount;
    wakeAt = 0;
}

void WebFrameLoop::Frame() {
    if (ended || hidden) return;
    const bool inputWaiting = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
    const double now = clock->NowSeconds();
    // Input that ends a sleep is taken after the time slept has been
    // stepped on its own, so that a clip it starts begins at its beginning;
    // it comes in at the next refresh.
    if (stepsItself && inputWaiting && wakeAt > 0 && pacer.StepSleepBeforeInput(now - last)) {
        StepFrame(now);
        return;
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
    if (engine.QuitRequested()) {
        // A page cannot close itself; the game stops and the page stays.
        ended = true;
        Log::Info("[App] The game has ended");
        emscripten_cancel_main_loop();
        return;
    }
    if (!stepsItself) {
        ReleaseBack();  // once a command's frames have seen it
        return;
    }
    if (!inputWaiting && !backPending && now < wakeAt) return;  // asleep: nothing moves, nothing is due
    StepFrame(now);
}

void WebFrameLoop::ReleaseBack() {
    if (!backPending || engine.GetTime().frameCount == backPressedAt) return;
    SDL_Event up = BackKey(false);
    input.Handle(up);
    backPending = false;
}

void WebFrameLoop::StepFrame(double now) {
    const float dt = pacer.NextDelta(now - last);
    last = now;
    step(dt);
    ++frames;
    ReleaseBack();
    if (frames == 1 && onFirstFrame) onFirstFrame();
    const double spent = clock->NowSeconds() - now;
    // The browser paces the frames; the pacer only says when to sleep.
    const FramePacer::Wait wait = pacer.After(spent, engine.SecondsUntilDue(),
                                              renderer.LastFrameDrawn() || engine.Input().AnyHeld(), false);
    wakeAt = wait.idle ? now + spent + wait.seconds : 0;
}

}  // namespace nadi
