#pragma once
// Waiting for a worker thread from a test that steps exact frames.
#include <chrono>
#include <thread>

#include "platform/fakes/Harness.h"

namespace nadi::testing {

// Steps frames until `done` holds, giving a worker thread the processor
// between frames. The worker needs microseconds, but on a loaded machine (or
// under the thread sanitizer) it may not be scheduled for a while, so the
// bound is generous: at least `minFrames` frames, and then until a minute of
// real time has passed. This waits for completion; it checks no timing.
template <class Done>
bool StepUntil(Harness& h, Done done, int minFrames = 20000) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int i = 0; i < minFrames || std::chrono::steady_clock::now() < giveUp; ++i) {
        if (done()) return true;
        std::this_thread::yield();
        h.Step();
    }
    return done();
}

}  // namespace nadi::testing
