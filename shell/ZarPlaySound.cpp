/*
 * Plays the clip on the tagged node's audio source at a pitch drawn anew for each call, both from
 * Start and as a registered operation; without a tag, clip or source it stays silent.
 */
#include "shell/ZarPlaySound.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/AudioSource.h"

namespace nadi {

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
