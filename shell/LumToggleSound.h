#pragma once
// The sound switch as the Lum scenes name it (switches the node tagged "Sound").
#include "shell/SoundSwitch.h"

namespace nadi {

class LumToggleSound : public SoundSwitch {
    NADI_COMPONENT(LumToggleSound)
public:
    LumToggleSound();
    using SoundSwitch::StartSound;
};

}  // namespace nadi
