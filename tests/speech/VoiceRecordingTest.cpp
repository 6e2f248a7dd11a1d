/*
 * Checks how a parent's recorded word goes from raw microphone samples to playback.
 * PrepareVoiceTake trims and levels the samples, VoiceRecordings stores the take as a WAV in the
 * first of its folders and looks it up in all of them, and RecordedVoiceSpeech plays it in place
 * of the synthesized voice. The signals are synthetic, and the fixture gives each storage test its
 * own temporary folder on the real disk. Speech and audio output are recording fakes, so playback
 * moves on when a test advances the audio and polls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/core/Log.h"
#include "platform/fakes/Fakes.h"
#include "platform/fakes/WavFileCapture.h"
#include "platform/services/DiskStorage.h"
#include "platform/services/RecordedVoiceSpeech.h"
#include "platform/services/VoiceRecordings.h"
#include "platform/services/VoiceTake.h"
#include "platform/services/WavFile.h"

namespace nadi {
namespace {

namespace fs = std::filesystem;
// One sample is one millisecond, so the vectors stay small and lengths are easy to check: a breath
// of 0.08 s is 80 samples.
constexpr int kRate = 1000;

// Silence, then a word at `level` lasting `seconds`, then silence.
std::vector<float> Word(float level, float seconds, float before = 0.5f, float after = 0.5f) {
    // The silence is faint but not zero, so trimming has to work by loudness; looking for exact
    // zeros would keep all of it.
    std::vector<float> s(size_t(before * kRate), 0.001f);
    // The sine moves one radian per sample, about six samples to a cycle, so over a few hundred
    // samples the peak comes very close to `level`.
    for (int i = 0; i < int(seconds * kRate); ++i) s.push_back(level * std::sin(float(i)));
    s.resize(s.size() + size_t(after * kRate), -0.001f);
    return s;
}

// An empty vector gives 0, which is the peak the silent cases expect.
float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

TEST(VoiceTake, TrimsEvensOutAndCuts) {
    struct Case {
        const char* what;
        std::vector<float> raw;
        float seconds;  // expected length
        float peak;
        bool cut, silent;
    };
    // The first case holds 500 + 1000 + 500 samples; trimming leaves 80 + 1000 + 80 = 1160, or
    // 1.16 s, and a gain of about 4.45 takes 0.2 to 0.89. The whisper would need nearly 30 times,
    // so the cap leaves it at 0.03 x 12 = 0.36. With no silence around the word there is no breath
    // to keep, and none is added: the length stays 1.0 s.
    const Case cases[] = {
        // A word of 1 s keeps a breath of 0.08 s at each end.
        {"quiet word lifted", Word(0.2f, 1.0f), 1.16f, 0.89f, false, false},
        {"loud word lowered", Word(1.0f, 1.0f), 1.16f, 0.89f, false, false},
        // A whisper is lifted by at most 12 times.
        {"whisper capped", Word(0.03f, 1.0f), 1.16f, 0.36f, false, false},
        {"too long", Word(0.5f, 7.0f), 5.0f, 0.89f, true, false},
        {"word at the very start", Word(0.5f, 1.0f, 0, 0), 1.0f, 0.89f, false, false},
        {"only room noise", std::vector<float>(3000, 0.01f), 0, 0, false, true},
        {"nothing", {}, 0, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const VoiceTake take = PrepareVoiceTake(c.raw, kRate);
        EXPECT_EQ(take.cut, c.cut);
        EXPECT_EQ(take.silent, c.silent);
        // The tolerance of 0.01 s is 10 samples, since the sine passes near zero and the detected
        // edge may fall a little inside the word.
        EXPECT_NEAR(float(take.samples.size()) / kRate, c.seconds, 0.01f);
        EXPECT_NEAR(Peak(take.samples), c.peak, 0.02f);
    }
}

TEST(VoiceTake, SavedWavReadsBackAsTheSameWord) {
    // Word counts its samples at kRate, so these 1400 samples last under 0.09 s when taken as
    // 16000 Hz.
    const VoiceTake take = PrepareVoiceTake(Word(0.5f, 0.4f), 16000);
    const std::string wav = EncodeWav16(take.samples, 16000);
    const auto clip = DecodeWav(wav, "x");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->sampleRate, 16000);
    ASSERT_EQ(clip->samples.size(), take.samples.size());
    // A 16-bit step is about 0.00003, so rounding fits within 1e-4. The stride of 97 spot-checks
    // the clip.
    for (size_t i = 0; i < take.samples.size(); i += 97) EXPECT_NEAR(clip->At(i), take.samples[i], 1e-4);
}

class VoiceFolders : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep tests that run at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() / ("nadi-voice-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended before TearDown may have left files under the same name, and they would
        // count as recordings.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    std::shared_ptr<IStorage> Folder(const std::string& name) {
        return std::make_shared<DiskStorage>((root / name).string());
    }
    // Lasts about 0.46 s with its breaths; the playback test relies on this being under a second.
    VoiceTake Take() { return PrepareVoiceTake(Word(0.5f, 0.3f), kRate); }
    fs::path root;
};

TEST_F(VoiceFolders, WordsNameOnlyPlainFiles) {
    EXPECT_EQ(VoiceRecordings::FileName("蘋果"), "蘋果.wav");
    for (const char* bad : {"", "../蘋果", "a/b", "/etc/passwd", ".hidden", "..", "a\\b"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(VoiceRecordings::FileName(bad));
    }
    VoiceRecordings voices({Folder("voice")});
    EXPECT_FALSE(voices.Save("../蘋果", Take()));
    // From the voice folder, "../蘋果" would land here, directly under root.
    EXPECT_FALSE(fs::exists(root / "蘋果.wav"));
}

TEST_F(VoiceFolders, SavedInTheFirstFolderFoundInAnyAndRemoved) {
    auto child = Folder("child/voice"), family = Folder("voice");
    // Both objects share the family storage, so what one saves there the other finds.
    VoiceRecordings familyOnly({family});
    ASSERT_TRUE(familyOnly.Save("香蕉", Take()));
    EXPECT_TRUE(fs::exists(root / "voice" / "香蕉.wav"));

    VoiceRecordings both({child, family});
    EXPECT_TRUE(both.Has("香蕉"));  // the family's recording serves the child too
    ASSERT_TRUE(both.Save("蘋果", Take()));
    EXPECT_TRUE(fs::exists(root / "child" / "voice" / "蘋果.wav"));
    // The save went to the child's folder alone, as the first in the list.
    EXPECT_FALSE(familyOnly.Has("蘋果"));
    EXPECT_TRUE(both.Load("蘋果"));
    EXPECT_TRUE(both.Remove("蘋果"));
    EXPECT_FALSE(both.Has("蘋果"));
}

// The child who plays now: a data folder that changes when another child is chosen.
// Only its folder is asked.
class ChildFolder final : public IStorage {
public:
    // `folder` stays public so a test can switch children after VoiceRecordings already holds the
    // pointer.
    explicit ChildFolder(std::string f) : folder(std::move(f)) {}
    std::string DataFolder() const override { return folder; }
    bool Exists(std::string_view) const override { return false; }
    std::optional<std::string> ReadText(std::string_view) const override { return std::nullopt; }
    bool WriteText(std::string_view, std::string_view) override { return false; }
    std::optional<std::string> MoveAside(std::string_view) override { return std::nullopt; }
    bool Remove(std::string_view) override { return false; }
    std::string folder;
};

TEST_F(VoiceFolders, EachChildsOwnRecordingsComeFirstAndTheFamilysServeEveryone) {
    // With root as its data folder, this child's "voice" folder is the same directory as the
    // family's, so the first save below serves both.
    auto child = std::make_shared<ChildFolder>(root.string());  // the first child's folder is the data folder
    VoiceRecordings voices({Folder("voice")});
    voices.FollowChild(child);
    ASSERT_TRUE(voices.Save("蘋果", Take()));
    EXPECT_TRUE(fs::exists(root / "voice" / "蘋果.wav"));

    // No second FollowChild call: the folder has to be asked for again on later use, not
    // remembered from the first time.
    child->folder = (root / "children" / "2").string();
    EXPECT_TRUE(voices.Has("蘋果"));  // the family's
    ASSERT_TRUE(voices.Save("香蕉", Take()));
    EXPECT_TRUE(fs::exists(root / "children" / "2" / "voice" / "香蕉.wav"));

    child->folder = root.string();
    EXPECT_FALSE(voices.Has("香蕉"));  // the second child's own
}

TEST_F(VoiceFolders, ABrokenRecordingIsSkippedWithAWarning) {
    fs::create_directories(root / "voice");
    // The stream is a temporary, closed at the end of the statement, so the bytes are on disk
    // before Load reads them. It creates no folders, hence the line above.
    std::ofstream(root / "voice" / "蘋果.wav") << "not a wav";
    VoiceRecordings voices({Folder("voice")});
    LogCapture log;
    EXPECT_FALSE(voices.Load("蘋果"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "voice/蘋果.wav"));
}

TEST_F(VoiceFolders, ARecordedWordIsPlayedAndEveryOtherTextSynthesized) {
    auto voices = std::make_shared<VoiceRecordings>(std::vector<std::shared_ptr<IStorage>>{Folder("voice")});
    ASSERT_TRUE(voices->Save("蘋果", Take()));
    ASSERT_TRUE(voices->Save("香蕉", Take()));
    fs::create_directories(root / "voice");
    // The file exists but does not decode, so this word must fall back to the synthesizer instead
    // of staying unspoken.
    std::ofstream(root / "voice" / "西瓜.wav") << "broken";
    auto synth = std::make_shared<RecordingSpeech>();
    auto audio = std::make_shared<RecordingAudio>();
    RecordedVoiceSpeech speech(synth, audio, voices);
    LogCapture log;

    speech.Queue("蘋果");
    speech.Queue("香蕉");  // waits for the first recording
    speech.Queue("貓");
    speech.Queue("西瓜");
    EXPECT_TRUE(log.Contains("[Speech] Play voice/蘋果.wav"));
    EXPECT_TRUE(log.Contains("[Speech] Play voice/香蕉.wav"));
    // Both recordings are logged when queued, but the second has not started: one clip plays at a
    // time.
    ASSERT_EQ(audio->played.size(), 1u);
    EXPECT_EQ(audio->played[0].clip, "voice/蘋果.wav");
    EXPECT_EQ(synth->Queued(), (std::vector<std::string>{"貓", "西瓜"}));

    // One second outlasts the first take, and Poll is what then starts the waiting one.
    audio->Advance(1.0);
    speech.Poll();
    ASSERT_EQ(audio->played.size(), 2u);
    EXPECT_EQ(audio->played[1].clip, "voice/香蕉.wav");

    speech.Queue("蘋果");
    speech.Stop();  // stops the parent's voice and the synthesized one
    EXPECT_FALSE(audio->IsPlaying(audio->played.back().voice));
    EXPECT_EQ(synth->calls.back(), "stop");
}

TEST_F(VoiceFolders, TheSlowPaceReachesTheSynthesizedVoiceBehindTheRecordings) {
    auto voices = std::make_shared<VoiceRecordings>(std::vector<std::shared_ptr<IStorage>>{Folder("voice")});
    auto synth = std::make_shared<RecordingSpeech>();
    RecordedVoiceSpeech speech(synth, std::make_shared<RecordingAudio>(), voices);
    // Calling through the interface proves that the wrapper overrides these methods and forwards
    // the rate; a call on the concrete type could hide a mismatch.
    ISpeech& asTheGameSeesIt = speech;
    asTheGameSeesIt.SetRate(0.7f);
    EXPECT_FLOAT_EQ(synth->rate, 0.7f);
    EXPECT_TRUE(asTheGameSeesIt.HasVoice());
}

TEST_F(VoiceFolders, ATakeFromTheMicrophoneBecomesTheWordsVoice) {
    const std::string wavPath = (root / "take.wav").string();
    std::ofstream(wavPath, std::ios::binary) << EncodeWav16(Word(0.3f, 0.5f), 16000);
    WavFileCapture microphone(wavPath);
    ASSERT_TRUE(microphone.Available());
    ASSERT_TRUE(microphone.Start());
    // Stop hands over the raw samples, and the capture's own rate goes with them because trimming
    // measures in seconds.
    const VoiceTake take = PrepareVoiceTake(microphone.Stop(), microphone.SampleRate());
    VoiceRecordings voices({Folder("voice")});
    ASSERT_TRUE(voices.Save("蘋果", take));
    const auto clip = voices.Load("蘋果");
    ASSERT_TRUE(clip);
    std::vector<float> played(clip->samples.size());
    for (size_t i = 0; i < played.size(); ++i) played[i] = clip->At(i);
    // The word went in at 0.3, so 0.89 shows that the levelled take was stored, not the raw one.
    EXPECT_NEAR(Peak(played), 0.89f, 0.01f);

    // An empty path stands for a device without a microphone: Start fails and Stop still returns
    // an empty take.
    WavFileCapture none("");
    EXPECT_FALSE(none.Available());
    EXPECT_FALSE(none.Start());
    EXPECT_TRUE(none.Stop().empty());
}

}  // namespace
}  // namespace nadi
