#pragma once
// The sound switch as the Kip scenes name it (switches the node tagged "Sound").
#include "shell/SoundSwitch.h"

namespace nadi {

class KipToggleSound : public SoundSwitch {
    NADI_COMPONENT(KipToggleSound)
public:
    KipToggleSound();
    using SoundSwitch::StartSound;
};

}  // namespace nadi
