#pragma once
// The sound on/off switch: turns a sound source's volume on or off, keeps the
// choice in the stored settings (which also decides whether words are
// spoken), and dims its icon while off. One implementation for the games'
// named switches (KipToggleSound, …, ToggleMusic).
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/services/Assets.h"

namespace nadi {

class Node;

class SoundSwitch : public Component {
public:
    std::string soundObjectTag;
    Handle<Node> soundObject;
    std::string playerPref = "SoundVolume";
    float currentState = 1;
    float volumeOn = 1;
    float volumeOff = 0;
    // Optional pictures for the switch's icon in each state; without them the
    // icon only dims.
    Picture iconOn, iconOff;

    void Awake() override;

    void ToggleSound();
    void SetSound();

protected:
    explicit SoundSwitch(std::string defaultTag);
    // Starts the switched source from its beginning; the variants that have it
    // expose it.
    void StartSound();

private:
    void FindSoundObject();
    // The icon's own colour, taken when the switch is created; the state only
    // changes its opacity.
    Color baseColor = Color::White();
    bool hasBaseColor = false;
};

}  // namespace nadi
