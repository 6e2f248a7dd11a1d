#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/services/Assets.h"
#include "platform/services/IAudio.h"

namespace nadi {

// Plays clips through the audio service: one main clip (music, loops) and
// any number of overlapping one-shots.
class AudioSource : public Component {
    NADI_COMPONENT(AudioSource)
public:
    AudioSource() = default;
    AudioSource(const AudioSource& o)
        : Component(o), clip(o.clip), volume(o.volume), pitch(o.pitch), loop(o.loop), playOnAwake(o.playOnAwake), mute(o.mute),
          kind(o.kind) {}

    ClipRef clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    // What it plays; the kept music node's keeper makes its source music.
    SoundKind kind = SoundKind::Effect;

    void Play();
    void Stop();
    bool IsPlaying() const;
    void PlayOneShot(const ClipRef& oneShot, float volumeScale = 1);

    void Awake() override;
    void Update() override;
    bool WantsFrames() const override { return false; }  // hands on volume changes made elsewhere
    void OnDisable() override;
    void OnDestroy() override;

private:
    float Effective(float v) const { return mute ? 0 : v; }
    VoiceId voice = 0;
    std::vector<VoiceId> oneShots;
    float appliedVolume = -1, appliedPitch = -1;
};

}  // namespace nadi
