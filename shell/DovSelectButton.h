#pragma once
// The focus selection as the Dov scenes name it.
#include "shell/FocusSelection.h"

namespace nadi {

class DovSelectButton : public FocusSelection {
    NADI_COMPONENT(DovSelectButton)
public:
    DovSelectButton();
};

}  // namespace nadi
