#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/sdl/SdlAudio.h"

namespace nadi {
namespace {

using Voice = SdlAudio::Voice;
// Clips keep 16-bit samples: what they play is within a step of what they were made from.
constexpr float kStep = 2.0f / 32768;

ClipRef MakeClip(std::vector<float> samples, int rate = 100) {
    auto c = std::make_shared<AudioClip>();
    c->name = "test";
    c->sampleRate = rate;
    for (float s : samples) c->samples.push_back(AudioClip::Sample(s));
    return c;
}

Voice MakeVoice(ClipRef clip, float volume = 1, float pitch = 1, bool loop = false) {
    Voice v;
    v.id = 1;
    v.clip = std::move(clip);
    v.volume = volume;
    v.pitch = pitch;
    v.loop = loop;
    return v;
}

// Mono output at the clips' own rate unless said otherwise.
std::vector<float> Mix(std::vector<Voice>& voices, int frames, int channels = 1, int rate = 100, float gain = 1) {
    std::vector<float> out(size_t(frames * channels), 99.0f);  // must be overwritten
    SdlAudio::Mix(voices, out.data(), frames, channels, rate, gain);
    return out;
}

TEST(Mixer, OverlappingOneShotsSumAndEndWithTheirClips) {
    std::vector<Voice> voices = {MakeVoice(MakeClip({0.1f, 0.1f, 0.1f, 0.1f})), MakeVoice(MakeClip({0.2f, 0.2f}))};
    const auto out = Mix(voices, 6);
    const std::vector<float> want = {0.3f, 0.3f, 0.1f, 0.1f, 0, 0};
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(out[i], want[i], kStep) << i;
    EXPECT_TRUE(voices[0].finished);
    EXPECT_TRUE(voices[1].finished);
}

TEST(Mixer, VoiceVolumeAndGainScaleAndStereoGetsBothChannels) {
    std::vector<Voice> voices = {MakeVoice(MakeClip({0.8f, 0.8f}), 0.5f)};
    const auto out = Mix(voices, 2, 2, 100, 0.5f);
    for (float s : out) EXPECT_NEAR(s, 0.2f, kStep);
}

TEST(Mixer, LoudSumsAreClippedNotWrapped) {
    std::vector<Voice> voices = {MakeVoice(MakeClip({0.9f})), MakeVoice(MakeClip({0.9f})),
                                 MakeVoice(MakeClip({-0.9f}), 3)};
    EXPECT_NEAR(Mix(voices, 1)[0], -0.9f, kStep);
    std::vector<Voice> loud = {MakeVoice(MakeClip({0.9f})), MakeVoice(MakeClip({0.9f}))};
    EXPECT_FLOAT_EQ(Mix(loud, 1)[0], 1.0f);
}

TEST(Mixer, PitchTwoHalvesTheDurationAndRateChangesStretchIt) {
    std::vector<Voice> fast = {MakeVoice(MakeClip(std::vector<float>(100, 0.5f)), 1, 2)};
    auto out = Mix(fast, 60);
    for (int i = 0; i < 50; ++i) EXPECT_NEAR(out[size_t(i)], 0.5f, kStep) << i;
    for (int i = 50; i < 60; ++i) EXPECT_EQ(out[size_t(i)], 0.0f) << i;
    EXPECT_TRUE(fast[0].finished);

    // A 50 Hz clip on a 100 Hz device lasts twice as many frames, with the
    // in-between frames interpolated.
    std::vector<Voice> slow = {MakeVoice(MakeClip({0.0f, 1.0f, 0.0f}, 50))};
    out = Mix(slow, 7);
    const std::vector<float> want = {0, 0.5f, 1, 0.5f, 0, 0, 0};
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(out[i], want[i], kStep) << i;
}

TEST(Mixer, LoopWrapsAroundWithoutEnding) {
    std::vector<Voice> voices = {MakeVoice(MakeClip({0.1f, 0.2f, 0.3f, 0.4f}), 1, 1, true)};
    const auto out = Mix(voices, 10);
    const std::vector<float> want = {0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f, 0.3f, 0.4f, 0.1f, 0.2f};
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(out[i], want[i], kStep) << i;
    EXPECT_FALSE(voices[0].finished);
    // The next buffer carries on where this one stopped.
    EXPECT_NEAR(Mix(voices, 1)[0], 0.3f, kStep);
}

TEST(Mixer, SilentMixingStillMovesVoicesOn) {
    std::vector<Voice> voices = {MakeVoice(MakeClip(std::vector<float>(10, 0.5f))),
                                 MakeVoice(MakeClip({1, 2, 3}), 1, 1, true)};
    SdlAudio::Mix(voices, nullptr, 11, 1, 100, 1);
    EXPECT_TRUE(voices[0].finished);
    EXPECT_FALSE(voices[1].finished);
    EXPECT_NEAR(voices[1].position, 2.0, 1e-9);
}

class AudioService : public ::testing::Test {
protected:
    ManualClock clock{0};
    SdlAudio audio{SdlAudio::Device::None, clock};
    std::vector<float> Render(int frames) {
        std::vector<float> out(size_t(frames * audio.Channels()), 99.0f);
        audio.Render(out.data(), frames);
        return out;
    }
    static bool Silent(const std::vector<float>& v) {
        for (float s : v)
            if (s != 0) return false;
        return true;
    }
};

// The parents' volumes: each bus scales only the sounds of its kind, those
// playing and those started after the change alike, and cannot go above full.
TEST_F(AudioService, EachKindPlaysOnItsOwnBusPlayingOrNew) {
    const int rate = audio.SampleRate();
    const struct {
        SoundKind kind;
        AudioBus bus;
    } kinds[] = {{SoundKind::Effect, AudioBus::Effects}, {SoundKind::Music, AudioBus::Music}, {SoundKind::Voice, AudioBus::Voice}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(int(k.bus));
        for (const auto& other : kinds) audio.SetBusVolume(other.bus, 1);
        const VoiceId playing = audio.Play(MakeClip(std::vector<float>(1000, 0.4f), rate), k.kind, 1, 1, true);
        const VoiceId bystander =
            audio.Play(MakeClip(std::vector<float>(1000, 0.2f), rate), k.kind == SoundKind::Effect ? SoundKind::Music : SoundKind::Effect, 1, 1, true);
        EXPECT_NEAR(Render(1)[0], 0.6f, kStep);
        audio.SetBusVolume(k.bus, 0.5f);
        EXPECT_NEAR(Render(1)[0], 0.4f, kStep);  // the playing one halves, the other kind stays
        audio.SetBusVolume(k.bus, 0);
        EXPECT_NEAR(Render(1)[0], 0.2f, kStep);
        // A sound started now is silent from its first sample, then follows the bus.
        audio.Stop(playing);
        const VoiceId fresh = audio.Play(MakeClip(std::vector<float>(1000, 0.4f), rate), k.kind, 1, 1, false);
        EXPECT_NEAR(Render(1)[0], 0.2f, kStep);
        audio.SetBusVolume(k.bus, 0.5f);
        audio.Stop(fresh);
        audio.Play(MakeClip(std::vector<float>(1000, 0.4f), rate), k.kind, 1, 1, false);
        EXPECT_NEAR(Render(1)[0], 0.4f, kStep);
        audio.SetBusVolume(k.bus, 7);
        EXPECT_FLOAT_EQ(audio.BusVolume(k.bus), 1);
        audio.Stop(bystander);
        for (VoiceId v = 1; v < 64; ++v) audio.Stop(v);
    }
}

TEST_F(AudioService, StopIsImmediate) {
    const VoiceId music = audio.Play(MakeClip(std::vector<float>(1000, 0.5f)), SoundKind::Effect, 1, 1, true);
    EXPECT_FALSE(Silent(Render(64)));
    audio.Stop(music);
    EXPECT_FALSE(audio.IsPlaying(music));
    EXPECT_TRUE(Silent(Render(64)));
}

TEST_F(AudioService, PauseHoldsThePlaceAndMuteOutlastsTheMasterVolume) {
    audio.Play(MakeClip({0.1f, 0.2f, 0.3f, 0.4f}, audio.SampleRate()), SoundKind::Effect, 1, 1, true);
    EXPECT_NEAR(Render(1)[0], 0.1f, kStep);
    audio.SetPaused(true);
    EXPECT_TRUE(Silent(Render(8)));
    audio.SetPaused(false);
    EXPECT_NEAR(Render(1)[0], 0.2f, kStep);

    audio.SetMuted(true);
    audio.SetMasterVolume(1);  // a sound switch turning sound on cannot undo --mute
    EXPECT_TRUE(Silent(Render(8)));
    EXPECT_EQ(audio.MasterVolume(), 1.0f);
}

TEST_F(AudioService, WithoutADeviceVoicesPlayOutOnTheClock) {
    EXPECT_FALSE(audio.HasDevice());
    const VoiceId shot = audio.Play(MakeClip(std::vector<float>(50, 0.5f)), SoundKind::Effect, 1, 1, false);  // half a second
    const VoiceId fastShot = audio.Play(MakeClip(std::vector<float>(50, 0.5f)), SoundKind::Effect, 1, 2, false);
    const VoiceId music = audio.Play(MakeClip(std::vector<float>(50, 0.5f)), SoundKind::Effect, 1, 1, true);
    EXPECT_TRUE(audio.IsPlaying(shot));
    clock.Advance(0.3);
    EXPECT_TRUE(audio.IsPlaying(shot));
    EXPECT_FALSE(audio.IsPlaying(fastShot));  // pitch 2: done after a quarter second
    clock.Advance(0.3);
    EXPECT_FALSE(audio.IsPlaying(shot));
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_EQ(audio.VoiceCount(), 1u);
}

TEST_F(AudioService, BadArgumentsAreHarmless) {
    EXPECT_EQ(audio.Play(nullptr, SoundKind::Effect, 1, 1, false), 0u);
    EXPECT_FALSE(audio.IsPlaying(0));
    audio.Stop(12345);
    audio.SetVolume(12345, 1);
    // A pitch of 0 must not hold a voice forever.
    const VoiceId stuck = audio.Play(MakeClip(std::vector<float>(10, 0.5f)), SoundKind::Effect, 1, 0, false);
    clock.Advance(20);
    EXPECT_FALSE(audio.IsPlaying(stuck));
    // The empty clip ends at once, even on a loop.
    audio.Play(MakeClip({}), SoundKind::Effect, 1, 1, true);
    EXPECT_TRUE(Silent(Render(4)));
}

TEST_F(AudioService, RunawayOneShotsAreCappedByDroppingTheOldest) {
    const VoiceId music = audio.Play(MakeClip(std::vector<float>(100, 0.1f)), SoundKind::Effect, 1, 1, true);
    const VoiceId firstShot = audio.Play(MakeClip(std::vector<float>(100, 0.1f)), SoundKind::Effect, 1, 1, false);
    for (size_t i = 0; i < SdlAudio::kMaxVoices + 10; ++i) audio.Play(MakeClip(std::vector<float>(100, 0.1f)), SoundKind::Effect, 1, 1, false);
    EXPECT_EQ(audio.VoiceCount(), SdlAudio::kMaxVoices);
    EXPECT_TRUE(audio.IsPlaying(music));
    EXPECT_FALSE(audio.IsPlaying(firstShot));
}

// SDL's dummy driver is a real device with its own thread, so the device's
// rest is seen as it would be on a sound card.
TEST(AudioDevice, RestsAfterASecondWithNothingToHearAndWakesForTheNextSound) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ManualClock clock{0};
    SdlAudio audio{SdlAudio::Device::Default, clock};
    if (!audio.HasDevice()) GTEST_SKIP() << "no dummy audio driver";
    const auto kNever = std::numeric_limits<double>::infinity();
    const ClipRef longClip = MakeClip(std::vector<float>(48000 * 60, 0.1f), 48000);  // a minute

