#pragma once
// The sound switch as the Zar scenes name it (switches the node tagged "GameController").
#include "shell/SoundSwitch.h"

namespace nadi {

class ZarToggleSound : public SoundSwitch {
    NADI_COMPONENT(ZarToggleSound)
public:
    ZarToggleSound();
    using SoundSwitch::StartSound;
};

}  // namespace nadi
