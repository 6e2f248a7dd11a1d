#pragma once
// Scene navigation of the quiz: its press sound plays on the quiz controller's source.
#include "shell/SceneNavigation.h"

namespace nadi {

class ZarLoadLevel : public SceneNavigation {
    NADI_COMPONENT(ZarLoadLevel)
public:
    ZarLoadLevel();
    // Quits the app at once (the menu's quit button).
    void ExitGame() { QuitApplication(); }
};

}  // namespace nadi
