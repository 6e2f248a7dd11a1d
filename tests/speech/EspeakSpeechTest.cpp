// The real espeak-ng voice behind the speech service: what reaches the mixer,
// in which order, and what Stop and Shutdown do to words on their way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/espeak/EspeakSpeech.h"

namespace nadi {
namespace {

constexpr int kWaitMs = 60000;  // an upper bound for the worker, not a timing check

// Keeps every clip it was given; a voice plays until the test finishes it.
class CaptureAudio final : public IAudio {
public:
    VoiceId Play(const ClipRef& clip, SoundKind kind, float, float, bool) override {
        clips.push_back(clip);
        kinds.push_back(kind);
        playing.insert(next);
        return next++;
    }
    void Stop(VoiceId voice) override {
        if (playing.erase(voice)) stopped.push_back(voice);
    }
    bool IsPlaying(VoiceId voice) const override { return playing.count(voice) > 0; }
    void SetVolume(VoiceId, float) override {}
    void SetPitch(VoiceId, float) override {}
    void SetMasterVolume(float) override {}
    float MasterVolume() const override { return 1; }
    void SetPaused(bool) override {}

    void FinishAll() { playing.clear(); }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const ClipRef& c : clips) names.push_back(c->name);
        return names;
    }

    std::vector<ClipRef> clips;
    std::vector<SoundKind> kinds;
    std::set<VoiceId> playing;
    std::vector<VoiceId> stopped;
    VoiceId next = 1;
};

// Seconds of 10 ms windows loud enough to be speech rather than espeak's pauses.
double VoicedSeconds(const AudioClip& clip) {
    const std::size_t window = std::size_t(clip.sampleRate / 100);
    std::size_t voiced = 0;
    for (std::size_t start = 0; start + window <= clip.samples.size(); start += window) {
        double energy = 0;
        for (std::size_t i = start; i < start + window; ++i) energy += double(clip.At(i)) * clip.At(i);
        if (std::sqrt(energy / double(window)) > 0.02) ++voiced;
    }
    return double(voiced) / 100.0;
}

struct SpeechFixture : testing::Test {
    std::shared_ptr<CaptureAudio> audio = std::make_shared<CaptureAudio>();
    EspeakSpeech speech{audio, std::string(NADI_TEST_ASSETS) + "/pronunciation.tsv"};

    // Lets the worker finish, then plays everything it made, one clip after the other.
    std::vector<std::string> PlayAll() {
        EXPECT_TRUE(speech.WaitIdleForTest(kWaitMs));
        for (int frame = 0; frame < 100; ++frame) {
            speech.Poll();
            audio->FinishAll();
        }
        return audio->Names();
    }
};

TEST_F(SpeechFixture, WorkerSpeaksAZhTwWord) {
    speech.Initialize("zh-TW");
    speech.Queue("蘋果");
    ASSERT_TRUE(speech.WaitIdleForTest(kWaitMs));
    speech.Poll();
    ASSERT_EQ(audio->Names(), std::vector<std::string>{"蘋果"});
    const AudioClip& clip = *audio->clips[0];
    EXPECT_GT(clip.sampleRate, 8000);
    EXPECT_GT(VoicedSeconds(clip), 0.3);
}

TEST_F(SpeechFixture, WorkerStopThenQueuePlaysOnlyTheNewWord) {
    speech.Initialize("zh-TW");
    ASSERT_TRUE(speech.WaitIdleForTest(kWaitMs));
    // Stopped while still queued: never synthesised, never played.
    speech.Queue("蘋果");
    speech.Stop();
    speech.Queue("香蕉");
    EXPECT_EQ(PlayAll(), std::vector<std::string>{"香蕉"});

    // Stopped while the worker synthesises it (a long text, so that Stop lands
    // in the middle): what it made is thrown away.
    std::string longText;
    for (int i = 0; i < 100; ++i) longText += "蘋果";
    speech.Queue(longText);
    ASSERT_TRUE(speech.WaitSynthesizingForTest(kWaitMs));
    speech.Stop();
    speech.Queue("香蕉");
    EXPECT_EQ(PlayAll(), (std::vector<std::string>{"香蕉", "香蕉"}));

    // Stopped while it is playing: cut at once, and the next word follows.
    speech.Queue("西瓜");
    speech.Queue("葡萄");
    ASSERT_TRUE(speech.WaitIdleForTest(kWaitMs));
    speech.Poll();
    ASSERT_EQ(audio->Names().back(), "西瓜");
    const VoiceId melon = audio->next - 1;
    speech.Stop();
    EXPECT_EQ(audio->stopped, std::vector<VoiceId>{melon});
    speech.Queue("草莓");
    EXPECT_EQ(PlayAll(), (std::vector<std::string>{"香蕉", "香蕉", "西瓜", "草莓"}));
}

TEST_F(SpeechFixture, WorkerPlaysQueuedWordsOneAfterAnother) {
    speech.Initialize("zh-TW");
    speech.Queue("蘋果");
    speech.Queue("香蕉");
    speech.Queue("西瓜");
    ASSERT_TRUE(speech.WaitIdleForTest(kWaitMs));
    speech.Poll();
    speech.Poll();  // 蘋果 still playing: nothing starts over it
    EXPECT_EQ(audio->Names(), std::vector<std::string>{"蘋果"});
    audio->FinishAll();
    speech.Poll();
    EXPECT_EQ(audio->Names(), (std::vector<std::string>{"蘋果", "香蕉"}));
    EXPECT_EQ(PlayAll(), (std::vector<std::string>{"蘋果", "香蕉", "西瓜"}));
}

