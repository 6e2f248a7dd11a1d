#pragma once
// The music keeper as the Zar scenes name it.
#include "shell/MusicKeeper.h"

namespace nadi {

class ZarGlobalMusic : public MusicKeeper {
    NADI_COMPONENT(ZarGlobalMusic)
public:
    ZarGlobalMusic() = default;
};

}  // namespace nadi
