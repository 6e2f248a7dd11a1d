#pragma once
// The music keeper as the Kip scenes name it.
#include "shell/MusicKeeper.h"

namespace nadi {

class KipGlobalMusic : public MusicKeeper {
    NADI_COMPONENT(KipGlobalMusic)
public:
    KipGlobalMusic() = default;
};

}  // namespace nadi