TEST_F(SpeechFixture, WorkerShutdownJoinsAndInitializeWorksAgain) {
    LogCapture log;
    speech.Initialize("zh-TW");
    speech.Initialize("zh-TW");  // every menu start does this
    speech.Queue("蘋果");
    speech.Queue("香蕉");
    speech.Shutdown();  // with work still queued
    speech.Poll();
    EXPECT_TRUE(audio->clips.empty());

    speech.Queue("西瓜");  // nobody to say it
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Speech] Not initialised; '西瓜' is not spoken."));

    speech.Initialize("zh-TW");
    speech.Queue("草莓");
    EXPECT_EQ(PlayAll(), std::vector<std::string>{"草莓"});
    EXPECT_GT(VoicedSeconds(*audio->clips[0]), 0.2);
    speech.Shutdown();
    speech.Shutdown();
}

TEST_F(SpeechFixture, WorkerSkipsWhatCannotBePronounced) {
    LogCapture log;
    speech.Initialize("zh-TW");
    speech.Queue("😀");
    speech.Queue("蘋果😀");
    EXPECT_EQ(PlayAll(), std::vector<std::string>{"蘋果😀"});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Speech] Nothing to say in '😀'."));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Speech] No reading for '😀' in '蘋果😀'."));
}

TEST_F(SpeechFixture, WorkerOtherLocales) {
    LogCapture log;
    speech.Initialize("en-US");
    speech.Queue("apple");
    EXPECT_EQ(PlayAll(), std::vector<std::string>{"apple"});
    EXPECT_GT(VoicedSeconds(*audio->clips[0]), 0.2);

    // No such voice: a warning, and every call stays safe and silent.
    speech.Initialize("xx-YY");
    speech.Queue("apple");
    EXPECT_EQ(PlayAll(), std::vector<std::string>{"apple"});
    EXPECT_TRUE(
        log.Contains(LogLevel::Warning, "[Speech] espeak-ng has no voice for 'xx-YY'; speech stays silent."));
    speech.Stop();

    // Back to the game's voice on the same worker.
    speech.Initialize("zh-TW");
    speech.Queue("香蕉");
    EXPECT_EQ(PlayAll(), (std::vector<std::string>{"apple", "香蕉"}));
}

// espeak-ng is started once per process, so this runs in a fresh one that
// points espeak at an empty data folder before anything starts it.
TEST(EspeakSpeechDeath, WorkerWithoutEspeakDataStaysSilent) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string empty = testing::TempDir() + "/no_espeak_data";
    std::filesystem::create_directories(empty);
    EXPECT_EXIT(
        {
            setenv("ESPEAK_DATA_PATH", empty.c_str(), 1);
            LogCapture log;
            auto audio = std::make_shared<CaptureAudio>();
            EspeakSpeech speech(audio, std::string(NADI_TEST_ASSETS) + "/pronunciation.tsv");
            speech.Initialize("zh-TW");
            speech.Queue("蘋果");
            const bool idle = speech.WaitIdleForTest(kWaitMs);
            speech.Poll();
            speech.Stop();
            speech.Shutdown();
            speech.Initialize("zh-TW");
            speech.Queue("香蕉");
            speech.WaitIdleForTest(kWaitMs);
            speech.Poll();
            const bool warned = log.Contains(LogLevel::Warning, "[Speech] espeak-ng could not start");
            std::exit(idle && warned && audio->clips.empty() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// The program may end through exit() with the worker busy: choosing the voice
// just after the menu started it, or in the middle of a word. The worker is
// stopped and joined before any static object goes (under the thread
// sanitizer the old way was a use after free). The speech service itself is
// never destroyed here, as when exit() cuts the program short.
TEST(EspeakSpeechDeath, WorkerBusyWhenTheProgramExitsIsJoinedBeforeStaticsGo) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const bool midWord : {false, true}) {
        SCOPED_TRACE(midWord ? "in the middle of a word" : "choosing the voice");
        EXPECT_EXIT(
            {
                // Registered before the speech's own handler, so it runs after it.
                std::atexit([] {
                    if (EspeakSpeech::LiveWorkers() != 0) std::_Exit(3);
                });
                auto audio = std::make_shared<CaptureAudio>();
                auto* speech = new EspeakSpeech(audio, std::string(NADI_TEST_ASSETS) + "/pronunciation.tsv");
                speech->Initialize("zh-TW");
                if (midWord) {
                    std::string longText;
                    for (int i = 0; i < 200; ++i) longText += "蘋果香蕉西瓜草莓";
                    speech->Queue(longText);
                    if (!speech->WaitSynthesizingForTest(kWaitMs)) std::_Exit(4);
                }
                std::exit(0);
            },
            testing::ExitedWithCode(0), "");
    }
}

TEST_F(SpeechFixture, ASleepingWindowLooksInWhileAWordIsOnItsWayOrPlaying) {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    speech.Initialize("zh-TW");
    ASSERT_TRUE(speech.WaitIdleForTest(kWaitMs));
    EXPECT_EQ(speech.SecondsUntilDue(), kNever);
    speech.Queue("蘋果");
    EXPECT_LE(speech.SecondsUntilDue(), 0.05) << "being made";
    ASSERT_TRUE(speech.WaitIdleForTest(kWaitMs));
    EXPECT_LE(speech.SecondsUntilDue(), 0.05) << "made, waiting to be handed over";
    speech.Poll();
    EXPECT_LE(speech.SecondsUntilDue(), 0.05) << "playing";
    audio->FinishAll();
    speech.Poll();
    EXPECT_EQ(speech.SecondsUntilDue(), kNever);
}

}  // namespace
}  // namespace nadi
