// The real menu scene, tried the way a new player (or the control mode) would.
#include <gtest/gtest.h>

#include <limits>

#include "app/SceneRegistry.h"
#include "platform/fakes/Harness.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/SceneNavigation.h"
#include "tests/RealAssets.h"

using namespace nadi;
using nadi::test::RealAssets;

namespace {

// The start menu on its own harness, with the real assets and all scenes registered. A negative
// score stores nothing, as on a first launch, which is not the same as storing a best of 0.
struct Menu {
    Harness h{RealAssets()};
    explicit Menu(float game1HighScore = -1) {
        RegisterAllScenes(h.engine());
        // Must come before the scene loads, so that the menu finds the best when it sets up its
        // buttons.
        if (game1HighScore >= 0) h.settings->SetFloat("Nadi_Game1HighScore", game1HighScore);
        // EXPECT and not ASSERT, since ASSERT returns from the function and cannot be used in a
        // constructor.
        EXPECT_TRUE(h->LoadSceneNow("Nadi_StartMenu"));
        h.StepSeconds(0.1);
    }
    Node* Find(std::string_view name) { return h->Find(name); }
    // Buttons count from 1, like the levels. A locked button has its Text child too, with nothing
    // written in it, so this works for both kinds.
    std::string Label(int button) {
        return Find("Button" + std::to_string(button))->Child("Text")->Get<Text>()->text;
    }
    bool Open(int button) { return Find("Button" + std::to_string(button))->Get<Button>()->IsInteractable(); }
};

}  // namespace

TEST(StartMenu, StartsWithTheFirstLevelOpenAndTheRestLocked) {
    Menu m;
    EXPECT_EQ(m.Find("Title")->Get<Text>()->text, "娜迪");
    EXPECT_TRUE(m.Open(1));
    EXPECT_EQ(m.Label(1), "日常用品");
    for (int n = 2; n <= 10; ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(m.Open(n));
        EXPECT_EQ(m.Label(n), "");
        EXPECT_TRUE(m.Find("Button" + std::to_string(n) + "/Lock"));
        // A locked button already knows its scene; only the lock keeps it from going there.
        EXPECT_EQ(m.Find("Button" + std::to_string(n))->Get<SceneNavigation>()->levelName,
                  "Nadi_Game" + std::to_string(n));
    }
    // Real assets: the music plays on a loop and the switch has its icon.
    ASSERT_EQ(m.h.audio->played.size(), 1u);
    EXPECT_EQ(m.h.audio->played[0].clip, "music");
    EXPECT_TRUE(m.h.audio->played[0].loop);
    EXPECT_EQ(m.Find("SoundSwitch")->Get<Image>()->PictureName(), "sound_on");
    EXPECT_EQ(m.h->CurrentFocus()->Selected(), m.Find("Button1"));  // Enter plays level 1 at once
    EXPECT_EQ(m.h.ads->banners.size(), 1u);
    EXPECT_EQ(m.h.speech->calls.front(), "init zh-TW");
    EXPECT_FALSE(m.h.log.Contains(LogLevel::Warning, ""));
}

TEST(StartMenu, A1400InLevelOneOpensButtonTwoAs運動) {
    // Exactly 1400 is enough, and it opens just the next level: button 3 stays shut.
    Menu m(1400);
    EXPECT_TRUE(m.Open(2));
    EXPECT_EQ(m.Label(2), "運動");
    EXPECT_FALSE(m.Find("Button2/Lock"));  // the padlock is gone (found globally: active only)
    EXPECT_FALSE(m.Open(3));
}

TEST(StartMenu, A1399OpensNothing) {
    Menu m(1399);
    for (int n = 2; n <= 10; ++n) EXPECT_FALSE(m.Open(n)) << n;
    EXPECT_EQ(m.Label(2), "");
}

TEST(StartMenu, TheSoundSwitchStoresOffDimsItsIconAndSilencesTheMusic) {
    Menu m;
    ASSERT_TRUE(m.h.Tap("SoundSwitch"));
    EXPECT_EQ(m.h.settings->Find("SoundVolume"), 0.0f);
    Image* icon = m.Find("SoundSwitch")->Get<Image>();
    EXPECT_EQ(icon->color.a, 0.5f);
    EXPECT_EQ(icon->PictureName(), "sound_off");
    // Two sources have to fall silent: the one on the "Sound" node and the one tagged "Music".
    EXPECT_EQ(m.Find("Sound")->Get<AudioSource>()->volume, 0);
    EXPECT_EQ(m.h->FindWithTag("Music")->Get<AudioSource>()->volume, 0);
}

