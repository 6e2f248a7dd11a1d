#include "platform/ui/AudioSource.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace nadi {

void AudioSource::Play() {
    if (!clip) return;
    IAudio& audio = GetEngine().Audio();
    if (voice) audio.Stop(voice);
    voice = audio.Play(clip, kind, Effective(volume), pitch, loop);
    appliedVolume = volume;
    appliedPitch = pitch;
}

void AudioSource::Stop() {
    if (voice) GetEngine().Audio().Stop(voice);
    voice = 0;
}

bool AudioSource::IsPlaying() const { return voice && GetEngine().Audio().IsPlaying(voice); }

void AudioSource::PlayOneShot(const ClipRef& oneShot, float volumeScale) {
    if (!oneShot) return;
    IAudio& audio = GetEngine().Audio();
    std::erase_if(oneShots, [&](VoiceId v) { return !audio.IsPlaying(v); });
    oneShots.push_back(audio.Play(oneShot, kind, Effective(volume * volumeScale), pitch, false));
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Update() {
    // Volume and pitch changes reach the playing clip, as a mixer channel would.
    if (voice && (appliedVolume != volume || appliedPitch != pitch)) {
        GetEngine().Audio().SetVolume(voice, Effective(volume));
        GetEngine().Audio().SetPitch(voice, pitch);
        appliedVolume = volume;
        appliedPitch = pitch;
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
    // One-shots already fired play out; they are short and the game expects a
    // tap's sound to survive the scene change it causes.
    oneShots.clear();
}

}  // namespace nadi
