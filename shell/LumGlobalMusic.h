#pragma once
// The music keeper as the Lum scenes name it.
#include "shell/MusicKeeper.h"

namespace nadi {

class LumGlobalMusic : public MusicKeeper {
    NADI_COMPONENT(LumGlobalMusic)
public:
    LumGlobalMusic() = default;
};

}  // namespace nadi
