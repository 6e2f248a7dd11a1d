// The parents' sliders as heard: the real mixer, the real synthesised voice
// and a real recording, measured on the mixer's output. Each kind of sound
// (a game sound, the music, a synthesised word, a recorded word) follows its
// own slider whether it was playing or started after the change: at 0 it is
// silent, at 0.5 half as loud, and the other sliders leave it alone. The slow
// voice makes synthesised words longer, through the recordings' wrapper.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

#include "app/kit/MenuKit.h"
#include "app/kit/SceneKit.h"
#include "platform/espeak/EspeakSpeech.h"
#include "platform/fakes/Harness.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/services/AssetResources.h"
#include "platform/services/DiskStorage.h"
#include "platform/services/ISettings.h"
#include "platform/services/RecordedVoiceSpeech.h"
#include "platform/services/VoiceRecordings.h"
#include "platform/services/VoiceTake.h"
#include "platform/ui/AudioSource.h"
#include "shell/ParentSettings.h"
#include "shell/SettingsKeys.h"
#include "tests/history/TempFolder.h"

namespace nadi {
namespace {

constexpr int kWaitMs = 60000;  // a bound for the speech worker, not a timing check

struct Corner {
    test::TempFolder dir;
    ManualClock mixerClock{0};
    std::shared_ptr<SdlAudio> audio = std::make_shared<SdlAudio>(SdlAudio::Device::None, mixerClock);
    std::shared_ptr<EspeakSpeech> synth =
        std::make_shared<EspeakSpeech>(audio, std::string(NADI_TEST_ASSETS) + "/pronunciation.tsv");
    std::shared_ptr<RecordedVoiceSpeech> speech;
    std::unique_ptr<Harness> h;

    Corner() {
        std::filesystem::create_directories(dir.path / "voice");
        // The parent's 襪子: half a second of a steady tone.
        std::vector<float> word(8000);
        for (size_t i = 0; i < word.size(); ++i) word[i] = 0.6f * std::sin(float(i) * 0.2f);
        std::ofstream(dir.path / "voice" / "襪子.wav", std::ios::binary) << EncodeWav16(word, 16000);
        auto voices = std::make_shared<VoiceRecordings>(std::vector<std::shared_ptr<IStorage>>{
            std::make_shared<DiskStorage>((dir.path / "voice").string())});
        speech = std::make_shared<RecordedVoiceSpeech>(synth, audio, voices);
        Services s;
        s.resources = std::make_shared<AssetResources>(NADI_TEST_ASSETS);
        s.audio = audio;
        s.speech = speech;
        h = std::make_unique<Harness>(s);
        (*h)->LoadFixture("Sounds", [](Node& root) {
            kit::SoundNode(root);
            kit::MusicNode(root)->Get<AudioSource>()->playOnAwake = false;
        });
        h->Step();
        speech->Initialize("zh-TW");
        EXPECT_TRUE(synth->WaitIdleForTest(kWaitMs));
    }
    ~Corner() { speech->Shutdown(); }

    void Set(const char* key, float value) {
        (*h)->Settings().SetFloat(key, value);
        parents::ApplySoundLevels(h->engine());
    }
    void Say(const char* word) {
        speech->Stop();
        speech->Queue(word);
        EXPECT_TRUE(synth->WaitIdleForTest(kWaitMs));
        speech->Poll();
    }
    AudioSource& Source(const char* node) { return *(*h)->Find(node)->Get<AudioSource>(); }
    void StopAll() {
        speech->Stop();
        Source("Music").Stop();
        for (VoiceId v = 1; v < 4096; ++v) audio->Stop(v);
    }
    // The loudest sample of the next `seconds` of output.
    float Peak(double seconds = 0.3) {
        std::vector<float> out(size_t(audio->Channels()) * 480);
        float peak = 0;
        for (int block = 0; block < int(seconds * 100); ++block) {
            audio->Render(out.data(), 480);
            for (float v : out) peak = std::max(peak, std::fabs(v));
        }
        return peak;
    }
    // Seconds of output until every voice has ended.
    double SecondsUntilQuiet() {
        std::vector<float> out(size_t(audio->Channels()) * 480);
        int blocks = 0;
        while (audio->VoiceCount() > 0 && blocks < 2000) {
            audio->Render(out.data(), 480);
            ++blocks;
        }
        return blocks / 100.0;
    }
};

TEST(SoundLevels, EachSliderSilencesOrHalvesItsOwnKindPlayingOrNew) {
    Corner c;
    struct Kind {
        const char* what;
        const char* key;
        std::function<void(Corner&)> play;
    };
    const Kind kinds[] = {
        {"a game sound", keys::kEffectsVolume,
         [](Corner& k) {
             k.Source("Sound").PlayOneShot(kit::LoadClip(*k.h->Resolve("Sound"), "Sounds/wrong"));
         }},
        {"the music", keys::kMusicVolume, [](Corner& k) { k.Source("Music").Play(); }},
        {"a synthesised word", keys::kVoiceVolume, [](Corner& k) { k.Say("你好"); }},
        {"a recorded word", keys::kVoiceVolume, [](Corner& k) { k.Say("襪子"); }},
    };
    const char* sliders[] = {keys::kEffectsVolume, keys::kMusicVolume, keys::kVoiceVolume};
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        for (const char* key : sliders) c.Set(key, 1);
        kind.play(c);
        const float full = c.Peak();
        ASSERT_GT(full, 0.05f);
        c.StopAll();

        // The other two sliders at 0 leave it as loud as it was.
        for (const char* key : sliders)
            if (std::string_view(key) != kind.key) c.Set(key, 0);
        kind.play(c);
        EXPECT_NEAR(c.Peak(), full, full * 0.05f);  // the voice varies a little from one saying to the next
        c.StopAll();

        // Its own at 0.5 and at 0, for a sound started after the change.
        c.Set(kind.key, 0.5f);
        kind.play(c);
        EXPECT_NEAR(c.Peak(), full * 0.5f, full * 0.05f);
        c.StopAll();
        c.Set(kind.key, 0);
        kind.play(c);
        EXPECT_EQ(c.Peak(), 0);
        c.StopAll();

        // And for one that is playing while the slider moves.
        c.Set(kind.key, 1);
        kind.play(c);
        c.Set(kind.key, 0);
        EXPECT_EQ(c.Peak(0.05), 0);
        c.StopAll();
    }
}

TEST(SoundLevels, TheSlowVoiceMakesSynthesisedWordsLonger) {
    Corner c;
    c.Set(keys::kSlowSpeech, 0);
    c.Say("你好");
    const double normal = c.SecondsUntilQuiet();
    c.Set(keys::kSlowSpeech, 1);
    c.Say("你好");
    const double slow = c.SecondsUntilQuiet();
    EXPECT_GT(normal, 0.2);
    EXPECT_GT(slow, normal * 1.2) << "normal " << normal << " s, slow " << slow << " s";
    std::printf("你好: %.2f s normal, %.2f s slow\n", normal, slow);
}

}  // namespace
}  // namespace nadi
