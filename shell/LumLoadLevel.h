#pragma once
// Scene navigation of the pick-the-intruder game; its quit operation is ExitApp.
#include "shell/SceneNavigation.h"

namespace nadi {

class LumLoadLevel : public SceneNavigation {
    NADI_COMPONENT(LumLoadLevel)
public:
    LumLoadLevel();
    // Quits the app at once (the menu's quit button).
    void ExitApp() { QuitApplication(); }
};

}  // namespace nadi
