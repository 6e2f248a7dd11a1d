#pragma once
// Scene navigation of the find-the-picture game and the level menu; it can quit.
#include "shell/SceneNavigation.h"

namespace nadi {

class KipLoadLevel : public SceneNavigation {
    NADI_COMPONENT(KipLoadLevel)
public:
    KipLoadLevel();
    // Quits the app at once (the menu's quit button).
    void ExitGame() { QuitApplication(); }
};

}  // namespace nadi
