// The parents' corner as a parent meets it: the gate in front of it, each
// setting taking effect where it matters, the progress a played game leaves,
// and starting over with the old data kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>

#include "app/SceneRegistry.h"
#include "app/scenes/ParentsScene.h"
#include "platform/fakes/Harness.h"
#include "platform/history/SqliteHistory.h"
#include "platform/services/DiskStorage.h"
#include "platform/services/FileSettings.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ParentalGate.h"
#include "shell/TimedGameController.h"
#include "tests/ParentalGateHelper.h"
#include "tests/RealAssets.h"
#include "tests/history/TempFolder.h"

using namespace nadi;

namespace {

// A scene running on a test engine, shared by the tests below. Services come in by value, so a
// test can swap in its own storage, settings or history first; they must be set before
// construction, because the scene loads right here. The single step gives the scene one frame
// before a test looks at it. `*g` yields the harness, and `->` on that reaches the engine.
struct Game {
    std::unique_ptr<Harness> h;
    explicit Game(Services s = test::RealAssets(), const char* scene = "Nadi_StartMenu") {
        h = std::make_unique<Harness>(s, 5);
        RegisterAllScenes(h->engine());
        EXPECT_TRUE((*h)->LoadSceneNow(scene));
        h->Step();
    }
    Harness& operator*() { return *h; }
    ParentalGate* Gate() { return (*h)->FindComponent<ParentalGate>(); }
    std::string TextAt(std::string_view path) {
        Node* n = h->Resolve(path);
        Text* t = n ? n->Get<Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // Taps a digit key of the gate's keypad.
    void Type(int number) {
        // Digits go in from left to right: 17 taps Digit1, then Digit7. Nothing is submitted here;
        // the caller taps Submit itself.
        for (char d : std::to_string(number)) h->Tap("ParentalGatePanel/Card/Keypad/Digit" + std::string(1, d));
    }
};

// Gives an empty string when the node, its Icon or the Image is missing, so callers may pass the
// result of a failed Find.
std::string PictureOf(Node* n) {
    Node* icon = n ? n->Child("Icon") : nullptr;
    Image* image = icon ? icon->Get<Image>() : nullptr;
    return image ? image->PictureName() : "";
}

}  // namespace

TEST(ParentalGate, TheCornerOpensOnlyForTheRightSumAndThreeWrongAnswersShutIt) {
    Game g;
    Harness& h = *g;
    ASSERT_TRUE(h.Tap("ButtonParents"));
    ParentalGate* gate = g.Gate();
    ASSERT_TRUE(gate && gate->IsOpen());
    const std::string question = g.TextAt("ParentalGatePanel/Card/Question");
    EXPECT_EQ(question, gate->Question());
    EXPECT_EQ(question.find_first_of("0123456789"), std::string::npos);  // nothing a child could read off
    EXPECT_GE(gate->Sum(), ParentalGate::kLowestSum);
    // The keyboard lands on the keypad at once.
    EXPECT_EQ(h->CurrentFocus()->Selected(), h.Resolve("ParentalGatePanel/Card/Keypad/Digit1"));

    std::set<int> sums{gate->Sum()};
    for (int wrong = 0; wrong < ParentalGate::kTries; ++wrong) {
        EXPECT_TRUE(gate->IsOpen());
        g.Type(gate->Sum() == 999 ? 998 : gate->Sum() + 1);
        h.Tap("ParentalGatePanel/Card/Keypad/Submit");
        if (gate->WaitLeft() == 0) sums.insert(gate->Sum());
    }
    EXPECT_GT(gate->WaitLeft(), 0);  // shut for a while, and it says so
    EXPECT_NE(g.TextAt("ParentalGatePanel/Card/Question").find("30 秒"), std::string::npos);
    EXPECT_GE(sums.size(), 2u);  // a wrong answer brings a new sum
    h.StepSeconds(1);
    EXPECT_EQ(h->ActiveSceneName(), "Nadi_StartMenu");

    // 返回 closes it; after the wait a new opening passes with the right sum.
    ASSERT_TRUE(h.Tap("ParentalGatePanel/Card/ButtonBack"));
    EXPECT_FALSE(gate->IsOpen());
    h.StepSeconds(30, 0.5f);
    ASSERT_TRUE(h.Tap("ButtonParents"));
    ASSERT_TRUE(test::PassParentalGate(h));
    h.StepSeconds(0.5);
    EXPECT_EQ(h->ActiveSceneName(), kParentsScene);
}

TEST(ParentsCorner, EachSettingTakesEffect) {
    Game g(test::RealAssets(), kParentsScene);
    Harness& h = *g;
    // Volumes: three steps down on the music, one on the voice; the mixer follows at once.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(h.Tap("Pages/PageSettings/MusicVolumeLess"));
    ASSERT_TRUE(h.Tap("Pages/PageSettings/VoiceVolumeLess"));
    // Each tap takes off a tenth: 1 less three steps is 0.7, and the voice's single step leaves
    // 0.9. The fallback of 1 cannot pass for a stored 0.7.
    EXPECT_FLOAT_EQ(h->Settings().GetFloat("MusicVolume", 1), 0.7f);
    EXPECT_FLOAT_EQ(h.audio->BusVolume(AudioBus::Music), 0.7f);
    EXPECT_FLOAT_EQ(h.audio->BusVolume(AudioBus::Voice), 0.9f);
    EXPECT_FLOAT_EQ(h.audio->BusVolume(AudioBus::Effects), 1);
    EXPECT_EQ(h.speech->Queued().back(), "你好");  // the voice is heard at its new level
    // The music plays on the music bus; the sound switch keeps its own key.
    bool musicOnItsBus = false;
    // If no looping sound was played, the flag stays false and the check fails.
    for (const auto& p : h.audio->played)
        if (p.loop) musicOnItsBus = h.audio->BusOf(p.voice) == AudioBus::Music;
    EXPECT_TRUE(musicOnItsBus);
    // The key may be absent or hold 1; any other value means the volume buttons wrote to the sound
    // switch.
    EXPECT_FALSE(h->Settings().HasKey("SoundVolume") && h->Settings().GetFloat("SoundVolume") != 1);

    ASSERT_TRUE(h.Tap("Pages/PageSettings/ShowZhuyin"));
    // The fallback is 1, so reading 0 proves that the tap stored the setting.
    EXPECT_EQ(h->Settings().GetFloat("ShowZhuyin", 1), 0);
    EXPECT_EQ(g.TextAt("Pages/PageSettings/ShowZhuyin/Text"), "不顯示");
    ASSERT_TRUE(h.Tap("Pages/PageSettings/SlowSpeech"));
    EXPECT_FLOAT_EQ(h.speech->rate, 0.7f);
    ASSERT_TRUE(h.Tap("Pages/PageSettings/RelaxedTime"));

    // A new scene applies the stored levels again, and 慢慢玩 gives half as much time again.
    h.audio->SetBusVolume(AudioBus::Music, 1);
    ASSERT_TRUE(h->LoadSceneNow("Nadi_Game1"));
    h.Step();
    // The bus was put back to 1 just before loading, so 0.7 can only come from the stored setting.
    EXPECT_FLOAT_EQ(h.audio->BusVolume(AudioBus::Music), 0.7f);
    auto* controller = h->Find("GameController")->Get<TimedGameController>();
    const float relaxed = controller->time;
    EXPECT_NEAR(controller->TimeLeft(), relaxed, 0.1);
    // Written straight to the settings, then the same scene is loaded again, so the two times
    // differ by this setting alone. The controller has to be looked up anew after the load.
    h->Settings().SetFloat("RelaxedTime", 0);
    ASSERT_TRUE(h->LoadSceneNow("Nadi_Game1"));
    h.Step();
    const float own = h->Find("GameController")->Get<TimedGameController>()->time;
    EXPECT_GT(own, 0);
    // A level whose own time is 60 must have run with 90.
    EXPECT_FLOAT_EQ(relaxed, own * 1.5f);
}

TEST(ParentsCorner, ADeviceWithoutAChineseVoiceIsNamedOnTheSettingsPage) {
    for (const bool voice : {true, false}) {
        Services s = test::RealAssets();
        auto speech = std::make_shared<RecordingSpeech>();
        speech->hasVoice = voice;
        s.speech = speech;
        Game g(s, kParentsScene);
        Node* notice = (*g)->ResolvePath("Pages/PageSettings/NoVoice");
        EXPECT_EQ(notice != nullptr, !voice) << "voice " << voice;
        if (notice) {
            EXPECT_NE(notice->Get<Text>()->text.find("沒有中文語音"), std::string::npos);
        }
    }
}

TEST(ParentsCorner, AGamePlayedShowsOnTheProgressPageAndAMissedWordSpeaksWhenTapped) {
    test::TempFolder dir;
    Services s = test::RealAssets();
    s.history = std::make_shared<SqliteHistory>(dir.str());
    Game g(s, "Nadi_Game1");
    Harness& h = *g;
    h.StepSeconds(1);
    const std::string target = PictureOf(h->Find("ObjectIcon"));
    // Taps the first visible cell that differs from the target, then stops, so exactly one mistake
    // is on record for the count checked below.
    for (Node* cell : h->Find("GridObject")->Children())
        if (cell->ActiveInHierarchy() && PictureOf(cell) != target) {
            ASSERT_TRUE(h.Tap(cell));
            break;
        }
    h.StepSeconds(15);  // the time runs out
    ASSERT_TRUE(h->LoadSceneNow(kParentsScene));
    h.Step();
    ASSERT_TRUE(h.Tap("TabProgress"));
    EXPECT_EQ(g.TextAt("Pages/PageProgress/Games/Row0/Column0"), "第1關 日常用品");
    EXPECT_EQ(g.TextAt("Pages/PageProgress/Games/Row0/Column2"), "1次");
    // The missed word is the one that was asked for, not the picture tapped by mistake.
    EXPECT_EQ(g.TextAt("Pages/PageProgress/Missed/Word0/Text"), target);
    EXPECT_EQ(g.TextAt("Pages/PageProgress/Missed/Word0/Count"), "錯1次");
    ASSERT_TRUE(h.Tap("Pages/PageProgress/Missed/Word0"));
    EXPECT_EQ(h.speech->Queued().back(), target);
}

TEST(ParentsCorner, StartingOverClearsScoresAndHistoryAndKeepsDatedBackups) {
    test::TempFolder dir;
    // Each line is a value, a tab and a key. Two scores that must go stand beside a sound setting
    // that must stay.
    dir.Write("settings.txt", "1500\tNadi_Game1HighScore\n900\tNadi_QuizHighScore\n0\tSoundVolume\n");
    dir.Write("save_data.json", "{\"ActiveBoardState\":2}");
    auto storage = std::make_shared<DiskStorage>(dir.str());
    Services s = test::RealAssets();
    s.storage = storage;
    s.settings = std::make_shared<FileSettings>(storage);
    auto history = std::make_shared<SqliteHistory>(dir.str());
    // The test keeps its own pointer to the history, so it can ask the very object the game used
    // whether it is empty afterwards.
    history->RecordGame({"Nadi_Game1", 30, 1500});
    s.history = history;
    Game g(s, kParentsScene);
    Harness& h = *g;
    ASSERT_TRUE(h.Tap("TabStartOver"));
    ASSERT_TRUE(h.Tap("Pages/PageStartOver/ButtonClear"));
    EXPECT_TRUE(h->Settings().HasKey("Nadi_Game1HighScore"));  // not before the second yes
    ASSERT_TRUE(h.Tap("Pages/PageStartOver/Confirm/ButtonYes"));
    EXPECT_EQ(g.TextAt("Pages/PageStartOver/Status"), "已經清除了");

    EXPECT_FALSE(h->Settings().HasKey("Nadi_Game1HighScore"));
    EXPECT_FALSE(h->Settings().HasKey("Nadi_QuizHighScore"));
    // With a fallback of 1, a 0 shows that the key itself survived.
    EXPECT_EQ(h->Settings().GetFloat("SoundVolume", 1), 0);  // the sound setting stays
    // The backup's name starts with "save_data-backup-", so it does not match this prefix; only
    // the live save would.
    EXPECT_FALSE(dir.Starting("save_data.json").size());
    EXPECT_TRUE(history->Progress().empty());
    // Asserted, not just expected, because the next line takes the first name in the list.
    ASSERT_EQ(dir.Starting("settings-backup-").size(), 1u);
    EXPECT_NE(dir.Read(dir.Starting("settings-backup-")[0]).find("1500\tNadi_Game1HighScore"), std::string::npos);
    ASSERT_EQ(dir.Starting("save_data-backup-").size(), 1u);
    EXPECT_EQ(dir.Read(dir.Starting("save_data-backup-")[0]), "{\"ActiveBoardState\":2}");
    EXPECT_EQ(dir.Starting("history-backup-").size(), 1u);
}

// Walks the page by focus alone. The focus checks are assertions because each later key press
// depends on where the one before it landed.
TEST(ParentsCorner, TheKeysAloneWalkThePagesChangeASettingAndLeave) {
    Game g(test::RealAssets(), kParentsScene);
    Harness& h = *g;
    FocusManager* focus = h->CurrentFocus();
    ASSERT_NE(focus, nullptr);
    h.PressAndRelease("Down");  // the first press lands on the first tab
    h.Step();
    ASSERT_EQ(focus->Selected(), h.Resolve("TabSettings"));
    h.PressAndRelease("Down");
    h.Step();
    ASSERT_EQ(focus->Selected(), h.Resolve("TabProgress"));
    h.PressAndRelease("Submit");
    h.Step();
    EXPECT_TRUE(h.Resolve("Pages/PageProgress")->ActiveInHierarchy());
    EXPECT_FALSE(h.Resolve("Pages/PageSettings")->ActiveInHierarchy());

    // Back on the settings page, a − reached by the arrows turns the music down.
    h.PressAndRelease("Up");
    h.Step();
    h.PressAndRelease("Submit");
    h.Step();
    // Right leaves the column of tabs for the first control of the open page.
    h.PressAndRelease("Right");
    h.Step();
    ASSERT_EQ(focus->Selected(), h.Resolve("Pages/PageSettings/MusicVolumeLess"));
    h.PressAndRelease("Submit");
    h.Step();
    EXPECT_FLOAT_EQ(h->Settings().GetFloat("MusicVolume", 1), 0.9f);

    h.PressAndRelease("Escape");
    h.StepSeconds(0.5);
    EXPECT_EQ(h->ActiveSceneName(), "Nadi_StartMenu");
}

// One key has two listeners, the gate and the menu beneath it. The first press may reach only the
// gate; the second, with the gate closed, must bring up the menu's question and still not quit.
TEST(ParentalGate, TheBackKeyClosesTheGateAndDoesNotAlsoQuitTheGame) {
    Game g;
    Harness& h = *g;
    ASSERT_TRUE(h.Tap("ButtonParents"));
    ASSERT_TRUE(g.Gate()->IsOpen());
    h.PressAndRelease("Escape");
    h.Step();
    EXPECT_FALSE(g.Gate()->IsOpen());
    EXPECT_FALSE(h->QuitRequested());
    h.PressAndRelease("Escape");  // with the gate gone, the menu's back key asks before quitting as before
    h.Step();
    EXPECT_FALSE(h->QuitRequested());
    Node* ask = h->ResolvePath("QuitDialog");
    ASSERT_NE(ask, nullptr);
    EXPECT_TRUE(ask->ActiveInHierarchy());
}

// Whichever scene builds the music node, the quiz's included, its tune plays on the music bus.
TEST(ParentsCorner, MusicStartedInAnyScenePlaysOnTheMusicBus) {
    for (const char* scene : {"Nadi_StartMenu", "Nadi_Quiz", "Nadi_QuizWheel"}) {
        SCOPED_TRACE(scene);
        Game g(test::RealAssets(), scene);
        Harness& h = *g;
        int loops = 0;
        for (const auto& p : h.audio->played)
            if (p.loop) {
                ++loops;
                EXPECT_EQ(h.audio->BusOf(p.voice), AudioBus::Music) << p.clip;
            }
        EXPECT_EQ(loops, 1);
    }
}

// A dated backup of 重新開始 comes back from the same page after a second
// yes, and what was there until then is kept as a backup in its turn.
TEST(ParentsCorner, ADatedBackupIsBroughtBackAndTheDataBeforeItIsKept) {
    test::TempFolder dir;
    dir.Write("settings.txt", "1500\tNadi_Game1HighScore\n0\tSoundVolume\n");
    dir.Write("save_data.json", "{\"ActiveBoardState\":2}");
    auto storage = std::make_shared<DiskStorage>(dir.str());
    Services s = test::RealAssets();
    s.storage = storage;
    s.settings = std::make_shared<FileSettings>(storage);
    auto history = std::make_shared<SqliteHistory>(dir.str());
    history->RecordGame({"Nadi_Game1", 30, 1500});
    s.history = history;
    Game g(s, kParentsScene);
    Harness& h = *g;
    ASSERT_TRUE(StartOver(h.engine()));
    h->Settings().SetFloat("Nadi_Game2HighScore", 300);  // played on after starting over
    ASSERT_TRUE(h->LoadSceneNow(kParentsScene));
    h.Step();
    ASSERT_TRUE(h.Tap("TabStartOver"));
    ASSERT_EQ(BackupStamps(h.engine()).size(), 1u);
    ASSERT_TRUE(h.Tap("Pages/PageStartOver/Backups/Backup0"));
    EXPECT_NE(g.TextAt("Pages/PageStartOver/RestoreConfirm/Question").find("要恢復"), std::string::npos);
    EXPECT_FALSE(h->Settings().HasKey("Nadi_Game1HighScore"));  // not before the second yes
    ASSERT_TRUE(h.Tap("Pages/PageStartOver/RestoreConfirm/ButtonYes"));
    h.StepSeconds(0.5);

    EXPECT_EQ(h->Settings().GetFloat("Nadi_Game1HighScore", 0), 1500);
    EXPECT_FALSE(h->Settings().HasKey("Nadi_Game2HighScore"));
    EXPECT_EQ(h->Settings().GetFloat("SoundVolume", 1), 0);
    EXPECT_EQ(dir.Read("save_data.json"), "{\"ActiveBoardState\":2}");
    ASSERT_EQ(history->Progress().size(), 1u);
    EXPECT_EQ(history->Progress()[0].scene, "Nadi_Game1");
    // The data from after starting over is a backup of its own now.
    bool keptLater = false;
    for (const std::string& name : dir.Starting("settings-backup-"))
        keptLater = keptLater || dir.Read(name).find("Nadi_Game2HighScore") != std::string::npos;
    EXPECT_TRUE(keptLater);
}
