#pragma once
// The sound switch as the Vek scenes name it (switches the node tagged "Sound").
#include "shell/SoundSwitch.h"

namespace nadi {

class VekToggleSound : public SoundSwitch {
    NADI_COMPONENT(VekToggleSound)
public:
    VekToggleSound();
    using SoundSwitch::StartSound;
};

}  // namespace nadi
