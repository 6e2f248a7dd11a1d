#pragma once
// Escape or the gamepad's east button pauses the quiz as it pauses the other
// games, and a second press goes on; not while another screen is up. On a
// screen the quiz opens on (its start card, its wheel) it leads back, as the
// screen's own 主選單 does, as on the other games' start cards.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace nadi {

class ZarPause;

class PauseOnCancel : public Component {
    NADI_COMPONENT(PauseOnCancel)
public:
    Handle<ZarPause> pause;
    Handle<Node> pauseCanvas;
    std::vector<Handle<Node>> otherScreens;
    std::vector<Handle<Node>> leaveScreens;  // each with its "ButtonMenu", pressed by the key
    void Update() override;
    bool WantsFrames() const override { return false; }  // it follows changes made elsewhere
};

}  // namespace nadi
