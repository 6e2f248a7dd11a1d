#pragma once
// The follow-up explains the answer, so it shows together with the continue
// button, once the question has been answered, not beside the question.
#include "platform/core/Component.h"

namespace nadi {

class FollowupAfterAnswer : public Component {
    NADI_COMPONENT(FollowupAfterAnswer)
public:
    void Update() override;
    bool WantsFrames() const override { return false; }  // it follows changes made elsewhere
};

}  // namespace nadi
