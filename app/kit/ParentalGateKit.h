#pragma once
// The parents' gate's panel: the sum, what has been typed, a keypad of ten
// digits with 清除 and 確定, and 返回. It covers the scene and keeps the
// keyboard focus while it is open.
#include "shell/ParentalGate.h"

namespace nadi::kit {

// A hidden gate on `root`; ParentalGate::Ask opens it.
ParentalGate* AddParentalGate(Node& root);

}  // namespace nadi::kit