    // A game that starts without sound (muted, nothing playing) lets it rest.
    EXPECT_TRUE(audio.DeviceOpen());
    EXPECT_DOUBLE_EQ(audio.SecondsUntilDue(), 1.0);
    clock.Advance(0.5);
    audio.Poll();
    EXPECT_TRUE(audio.DeviceOpen());
    clock.Advance(0.5);
    audio.Poll();
    EXPECT_FALSE(audio.DeviceOpen());
    EXPECT_EQ(audio.SecondsUntilDue(), kNever);

    // The next sound opens it before its first buffer, and music keeps it open.
    const VoiceId music = audio.Play(longClip, SoundKind::Effect, 1, 1, true);
    EXPECT_TRUE(audio.DeviceOpen());
    clock.Advance(5);
    audio.Poll();
    EXPECT_TRUE(audio.DeviceOpen());

    // Each way of making the music inaudible rests the device, and undoing it
    // wakes the device at once.
    struct Case {
        const char* what;
        std::function<void()> silence, undo;
    };
    const Case cases[] = {
        {"muted", [&] { audio.SetMuted(true); }, [&] { audio.SetMuted(false); }},
        {"switched off", [&] { audio.SetMasterVolume(0); }, [&] { audio.SetMasterVolume(1); }},
        {"voice at 0", [&] { audio.SetVolume(music, 0); }, [&] { audio.SetVolume(music, 1); }},
        {"paused", [&] { audio.SetPaused(true); }, [&] { audio.SetPaused(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.silence();
        clock.Advance(1.0);
        audio.Poll();
        EXPECT_FALSE(audio.DeviceOpen());
        EXPECT_TRUE(audio.IsPlaying(music));  // the music goes on, unheard
        c.undo();
        EXPECT_TRUE(audio.DeviceOpen());
    }

    // A one-shot that ends while the device rests is over on the clock.
    audio.Stop(music);
    const VoiceId shot = audio.Play(MakeClip(std::vector<float>(48000, 0.1f), 48000), SoundKind::Effect, 1, 1, false);
    audio.SetMuted(true);
    clock.Advance(1.0);
    audio.Poll();
    EXPECT_FALSE(audio.DeviceOpen());
    clock.Advance(1.5);
    EXPECT_FALSE(audio.IsPlaying(shot));
}

}  // namespace
}  // namespace nadi
