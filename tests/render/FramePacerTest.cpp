// The window loop's pacing: display rate while something moves, a sleep up
// to the next due wait otherwise, and game time that stays exact across it.
#include <gtest/gtest.h>

#include <limits>

#include "platform/sdl/FramePacer.h"

using namespace nadi;

namespace {
constexpr double kPeriod = 1.0 / 60;
constexpr double kNever = std::numeric_limits<double>::infinity();
}  // namespace

TEST(FramePacer, KeepsTheDisplayRateWhileAnythingMoves) {
    struct Case {
        const char* what;
        double due;
        bool busy, paced;
        double wait;
    };
    const Case cases[] = {
        {"a frame was drawn", kNever, true, true, kPeriod - 0.004},
        {"something due before the next refresh", 0.01, false, true, kPeriod - 0.004},
        {"due at once", 0, false, true, kPeriod - 0.004},
        {"the display holds the present back", 0, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FramePacer pacer(kPeriod);
        const FramePacer::Wait w = pacer.After(0.004, c.due, c.busy, c.paced);
        EXPECT_FALSE(w.idle);
        EXPECT_NEAR(w.seconds, c.wait, 1e-9);
        EXPECT_FLOAT_EQ(pacer.NextDelta(0.5), float(FramePacer::kMaxFrameTime)) << "a stall is capped";
    }
}

TEST(FramePacer, SleepsUntilTheNextWaitAndGivesTheNextFrameAllOfIt) {
    FramePacer pacer(kPeriod);
    FramePacer::Wait w = pacer.After(0.002, 0.75, false, true);
    EXPECT_TRUE(w.idle);
    EXPECT_NEAR(w.seconds, 0.748, 1e-9);
    // Woken on time (or a little late): the routine's wait is over in game time too.
    EXPECT_NEAR(pacer.NextDelta(0.7505), 0.7505, 1e-6);
    // Woken by a tap halfway: the time that passed, no more.
    EXPECT_NEAR(pacer.NextDelta(0.3), 0.3, 1e-6);
    // Far later than planned (the machine stalled): capped past the planned sleep.
    EXPECT_NEAR(pacer.NextDelta(5), 0.748 + FramePacer::kMaxFrameTime, 1e-6);

    w = pacer.After(0.002, kNever, false, true);
    EXPECT_TRUE(w.idle);
    EXPECT_NEAR(w.seconds, FramePacer::kMaxSleep - 0.002, 1e-9) << "nothing due: a look now and then";

    pacer.After(0.002, 0, true, true);  // moving again: frames are capped as usual
    EXPECT_FLOAT_EQ(pacer.NextDelta(0.5), float(FramePacer::kMaxFrameTime));
}

TEST(FramePacer, InputAfterASleepGetsAFrameOfItsOwn) {
    FramePacer pacer(kPeriod);
    // A tap half a second into a sleep: the half second is stepped first.
    EXPECT_TRUE(pacer.StepSleepBeforeInput(0.5));
    // A mouse moving right after a frame: no extra step, the rest of the period waited.
    EXPECT_FALSE(pacer.StepSleepBeforeInput(0.004));
    EXPECT_NEAR(pacer.InputDelay(0.004), kPeriod - 0.004, 1e-9);
    EXPECT_EQ(pacer.InputDelay(0.03), 0);
}
