#pragma once
// The sound on/off switch: turns a sound source's volume on or off, keeps the
// choice in the stored settings (which also decides whether words are
// spoken), and dims its icon while off. One implementation; the games' named
// switches are declared at the end of this file.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/services/Assets.h"
#include "shell/SettingsKeys.h"

namespace nadi {

class Node;

class SoundSwitch : public Component {
    NADI_COMPONENT(SoundSwitch)
public:
    // The family's own form: switches the one-shot source ("Sound") and can
    // start it again.
    SoundSwitch() : SoundSwitch("Sound", true) {}
    std::string soundObjectTag;
    Handle<Node> soundObject;
    std::string playerPref = keys::kSoundVolume;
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
    // `startsSound`: the variant has the StartSound operation.
    SoundSwitch(std::string defaultTag, bool startsSound);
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

// --- the named variants -----------------------------------------------------
// Each switches the node with its tag and can start it again (StartSound);
// ToggleMusic is the app-wide switch for the music and cannot.

class KipToggleSound : public SoundSwitch {
    NADI_COMPONENT(KipToggleSound)
public:
    KipToggleSound() : SoundSwitch("Sound", true) {}
    using SoundSwitch::StartSound;
};

class LumToggleSound : public SoundSwitch {
    NADI_COMPONENT(LumToggleSound)
public:
    LumToggleSound() : SoundSwitch("Sound", true) {}
    using SoundSwitch::StartSound;
};

class DovToggleSound : public SoundSwitch {
    NADI_COMPONENT(DovToggleSound)
public:
    DovToggleSound() : SoundSwitch("Sound", true) {}
    using SoundSwitch::StartSound;
};

class VekToggleSound : public SoundSwitch {
    NADI_COMPONENT(VekToggleSound)
public:
    VekToggleSound() : SoundSwitch("Sound", true) {}
    using SoundSwitch::StartSound;
};

class ZarToggleSound : public SoundSwitch {
    NADI_COMPONENT(ZarToggleSound)
public:
    ZarToggleSound() : SoundSwitch("GameController", true) {}
    using SoundSwitch::StartSound;
};

class ToggleMusic : public SoundSwitch {
    NADI_COMPONENT(ToggleMusic)
public:
    ToggleMusic() : SoundSwitch("GameController", false) {}
};

}  // namespace nadi
