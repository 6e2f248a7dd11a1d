#pragma once
// The focus selection as the Lum scenes name it.
#include "shell/FocusSelection.h"

namespace nadi {

class LumSelectButton : public FocusSelection {
    NADI_COMPONENT(LumSelectButton)
public:
    LumSelectButton();
};

}  // namespace nadi
