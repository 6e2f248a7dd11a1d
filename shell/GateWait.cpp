/*
 * Keeps a deadline and a count of failed rounds on a persistent node; RoundFailed and SecondsLeft
 * need times from the same clock.
 */
#include "shell/GateWait.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace nadi {

GateWait& GateWait::Of(Engine& engine) {
    for (const auto& child : engine.PersistentRoot().Children())
        if (auto* wait = child->Get<GateWait>()) return *wait;
    return *engine.PersistentRoot().AddChild("ParentalGateWait")->AddComponent<GateWait>();
}

void GateWait::RoundFailed(double now) {
    // A first failure at 100 sets until to 130, a second at 200 to 320.
    until = now + (failedRounds == 0 ? kFirstWait : kLaterWait);
    ++failedRounds;
}

void GateWait::Passed() {
    failedRounds = 0;
    until = 0;
}

double GateWait::SecondsLeft(double now) const { return std::max(0.0, until - now); }

}  // namespace nadi
