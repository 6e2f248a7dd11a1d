// 錄我的聲音: a parent records a word by holding its button (or with Enter
// twice), hears it back in their own voice, and deletes it; without a
// microphone the page says so and everything else still works.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/SceneRegistry.h"
#include "platform/fakes/Harness.h"
#include "platform/fakes/WavFileCapture.h"
#include "platform/services/DiskStorage.h"
#include "platform/services/RecordedVoiceSpeech.h"
#include "platform/services/VoiceRecordings.h"
#include "platform/services/VoiceTake.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "tests/RealAssets.h"

using namespace nadi;
namespace fs = std::filesystem;

namespace {

// Runs the recording page in its real scene with fake devices and a real folder on disk. SetUp
// writes the take that the fake microphone delivers, Open wires storage, voices and speech
// together and loads the page, and the tests then tap the first row's buttons and compare labels,
// stored files and what was played. A recorded word is expected in audio, an unrecorded one in
// synthesized. Open fills both, so a test calls it before reading them.
class VoicePage : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run side by side out of each other's
        // files.
        folder = fs::temp_directory_path() /
                 ("nadi-voice-page-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A recording left by a run that never reached TearDown would change the first status, so
        // the folder starts empty.
        fs::remove_all(folder);
        fs::create_directories(folder);
        // A second of a word between two short silences, as a microphone hears it.
        std::vector<float> take(8000, 0.0f);
        // A square wave of 40 samples a turn, 400 Hz at 16000 samples a second: samples 0 to 19
        // are 0.3, 20 to 39 are -0.3. With 8000 zeros on either side the take lasts two seconds.
        for (int i = 0; i < 16000; ++i) take.push_back(0.3f * float((i % 40) < 20 ? 1 : -1));
        take.resize(take.size() + 8000, 0.0f);
        // The unnamed stream closes at the end of this statement, so the file is complete before a
        // capture opens it.
        std::ofstream(folder / "take.wav", std::ios::binary) << EncodeWav16(take, 16000);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::unique_ptr<Harness> Open(bool microphone) {
        Services s = test::RealAssets();
        audio = std::make_shared<RecordingAudio>();
        synthesized = std::make_shared<RecordingSpeech>();
        s.audio = audio;
        // The speech below gets this same store, so a word recorded or deleted on the page changes
        // what the next play says.
        s.voices = std::make_shared<VoiceRecordings>(
            std::vector<std::shared_ptr<IStorage>>{std::make_shared<DiskStorage>((folder / "voice").string())});
        s.speech = std::make_shared<RecordedVoiceSpeech>(synthesized, audio, s.voices);
        s.capture = std::make_shared<WavFileCapture>(microphone ? (folder / "take.wav").string() : "");
        auto h = std::make_unique<Harness>(s);
        RegisterAllScenes(h->engine());
        // ASSERT_TRUE returns without a value, which a function returning a harness can't do;
        // hence EXPECT_TRUE.
        EXPECT_TRUE((*h)->LoadSceneNow("Nadi_ParentsVoice"));
        h->Step();
        return h;
    }
    static std::string TextOf(Harness& h, const std::string& path) {
        Node* n = h.Resolve(path);
        // A missing label gives a marker with its path instead of a null access, so even a
        // comparison with "" fails and names the label.
        return n && n->Get<Text>() ? n->Get<Text>()->text : "<missing " + path + ">";
    }

    fs::path folder;
    std::shared_ptr<RecordingAudio> audio;
    std::shared_ptr<RecordingSpeech> synthesized;
};

const std::string kRow = "Rows/Row0/";

TEST_F(VoicePage, HoldingTheButtonRecordsTheWordThatIsThenSaidInThatVoice) {
    auto h = Open(true);
    const std::string word = TextOf(*h, kRow + "Word");
    ASSERT_FALSE(word.empty());
    EXPECT_EQ(TextOf(*h, kRow + "Status"), "還沒錄");
    EXPECT_EQ(TextOf(*h, "Notice"), "");

    // Held: the press starts the take, the release keeps it.
    Node* hold = h->Resolve(kRow + "ButtonRecord/Hold");
    ASSERT_TRUE(hold);
    // One tap is press and release together, so the take is already over when the next line looks
    // for its file.
    ASSERT_TRUE(h->Tap(hold));
    EXPECT_TRUE(fs::exists(folder / "voice" / (word + ".wav")));
    EXPECT_EQ(TextOf(*h, kRow + "Status"), "已錄音");
    EXPECT_EQ(TextOf(*h, "Notice"), "存好了");

    ASSERT_TRUE(h->Tap(kRow + "ButtonPlay"));
    ASSERT_FALSE(audio->played.empty());
    EXPECT_EQ(audio->played.back().clip, VoiceRecordings::Label(word));
    EXPECT_TRUE(h->log.Contains("[Speech] Play " + VoiceRecordings::Label(word)));
    EXPECT_TRUE(synthesized->Queued().empty());

    ASSERT_TRUE(h->Tap(kRow + "ButtonDelete"));
    EXPECT_FALSE(fs::exists(folder / "voice" / (word + ".wav")));
    EXPECT_EQ(TextOf(*h, kRow + "Status"), "還沒錄");
    ASSERT_TRUE(h->Tap(kRow + "ButtonPlay"));
    // Exactly one entry: the play before the delete went to the recording and queued nothing here.
    EXPECT_EQ(synthesized->Queued(), std::vector<std::string>{word});  // the game's own voice again
}

TEST_F(VoicePage, EnterStartsAndStopsATakeAndTheArrowsWalkTheGroups) {
    auto h = Open(true);
    const std::string firstGroup = TextOf(*h, "Group");
    const std::string word = TextOf(*h, kRow + "Word");
    h->PressAndRelease("Submit");  // the focus starts on the first record button
    h->PressAndRelease("Submit");
    EXPECT_TRUE(fs::exists(folder / "voice" / (word + ".wav")));

    ASSERT_TRUE(h->Tap("ButtonNextGroup"));
    EXPECT_NE(TextOf(*h, "Group"), firstGroup);
    EXPECT_NE(TextOf(*h, kRow + "Word"), word);
    ASSERT_TRUE(h->Tap("ButtonPreviousGroup"));
    EXPECT_EQ(TextOf(*h, kRow + "Word"), word);
    // The status must survive leaving the group and coming back.
    EXPECT_EQ(TextOf(*h, kRow + "Status"), "已錄音");
    ASSERT_TRUE(h->Tap("ButtonNextPage"));
    // Only the leading number and its space are compared, so the test doesn't depend on how many
    // pages the group has.
    EXPECT_EQ(TextOf(*h, "Page").substr(0, 2), "2 ");
}

TEST_F(VoicePage, WithoutAMicrophoneThePageSaysSoAndStillPlaysWords) {
    auto h = Open(false);
    EXPECT_EQ(TextOf(*h, "Notice"), "沒有找到麥克風");
    // The record buttons look switched off, and the page says how to give a word a voice all the same.
    EXPECT_FALSE(h->Resolve(kRow + "ButtonRecord")->Get<Button>()->interactable);
    EXPECT_NE(TextOf(*h, "Help").find("沒有麥克風也可以"), std::string::npos);
    EXPECT_EQ(TextOf(*h, "HelpPath"), (folder / "voice" / "蘋果.wav").string());
    const std::string word = TextOf(*h, kRow + "Word");
    ASSERT_TRUE(h->Tap(kRow + "ButtonRecord/Hold"));
    EXPECT_FALSE(fs::exists(folder / "voice" / (word + ".wav")));
    ASSERT_TRUE(h->Tap(kRow + "ButtonPlay"));
    EXPECT_EQ(synthesized->Queued(), std::vector<std::string>{word});
    ASSERT_TRUE(h->Tap("ButtonBack"));
    h->StepSeconds(0.5);
    EXPECT_EQ((*h)->ActiveSceneName(), "Nadi_Parents");
}

// Files a parent dropped in by hand: one whose name ends in capitals is found,
// one that is no WAV shows as broken rather than recorded.
TEST_F(VoicePage, ADroppedInFileInCapitalsCountsAndABrokenOneSaysSo) {
    std::string first, second;
    {
        auto h = Open(true);
        first = TextOf(*h, kRow + "Word");
        second = TextOf(*h, "Rows/Row1/Word");
    }
    fs::create_directories(folder / "voice");
    fs::copy_file(folder / "take.wav", folder / "voice" / (first + ".WAV"));
    std::ofstream(folder / "voice" / (second + ".wav")) << "not a recording";
    auto h = Open(true);
    EXPECT_EQ(TextOf(*h, kRow + "Status"), "已錄音");
    EXPECT_EQ(TextOf(*h, "Rows/Row1/Status"), "檔案壞了");
    ASSERT_TRUE(h->Tap(kRow + "ButtonPlay"));
    ASSERT_FALSE(audio->played.empty());
    EXPECT_EQ(audio->played.back().clip, VoiceRecordings::Label(first));
}

// With hundreds of words, each group says how many have a recording, and one
// button turns to the next word still without one.
TEST_F(VoicePage, EachGroupCountsItsRecordingsAndTheNextUnrecordedWordIsOneTapAway) {
    auto h = Open(true);
    const std::string group = TextOf(*h, "Group");
    EXPECT_NE(group.find("（已錄 0 / "), std::string::npos) << group;
    ASSERT_TRUE(h->Tap(kRow + "ButtonRecord/Hold"));
    EXPECT_NE(TextOf(*h, "Group").find("（已錄 1 / "), std::string::npos);
    ASSERT_TRUE(h->Tap("ButtonNextUnrecorded"));
    EXPECT_EQ(TextOf(*h, "Page").substr(0, 2), "2 ");  // past the words shown
    EXPECT_EQ(TextOf(*h, kRow + "Status"), "還沒錄");
    // Recorded words are passed over: every word of the second page recorded, the next tap goes on to the
    // third.
    for (int i = 0; i < 5; ++i) {
        Node* hold = h->Resolve("Rows/Row" + std::to_string(i) + "/ButtonRecord/Hold");
        if (hold && hold->ActiveInHierarchy()) {
            ASSERT_TRUE(h->Tap(hold));
        }
    }
    ASSERT_TRUE(h->Tap("ButtonPreviousPage"));
    ASSERT_TRUE(h->Tap("ButtonNextUnrecorded"));
    EXPECT_EQ(TextOf(*h, "Page").substr(0, 2), "3 ");
}

// The notice under the rows sits clear of the page buttons.
TEST_F(VoicePage, TheNoticeDoesNotCoverThePageButtons) {
    auto h = Open(false);
    const Rect notice = h->Resolve("Notice")->WorldBounds();
    for (const char* button : {"ButtonPreviousPage", "ButtonNextPage", "ButtonBack"}) {
        const Rect b = h->Resolve(button)->WorldBounds();
        const bool apart =
            notice.Max().x <= b.x || b.Max().x <= notice.x || notice.Max().y <= b.y || b.Max().y <= notice.y;
        EXPECT_TRUE(apart) << button;
    }
}

}  // namespace
