#pragma once
// The app-wide sound switch, made for the music; it has no StartSound.
#include "shell/SoundSwitch.h"

namespace nadi {

class ToggleMusic : public SoundSwitch {
    NADI_COMPONENT(ToggleMusic)
public:
    ToggleMusic();
};

}  // namespace nadi
