#pragma once
// The focus selection as the Vek scenes name it.
#include "shell/FocusSelection.h"

namespace nadi {

class VekSelectButton : public FocusSelection {
    NADI_COMPONENT(VekSelectButton)
public:
    VekSelectButton();
};

}  // namespace nadi
