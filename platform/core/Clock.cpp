/*
 * Turns the steady clock's time since its epoch into fractional seconds, through one shared
 * instance.
 */
#include "platform/core/Clock.h"

#include <chrono>

namespace nadi {

double SteadyClock::NowSeconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

IClock& SystemClock() {
    static SteadyClock clock;
    return clock;
}

}  // namespace nadi