TEST(StartMenu, EscapeReleasedAsksBeforeQuitting) {
    Menu m;
    // Holding the key down does nothing yet; the dialog comes with the release.
    m.h.Press("Escape");
    m.h.Step();
    EXPECT_FALSE(m.Find("QuitDialog"));
    m.h.Release("Escape");
    m.h.Step();
    ASSERT_TRUE(m.Find("QuitDialog"));
    EXPECT_EQ(m.Find("QuitDialog/Card/TextTitle")->Get<Text>()->text, "要離開嗎？");
    EXPECT_FALSE(m.h->QuitRequested());
    EXPECT_EQ(m.h->CurrentFocus()->Selected(), m.Find("QuitDialog/Card/ButtonStay")) << "繼續玩 is chosen";

    m.h.PressAndRelease("Escape");  // again: plays on
    EXPECT_FALSE(m.Find("QuitDialog"));
    EXPECT_FALSE(m.h->QuitRequested());
    // Opened anew for each way out: Escape and the stay button both close the dialog without a
    // quit request, and only the dialog's quit button makes one.
    m.h.PressAndRelease("Escape");
    ASSERT_TRUE(m.h.Tap(m.Find("QuitDialog/Card/ButtonStay")));
    EXPECT_FALSE(m.Find("QuitDialog"));
    EXPECT_FALSE(m.h->QuitRequested());

    m.h.PressAndRelease("Escape");
    ASSERT_TRUE(m.h.Tap(m.Find("QuitDialog/Card/ButtonQuit")));
    EXPECT_TRUE(m.h->QuitRequested());
}

TEST(StartMenu, LevelOneAndTheExtrasAreOneTapAway) {
    {
        // This menu is gone before the next one is built, so the sounds and scenes counted below
        // start from nothing.
        Menu m;
        ASSERT_TRUE(m.h.Tap("Button1"));
        // Checked before any time passes: the sound belongs to the tap, while the scene change is
        // given 0.6 s.
        EXPECT_EQ(m.h.audio->CountOf("load"), 1);
        m.h.StepSeconds(0.6);
        // Either the level came up or the log names it in an error; a tap that quietly leads
        // nowhere fails.
        EXPECT_TRUE(m.h->ActiveSceneName() == "Nadi_Game1" ||
                    m.h.log.Contains(LogLevel::Error, "Nadi_Game1"));
    }
    Menu m;
    ASSERT_TRUE(m.h.Tap("ButtonExtra"));
    m.h.StepSeconds(0.6);
    EXPECT_EQ(m.h->ActiveSceneName(), "KipMenu");
    ASSERT_TRUE(m.h.Tap("ButtonBack"));
    m.h.StepSeconds(0.6);
    EXPECT_EQ(m.h->ActiveSceneName(), "Nadi_StartMenu");
    EXPECT_EQ(m.h->FindAllWithTag("Music").size(), 1u);  // the tune played on, once
    EXPECT_EQ(m.h.audio->CountOf("music"), 1);
}

// One stray tap on 離開 must not close the game: the button asks the same
// question as the back key, aloud, and only its own 離開 quits.
TEST(StartMenu, TheQuitButtonAsksBeforeQuitting) {
    Menu m;
    // The pointer is used again after the dialog closes, which works because the menu scene is
    // never reloaded in between.
    Node* quit = m.Find("ButtonQuit");
    ASSERT_TRUE(m.h.Tap(quit));
    m.h.Step();
    EXPECT_FALSE(m.h->QuitRequested());
    ASSERT_TRUE(m.Find("QuitDialog"));
    // The whole queue is compared, so the question is said once and nothing else is waiting with
    // it.
    EXPECT_EQ(m.h.speech->Queued(), std::vector<std::string>{"要離開嗎？"});
    ASSERT_TRUE(m.h.Tap("QuitDialog/Card/ButtonStay"));
    EXPECT_FALSE(m.Find("QuitDialog"));
    EXPECT_FALSE(m.h->QuitRequested());

    ASSERT_TRUE(m.h.Tap(quit));
    ASSERT_TRUE(m.h.Tap("QuitDialog/Card/ButtonQuit"));
    EXPECT_TRUE(m.h->QuitRequested());
}

