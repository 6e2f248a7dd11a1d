#pragma once
// The music keeper as the Vek scenes name it.
#include "shell/MusicKeeper.h"

namespace nadi {

class VekGlobalMusic : public MusicKeeper {
    NADI_COMPONENT(VekGlobalMusic)
public:
    VekGlobalMusic() = default;
};

}  // namespace nadi
