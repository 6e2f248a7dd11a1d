#pragma once
// The button sound as the Vek scenes name it.
#include "shell/ButtonSound.h"

namespace nadi {

class VekPlaySound : public ButtonSound {
    NADI_COMPONENT(VekPlaySound)
public:
    VekPlaySound() = default;
};

}  // namespace nadi
