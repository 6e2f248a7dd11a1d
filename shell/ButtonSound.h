#pragma once
// Plays a clip when its button is pressed, or each time its node is shown.
// One implementation; the games' named variants are declared at the end of
// this file, with the quiz's own kind of button sound.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/services/Assets.h"

namespace nadi {

class ButtonSound : public Component {
    NADI_COMPONENT(ButtonSound)
public:
    ButtonSound();

    ClipRef sound;
    bool playOnStart = false;  // play whenever the node becomes active
    std::string soundSourceTag = "Sound";

    void Start() override;
    void OnEnable() override;

    void PlaySound();

private:
    // The click action this sound added to its button. A copy of a started
    // node carries both the number and the action; the copy drops the action,
    // which would play the sound a second time for the original.
    int clickListener = 0;
};

// --- the named variants -----------------------------------------------------

class KipPlaySound : public ButtonSound {
    NADI_COMPONENT(KipPlaySound)
};

class LumPlaySound : public ButtonSound {
    NADI_COMPONENT(LumPlaySound)
};

class VekPlaySound : public ButtonSound {
    NADI_COMPONENT(VekPlaySound)
};

// The quiz's button sound: plays once when its scene starts (by default), at a
// slightly random pitch so that repeated sounds do not grate. It adds no click
// action; the quiz's buttons call PlaySound themselves.
class ZarPlaySound : public Component {
    NADI_COMPONENT(ZarPlaySound)
public:
    ZarPlaySound();

    ClipRef sound;
    std::string soundSourceTag = "GameController";
    bool playOnStart = true;
    Vec2 pitchRange{0.9f, 1.1f};  // x lowest, y highest

    void Start() override;

    // The pitch stays on the source for the sounds it plays after this one.
    void PlaySound();
};

}  // namespace nadi
