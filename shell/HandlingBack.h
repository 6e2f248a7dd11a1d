#pragma once
// The back key (Escape on the desktop, the gamepad's east button, a phone's
// back key), acted on when it is let go. In the level menu it quits the app;
// a screen reached from the menu (更多遊戲, a game's hub) sets `backScene`
// and the back key leads there instead. With `confirmScreen` set, quitting
// asks first: the back key shows that screen, and pressed again on it, it
// presses the screen's `stayButton` (a child who pressed it by mistake plays on).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace nadi {

class Node;

class HandlingBack : public Component {
    NADI_COMPONENT(HandlingBack)
public:
    std::string backScene;  // empty: quit
    Handle<Node> confirmScreen;
    Handle<Node> stayButton;

    // Shows `confirmScreen` (quits at once without one): what the back key
    // does first in the menu, and what the menu's quit button does.
    void AskToQuit();

    void Update() override;
    void RemapReferences(const CloneMap& map) override;
    bool WantsFrames() const override { return false; }  // input wakes the loop
};

}  // namespace nadi
