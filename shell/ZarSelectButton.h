#pragma once
// The focus selection as the quiz names it: its scenes always have a focus
// manager, so a missing one is reported.
#include "shell/FocusSelection.h"

namespace nadi {

class ZarSelectButton : public FocusSelection {
    NADI_COMPONENT(ZarSelectButton)
public:
    ZarSelectButton();
};

}  // namespace nadi