TEST(StartMenu, ATapOnALockedLevelShakesItAndNamesTheLevelToPlayAndWhatItStillNeeds) {
    struct Case {
        float game1HighScore;
        int button;
        const char* hint;
    };
    // The points missing are 1400 less the best of the level to play, rounded up: 900 leaves 500,
    // and 1399.5 leaves 0.5, shown as 1. With 1400 in level 1 the hint moves on to level 2, which
    // has no best yet and so needs all 1400.
    const Case cases[] = {
        {-1, 2, "先在第 1 關\n拿到 1400 分\n還差 1400 分"},
        // The last level, on a first launch: the way there starts at level 1 too.
        {-1, 10, "先在第 1 關\n拿到 1400 分\n還差 1400 分"},
        {900, 2, "先在第 1 關\n拿到 1400 分\n還差 500 分"},
        {1399.5f, 2, "先在第 1 關\n拿到 1400 分\n還差 1 分"},
        // Level 2 is open: it is the one to play now.
        {1400, 10, "先在第 2 關\n拿到 1400 分\n還差 1400 分"},
    };
    // Each case needs a menu of its own, since the best is stored before the scene loads.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hint);
        SCOPED_TRACE(c.button);
        Menu m(c.game1HighScore);
        const std::string button = "Button" + std::to_string(c.button);
        Node* locked = m.Find(button);
        ASSERT_TRUE(m.h.Tap(locked));
        EXPECT_TRUE(locked->Get<Animation>()->IsPlaying("Shake"));
        Node* hint = m.Find(button + "/Hint");
        ASSERT_TRUE(hint);
        EXPECT_EQ(hint->Get<Text>()->text, c.hint);
        std::string spoken = c.hint;
        // The voice gets a comma where the label breaks its line. Each pass removes one break and
        // puts none back, so the loop ends, here after two passes.
        for (size_t at; (at = spoken.find('\n')) != std::string::npos;) spoken.replace(at, 1, "，");
        EXPECT_EQ(m.h.speech->Queued().back(), spoken) << "the voice says it too";
        EXPECT_FALSE(m.Find(button + "/Lock"));  // the hint stands where the padlock was
        EXPECT_FALSE(m.h->SceneLoadPending());
        // Three seconds outlast the hint, and the padlock takes its place back.
        m.h.StepSeconds(3);
        EXPECT_FALSE(m.Find(button + "/Hint"));
        EXPECT_TRUE(m.Find(button + "/Lock"));
    }
    // With the sound off the hint only shows.
    Menu quiet;
    ASSERT_TRUE(quiet.h.Tap("SoundSwitch"));
    // Counted after the switch was tapped, so that only speech caused by the locked button could
    // change it.
    const size_t said = quiet.h.speech->Queued().size();
    ASSERT_TRUE(quiet.h.Tap(quiet.Find("Button3")));
    EXPECT_TRUE(quiet.Find("Button3/Hint"));
    EXPECT_EQ(quiet.h.speech->Queued().size(), said);
    // The arrows reach a locked level too, and Enter asks it the same.
    Menu keys(900);
    ASSERT_EQ(keys.h->CurrentFocus()->Selected(), keys.Find("Button1"));
    keys.h.PressAndRelease("Right");  // the first press shows the ring round level 1
    EXPECT_EQ(keys.h->CurrentFocus()->SelectedUsable(), keys.Find("Button1"));
    keys.h.PressAndRelease("Right");
    // A locked button is not interactable, so the ring stops on its LockedCover child instead, and
    // Enter acts on that.
    EXPECT_EQ(keys.h->CurrentFocus()->SelectedUsable(), keys.Find("Button2/LockedCover"));
    keys.h.PressAndRelease("Enter");
    ASSERT_TRUE(keys.Find("Button2/Hint"));
    EXPECT_EQ(keys.Find("Button2/Hint")->Get<Text>()->text, "先在第 1 關\n拿到 1400 分\n還差 500 分");
    // Longer than the 0.6 s the other tests allow for a scene change, so a level opened by mistake
    // would show here.
    keys.h.StepSeconds(1);
    EXPECT_EQ(keys.h->ActiveSceneName(), "Nadi_StartMenu");

    // Once open, a tap opens the level and no hint shows.
    Menu open(1400);
    ASSERT_TRUE(open.h.Tap(open.Find("Button2")));
    EXPECT_FALSE(open.Find("Button2/Hint"));
    open.h.StepSeconds(1);
    EXPECT_EQ(open.h->ActiveSceneName(), "Nadi_Game2");
}

// SecondsUntilDue is infinite when nothing is waiting to happen and 0 while something needs the
// very next frame. A hint that left its countdown running would keep the window awake for good.
TEST(StartMenu, AfterATapTheMenuLetsTheWindowSleepOnceTheHintIsGone) {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    Menu m;
    EXPECT_EQ(m.h->SecondsUntilDue(), kNever) << "untouched, the menu sleeps: no ring before a key";
    ASSERT_TRUE(m.h.Tap(m.Find("Button2")));  // a finger: the hint shows
    m.h.StepSeconds(1);
    EXPECT_EQ(m.h->SecondsUntilDue(), 0) << "the hint counts down its time";
    // With the second before it this makes three, enough for the hint to go.
    m.h.StepSeconds(2);
    EXPECT_FALSE(m.Find("Button2/Hint"));
    EXPECT_EQ(m.h->SecondsUntilDue(), kNever);
}

TEST(StartMenu, KeysPressedWhileALevelOpensDoNothingToTheMenu) {
    Menu m;
    // The level is now on its way but the menu is still there, so the keys that follow reach a
    // scene about to go.
    m.h.PressAndRelease("Submit");  // level 1, the first selected
    for (const char* key : {"Down", "Down", "Submit"}) m.h.PressAndRelease(key);
    m.h.StepSeconds(0.6);
    EXPECT_EQ(m.h->ActiveSceneName(), "Nadi_Game1");
    // The default of 1 also covers a setting never written; a pressed switch would have stored 0.
    EXPECT_EQ(m.h.settings->GetFloat("SoundVolume", 1), 1) << "the sound switch was not pressed";
}
