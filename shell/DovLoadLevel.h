#pragma once
// Scene navigation of the pair-matching game; it has no quit operation.
#include "shell/SceneNavigation.h"

namespace nadi {

class DovLoadLevel : public SceneNavigation {
    NADI_COMPONENT(DovLoadLevel)
public:
    DovLoadLevel();
};

}  // namespace nadi
