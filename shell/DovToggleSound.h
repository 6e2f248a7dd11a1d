#pragma once
// The sound switch as the Dov scenes name it (switches the node tagged "Sound").
#include "shell/SoundSwitch.h"

namespace nadi {

class DovToggleSound : public SoundSwitch {
    NADI_COMPONENT(DovToggleSound)
public:
    DovToggleSound();
    using SoundSwitch::StartSound;
};

}  // namespace nadi
