#pragma once
// The focus selection as the Kip scenes name it.
#include "shell/FocusSelection.h"

namespace nadi {

class KipSelectButton : public FocusSelection {
    NADI_COMPONENT(KipSelectButton)
public:
    KipSelectButton();
};

}  // namespace nadi
