#pragma once
// The button sound as the Lum scenes name it.
#include "shell/ButtonSound.h"

namespace nadi {

class LumPlaySound : public ButtonSound {
    NADI_COMPONENT(LumPlaySound)
public:
    LumPlaySound() = default;
};

}  // namespace nadi
