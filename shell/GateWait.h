#pragma once
// How long the parents' gate stays shut after wrong answers. It lives on a
// node kept for the whole run, so a child cannot clear the wait by leaving
// the screen and coming back: each failed round (three wrong sums) shuts the
// gate for longer, until a grown-up answers one right.
#include "platform/core/Component.h"

namespace nadi {

class Engine;

class GateWait : public Component {
    NADI_COMPONENT(GateWait)
public:
    static constexpr double kFirstWait = 30;   // seconds after the first failed round
    static constexpr double kLaterWait = 120;  // after every later one

    // The run's one wait, made on first use.
    static GateWait& Of(Engine& engine);

    // A round of wrong answers is over: the gate shuts for the next wait.
    void RoundFailed(double now);
    // A right answer: the next failed round waits the first wait again.
    void Passed();
    // Real seconds still to wait from `now`, 0 when the gate may be tried.
    double SecondsLeft(double now) const;
    int FailedRounds() const { return failedRounds; }

    bool WantsFrames() const override { return false; }

private:
    int failedRounds = 0;
    double until = 0;
};

}  // namespace nadi
