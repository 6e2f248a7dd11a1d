#pragma once
// The audio service: plays clips on voices. Mixing, resampling for pitch and
// the device live behind it.
#include <cstdint>
#include <limits>

#include "platform/services/Assets.h"

namespace nadi {

using VoiceId = std::uint32_t;  // 0 is "no voice"

// What a sound is: one of the game's sounds, the music, or a spoken word
// (synthesised or recorded). Every sound is played as one of these kinds.
enum class SoundKind { Effect, Music, Voice };

// Where the mixer sums each kind, so a parent can set each apart: one bus a kind.
enum class AudioBus { Effects = 0, Music = 1, Voice = 2 };
inline constexpr int kAudioBusCount = 3;

// The one place that says which bus a kind of sound plays on.
constexpr AudioBus BusOf(SoundKind kind) {
    switch (kind) {
        case SoundKind::Music: return AudioBus::Music;
        case SoundKind::Voice: return AudioBus::Voice;
        case SoundKind::Effect: break;
    }
    return AudioBus::Effects;
}

class IAudio {
public:
    virtual ~IAudio() = default;
    // A new voice on the bus of its kind, at that bus's volume from its first sample.
    virtual VoiceId Play(const ClipRef& clip, SoundKind kind, float volume, float pitch, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    // The listener's volume, applied to every voice (the sound switch, --mute).
    virtual void SetMasterVolume(float volume) = 0;
    virtual float MasterVolume() const = 0;
    // Pauses or resumes every voice (app sent to the background).
    virtual void SetPaused(bool paused) = 0;
    // Called once a frame on the main thread: a device may rest while
    // nothing can be heard.
    virtual void Poll() {}
    // Real seconds until Poll has something to do (a device to put to rest).
    virtual double SecondsUntilDue() const { return std::numeric_limits<double>::infinity(); }
    // Each bus has a volume (0..1) that scales what plays on it, on top of the
    // voice's own, for the voices playing and those still to come.
    virtual void SetBusVolume(AudioBus /*bus*/, float /*volume*/) {}
    virtual float BusVolume(AudioBus /*bus*/) const { return 1; }
};

}  // namespace nadi
