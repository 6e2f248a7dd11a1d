#pragma once
// The audio service: plays clips on voices. Mixing, resampling for pitch and
// the device live behind it.
#include <cstdint>
#include <limits>

#include "platform/services/Assets.h"

namespace nadi {

using VoiceId = std::uint32_t;  // 0 is "no voice"

// What a voice carries, so a parent can set each kind apart: the music, the
// game's sounds, and the spoken words.
enum class AudioBus { Effects = 0, Music = 1, Voice = 2 };
inline constexpr int kAudioBusCount = 3;

class IAudio {
public:
    virtual ~IAudio() = default;
    virtual VoiceId Play(const ClipRef& clip, float volume, float pitch, bool loop) = 0;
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
    // A voice plays on the effects bus until told otherwise; each bus has a
    // volume (0..1) that scales what plays on it, on top of the voice's own.
    virtual void SetVoiceBus(VoiceId /*voice*/, AudioBus /*bus*/) {}
    virtual void SetBusVolume(AudioBus /*bus*/, float /*volume*/) {}
    virtual float BusVolume(AudioBus /*bus*/) const { return 1; }
};

}  // namespace nadi
