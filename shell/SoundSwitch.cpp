/*
 * Keeps three things in step: the stored setting, the volume of the tagged sound source and the
 * look of the icon. Waking loads the setting into currentState, and a press flips currentState;
 * both then go through SetSound, which writes all three from it. The source is held in a handle,
 * and SetSound looks it up again while that handle is empty.
 */
#include "shell/SoundSwitch.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/services/ISettings.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Image.h"

namespace nadi {

SoundSwitch::SoundSwitch(std::string defaultTag, bool startsSound) : soundObjectTag(std::move(defaultTag)) {
    RegisterOperation("ToggleSound", &SoundSwitch::ToggleSound);
    RegisterOperation("SetSound", &SoundSwitch::SetSound);
    if (startsSound) RegisterOperation("StartSound", &SoundSwitch::StartSound);
}

void SoundSwitch::FindSoundObject() {
    if (soundObject || soundObjectTag.empty()) return;
    // A music copy that is removing itself this frame is still tagged; the
    // switch wants the one that stays.
    for (Node* node : GetEngine().FindAllWithTag(soundObjectTag))
        if (!node->IsDestroying()) {
            soundObject = node;
            return;
        }
}

void SoundSwitch::Awake() {
    if (auto* icon = GetComponent<Image>()) {
        baseColor = icon->color;
        hasBaseColor = true;
    }
    FindSoundObject();
    // The source's own volume counts only when nothing is stored: a source at 0.3 gives 0.3, which
    // SetSound then stores.
    float fallback = currentState;
    if (Node* object = soundObject.Get())
        if (auto* source = object->Get<AudioSource>()) fallback = source->volume;
    currentState = GetEngine().Settings().GetFloat(playerPref, fallback);
    SetSound();
}

void SoundSwitch::SetSound() {
    FindSoundObject();
    GetEngine().Settings().SetFloat(playerPref, currentState);
    // An exact match, so 0.3 dims the icon although the source still plays at 0.3.
    const bool on = currentState == volumeOn;
    if (auto* icon = GetComponent<Image>()) {
        // Covers a call that comes before Awake has taken the colour; the icon would otherwise
        // turn white.
        if (!hasBaseColor) {
            baseColor = icon->color;
            hasBaseColor = true;
        }
        icon->SetColor(Color(baseColor.r, baseColor.g, baseColor.b, on ? 1.0f : 0.5f));
        if (on && iconOn) icon->SetPicture(iconOn);
        if (!on && iconOff) icon->SetPicture(iconOff);
    }
    if (Node* object = soundObject.Get())
        if (auto* source = object->Get<AudioSource>()) source->volume = currentState;
}

void SoundSwitch::ToggleSound() {
    // Anything but "on" (a stored 0.5, say) turns on at the first press.
    currentState = currentState != volumeOn ? volumeOn : volumeOff;
    SetSound();
}

void SoundSwitch::StartSound() {
    // Makes no lookup of its own: with an empty handle nothing plays.
    if (Node* object = soundObject.Get())
        if (auto* source = object->Get<AudioSource>()) source->Play();
}

}  // namespace nadi
