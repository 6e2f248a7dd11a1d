#pragma once
// A grown-up at the parents' gate: reads the sum and taps its digits and 確定
// on the gate's own keypad. False when no gate is open.
#include <string>

#include "platform/fakes/Harness.h"
#include "shell/ParentalGate.h"

namespace nadi::test {

inline bool PassParentalGate(Harness& h) {
    ParentalGate* gate = h->FindComponent<ParentalGate>();
    if (!gate || !gate->IsOpen()) return false;
    for (char digit : std::to_string(gate->Sum()))
        if (!h.Tap("ParentalGatePanel/Card/Keypad/Digit" + std::string(1, digit))) return false;
    return h.Tap("ParentalGatePanel/Card/Keypad/Submit");
}

}  // namespace nadi::test
