/*
 * Plays a clip through the AudioSource of the node that carries soundSourceTag, looked up anew at
 * each call. ButtonSound is triggered by its button and by OnEnable, ZarPlaySound by Start, and
 * both also by the registered operation. No sound is heard when the tag, clip, node or source is
 * missing.
 */
#include "shell/ButtonSound.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Button.h"

namespace nadi {

ButtonSound::ButtonSound() { RegisterOperation("PlaySound", &ButtonSound::PlaySound); }

void ButtonSound::Start() {
    if (auto* button = GetComponent<Button>()) {
        // A copy of a started node arrives with this number set, so the copied action goes before
        // its own is added.
        if (clickListener) button->RemoveListener(clickListener);
        // The listener checks this handle, since the component may be gone when the button is
        // pressed.
        Handle<ButtonSound> self(this);
        clickListener = button->AddListener([self] {
            if (ButtonSound* s = self.Get()) s->PlaySound();
        });
    }
}

void ButtonSound::OnEnable() {
    if (playOnStart) PlaySound();
}

void ButtonSound::PlaySound() {
    if (soundSourceTag.empty() || !sound) return;
    Node* node = GetEngine().FindWithTag(soundSourceTag);
    if (auto* source = node ? node->Get<AudioSource>() : nullptr) source->PlayOneShot(sound);
}

ZarPlaySound::ZarPlaySound() { RegisterOperation("PlaySound", &ZarPlaySound::PlaySound); }

void ZarPlaySound::Start() {
    if (playOnStart) PlaySound();
}

void ZarPlaySound::PlaySound() {
    if (soundSourceTag.empty() || !sound) return;
    Node* node = GetEngine().FindWithTag(soundSourceTag);
    auto* source = node ? node->Get<AudioSource>() : nullptr;
    if (!source) return;
    source->pitch = GetEngine().Rng().Range(pitchRange.x, pitchRange.y);
    source->PlayOneShot(sound);
}

}  // namespace nadi
