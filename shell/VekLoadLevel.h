#pragma once
// Scene navigation of the reveal-the-picture game; it has no quit operation.
#include "shell/SceneNavigation.h"

namespace nadi {

class VekLoadLevel : public SceneNavigation {
    NADI_COMPONENT(VekLoadLevel)
public:
    VekLoadLevel();
};

}  // namespace nadi
