#pragma once
// While a screen covers the quiz (start, pause, results, the failure panel),
// the controls beneath it are off, so the arrow keys walk only the screen's buttons.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace nadi {

class FadeGroup;

class LockPlayUnderScreens : public Component {
    NADI_COMPONENT(LockPlayUnderScreens)
public:
    std::vector<Handle<FadeGroup>> play;
    std::vector<Handle<Node>> screens;
    void Update() override;
    bool WantsFrames() const override { return false; }  // it follows changes made elsewhere
};

}  // namespace nadi
