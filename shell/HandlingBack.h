#pragma once
// Quits the app when the back key (Escape on the desktop) is let go.
#include "platform/core/Component.h"

namespace nadi {

class HandlingBack : public Component {
    NADI_COMPONENT(HandlingBack)
public:
    void Update() override;
    bool WantsFrames() const override { return false; }  // input wakes the loop
};

}  // namespace nadi
