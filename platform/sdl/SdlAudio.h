#pragma once
// The audio service on an SDL audio device: a small mixer that plays clips on
// voices, each with its own volume and pitch, one-shots overlapping freely and
// music looping without a gap.
//
// The device pulls samples on its own thread through the callback; the game
// changes voices on the main thread. One mutex guards the voice list, held
// only for short list edits and for one buffer's mixing.
//
// Without a device (no sound card, a server with no audio) every call still
// works and voices play out in silence on the clock, so the game cannot tell.
// The same happens while the device rests: after a second in which nothing
// could be heard (muted, switched off, nothing playing) it is closed, so that
// a resting game wakes no audio thread, and the next sound opens it again.
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/services/IAudio.h"

namespace nadi {

class SdlAudio final : public IAudio {
public:
    struct Voice {
        VoiceId id = 0;
        ClipRef clip;
        double position = 0;  // read position in clip samples
        float volume = 1;
        float pitch = 1;
        bool loop = false;
        bool finished = false;  // a one-shot that reached its end
        AudioBus bus = AudioBus::Effects;
        float busGain = 1;  // its bus's volume, kept on the voice for the mixer
    };

    // The mixer itself, free of any device: overwrites `out` (`frames` frames
    // of `channels` interleaved floats) with the sum of the voices, each
    // resampled from its clip's rate to `deviceRate` × its pitch by linear
    // interpolation, times its volume and `gain`, clipped to [-1, 1]. Voices
    // move on by the frames mixed; a one-shot that ends is marked finished.
    // With `out` null the voices only move on (silent playback).
    static void Mix(std::vector<Voice>& voices, float* out, int frames, int channels, int deviceRate, float gain);

    enum class Device { Default, None };
    // Opens the default output device; a failure logs a warning and leaves
    // the service silent. `clock` times silent playback.
    explicit SdlAudio(Device device = Device::Default, const IClock& clock = SystemClock());
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    VoiceId Play(const ClipRef& clip, SoundKind kind, float volume, float pitch, bool loop) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetMasterVolume(float volume) override;
    float MasterVolume() const override;
    void SetPaused(bool paused) override;
    void Poll() override;
    double SecondsUntilDue() const override;
    void SetBusVolume(AudioBus bus, float volume) override;
    float BusVolume(AudioBus bus) const override;

    // Silences the program whatever the game sets as its master volume (the
    // --mute option), so that a sound switch cannot undo it.
    void SetMuted(bool muted);
    // A device could be opened (it may be resting now).
    bool HasDevice() const { return available; }
    // The device is open and its thread is pulling samples.
    bool DeviceOpen() const;
    int SampleRate() const { return rate; }
    int Channels() const { return channels; }
    size_t VoiceCount() const;

    // One buffer as the device callback makes it; tests call it directly.
    void Render(float* out, int frames);

    // More voices than this and the oldest one-shot makes room: a runaway
    // caller must not grow the mixing work without bound.
    static constexpr size_t kMaxVoices = 64;
    // Seconds with nothing to hear before the device is closed.
    static constexpr double kRestAfterSeconds = 1.0;

private:
    static void Callback(void* self, std::uint8_t* stream, int bytes);
    void PruneLocked() const;
    void AdvanceSilentLocked() const;
    Voice* FindLocked(VoiceId id) const;
    bool AudibleLocked() const;
    bool OpenDevice();
    void CloseDevice();
    void WakeIfAudible();

    mutable std::mutex mutex;
    mutable std::vector<Voice> voices;
    const IClock& clock;
    mutable double silentLast = 0;
    double lastAudible = 0;
    bool available = false;   // a device opened once; only the main thread changes it
    std::uint32_t device = 0;  // open now, or 0 while resting
    int rate = 48000;
    int channels = 2;
    float master = 1;
    float busVolumes[kAudioBusCount] = {1, 1, 1};
    bool muted = false;
    bool paused = false;
    VoiceId next = 1;
};

}  // namespace nadi
