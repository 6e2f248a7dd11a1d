#pragma once
// The back key on a game's pause screen resumes, as a second press of the
// key that paused. Most games hide their play, and with it their own frame,
// while paused, so the pause screen listens for them; a game that stays
// awake behind its pause screen handles the key itself.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace nadi {

class TimedGameController;

class PauseBackKey : public Component {
    NADI_COMPONENT(PauseBackKey)
public:
    Handle<TimedGameController> controller;

    void OnEnable() override;
    void Update() override;
    bool WantsFrames() const override { return false; }  // a key wakes the frame
    void RemapReferences(const CloneMap& map) override;

private:
    long shownAt = -1;  // the frame it opened in: that press paused, it must not also resume
};

}  // namespace nadi
