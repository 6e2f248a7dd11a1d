#pragma once
// The music keeper as the Dov scenes name it.
#include "shell/MusicKeeper.h"

namespace nadi {

class DovGlobalMusic : public MusicKeeper {
    NADI_COMPONENT(DovGlobalMusic)
public:
    DovGlobalMusic() = default;
};

}  // namespace nadi
