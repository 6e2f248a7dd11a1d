#pragma once
// The back key (Escape on the desktop, the gamepad's east button, a phone's
// back key), acted on when it is let go. In the level menu it quits the app;
// a screen reached from the menu (更多遊戲, a game's hub) sets `backScene`
// and the back key leads there instead.
#include <string>

#include "platform/core/Component.h"

namespace nadi {

class HandlingBack : public Component {
    NADI_COMPONENT(HandlingBack)
public:
    std::string backScene;  // empty: quit

    void Update() override;
    bool WantsFrames() const override { return false; }  // input wakes the loop
};

}  // namespace nadi
