#pragma once
// A child who cannot read and plays with the keys or a gamepad hears the word
// on each button the arrows land on (離開, 繼續玩, an answer of the reveal
// game), as a finger would hear it from a speaker. Only moves made by the
// keys speak: a game putting the focus on its first answer leaves its own
// question to be heard. Icon-only buttons and hidden words say nothing.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace nadi {

class FocusManager;

class SayFocusedWord : public Component {
    NADI_COMPONENT(SayFocusedWord)
public:
    void Update() override;
    bool WantsFrames() const override { return false; }  // the keys wake the loop

private:
    Handle<FocusManager> watched;
    long seenMoves = 0;
};

}  // namespace nadi
