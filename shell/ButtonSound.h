#pragma once
// Plays a clip when its button is pressed, or each time its node is shown.
// One implementation for KipPlaySound, LumPlaySound and VekPlaySound.
#include <string>

#include "platform/core/Component.h"
#include "platform/services/Assets.h"

namespace nadi {

class ButtonSound : public Component {
public:
    ClipRef sound;
    bool playOnStart = false;  // play whenever the node becomes active
    std::string soundSourceTag = "Sound";

    void Start() override;
    void OnEnable() override;

    void PlaySound();

protected:
    ButtonSound();

private:
    // The click action this sound added to its button. A copy of a started
    // node carries both the number and the action; the copy drops the action,
    // which would play the sound a second time for the original.
    int clickListener = 0;
};

}  // namespace nadi
