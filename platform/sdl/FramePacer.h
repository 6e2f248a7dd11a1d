#pragma once
// When the window loop steps the next frame, and with how much time. Kept
// apart from SDL so the rules can be checked frame by frame in a test.
//
// While something moves (a frame was drawn, a key or finger is held, the
// engine has work due before the next refresh) the loop keeps the display's
// rate. Otherwise it sleeps, waking on input or when the earliest wait ends,
// and the next frame is given the time slept: game time stays exact.
#include <algorithm>

namespace nadi {

class FramePacer {
public:
    // After a stall the game goes on, it does not leap.
    static constexpr double kMaxFrameTime = 0.1;
    // Even with nothing due the loop looks up now and then.
    static constexpr double kMaxSleep = 1.0;

    explicit FramePacer(double refreshPeriod) : period(refreshPeriod > 0 ? refreshPeriod : 1.0 / 60) {}

    struct Wait {
        double seconds = 0;  // until the next frame starts
        bool idle = false;   // true: input ends the wait early
    };
    // `spent`: how long the frame took; `due`: the engine's seconds until it
    // has something to do; `busy`: the frame drew or input is held;
    // `paced`: the loop must wait out the period itself (no display sync
    // held the present back).
    Wait After(double spent, double due, bool busy, bool paced) {
        Wait w;
        if (busy || due < period) {
            w.seconds = paced ? std::max(0.0, period - spent) : 0.0;
            idleAllowance = 0;
            return w;
        }
        w.idle = true;
        w.seconds = std::max(0.0, std::min(due, kMaxSleep) - spent);
        idleAllowance = w.seconds;
        return w;
    }
    // The time the next frame is given for `elapsed` real seconds since the
    // last one: all of a chosen sleep, but no more than kMaxFrameTime besides.
    float NextDelta(double elapsed) const {
        return float(std::clamp(elapsed, 0.0, idleAllowance + kMaxFrameTime));
    }
    // Input that ends a sleep: the time slept is stepped on its own first,
    // without the input, so that a clip the input starts begins at its
    // beginning instead of a sleep's length into it.
    bool StepSleepBeforeInput(double sinceLastFrame) const { return sinceLastFrame >= 2 * period; }
    // Input faster than the display (a moving mouse) is taken at its rate:
    // how long to wait before the frame it wakes.
    double InputDelay(double sinceFrameStart) const { return std::max(0.0, period - sinceFrameStart); }
    double Period() const { return period; }

private:
    double period;
    double idleAllowance = 0;
};

}  // namespace nadi
