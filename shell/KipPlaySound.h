#pragma once
// The button sound as the Kip scenes name it.
#include "shell/ButtonSound.h"

namespace nadi {

class KipPlaySound : public ButtonSound {
    NADI_COMPONENT(KipPlaySound)
public:
    KipPlaySound() = default;
};

}  // namespace nadi
