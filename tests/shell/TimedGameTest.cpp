// The timed-game skeleton as the find-the-picture game uses it: time-up, the
// timer display, pause, end screens, the stored high score and the
// interstitial rule.
#include <gtest/gtest.h>

#include <optional>

#include "platform/core/Engine.h"
#include "platform/core/Numbers.h"
#include "platform/services/InputState.h"
#include "platform/ui/Animation.h"
#include "platform/ui/FocusManager.h"
#include "tests/kip/KipFixture.h"

using namespace nadi;
using namespace nadi::test;

namespace {

// Drives a whole game scene from outside: a test builds the scene, moves simulated time forward in
// frames, and reads back what a player would notice, such as labels, visible screens, sounds and
// ads, plus what reached the settings. Options, settings and ads go in before the scene is built,
// because the game already acts on them while starting. Endings by time go through RunOutOfTime
// and then wait out the delay before the end screen. Where a scene may be reloaded, a Handle to an
// old node tells, since it turns empty once that node is destroyed. The high score is stored under
// the scene's name plus a suffix.
const std::string kHighScoreKey = std::string(kFixtureScene) + "HighScore";

// The skeleton with a start screen, as the reveal-the-picture game uses it.
class StartScreenGame : public TimedGameController {
    NADI_COMPONENT(StartScreenGame)
public:
    // This creation mode pauses on the start screen first. The countdown is started by StartGame
    // but cannot move until Unpause.
    StartScreenGame()
        : TimedGameController({.creation = TimedGameTraits::Creation::ShowPauseScreenThenStart}) {}
    Handle<Node> startCanvas;

protected:
    Node* StartScreen() const override { return startCanvas.Get(); }
    void StartGame() override { GetCountdown().Start(); }
};

// Leaves less time than one frame uses up, so a single step crosses zero: 0.001 s minus 1/60 s.
// The countdown must be running and the game not paused, or the step takes nothing off.
void RunOutOfTime(KipGame& game) {
    game.Controller().GetCountdown().SetTimeLeft(0.001f);
    game.h.Step();
}

}  // namespace

TEST(TimedGame, TimeUpShowsTheGameOverScreenAfterItsDelay) {
    KipGame game;
    RunOutOfTime(game);
    KipGameController& c = game.Controller();
    // The game is over in the very frame the time runs out; only the screen comes later.
    EXPECT_TRUE(c.IsGameOver());
    EXPECT_FALSE(c.TimeRunning());
    EXPECT_TRUE(game.h->Find("TimerIcon")->Get<Animation>()->IsPlaying("TimeUp"));
    EXPECT_EQ(game.h.audio->CountOf("time_up"), 1);

    // The two waits bracket the delay: the screen is still hidden after 1.4 s and visible by 1.6
    // s. The other tests wait 1.6 s for the same reason.
    game.h.StepSeconds(1.4);
    EXPECT_FALSE(game.Shown("GameOverCanvas"));
    game.h.StepSeconds(0.2);
    EXPECT_TRUE(game.Shown("GameOverCanvas"));
    EXPECT_EQ(game.Label("GameOverCanvas/TextTitle"), "遊戲結束");
    EXPECT_EQ(game.Label("GameOverCanvas/ScoreTexts/TextScore"), "分數 0");
    EXPECT_EQ(game.h.audio->CountOf("game_over"), 1);
    // The time runs out once.
    game.h.StepSeconds(3);
    EXPECT_EQ(game.h.audio->CountOf("time_up"), 1);
    EXPECT_EQ(game.h.audio->CountOf("game_over"), 1);
}

TEST(TimedGame, TheLastFrameMayOvershootZeroAndShowsZero) {
    KipGame game;
    KipGameController& c = game.Controller();
    // 0.01 s left minus a 0.02 s frame gives -0.01 s. The countdown keeps that negative value,
    // while the label and the bar stop at zero.
    c.GetCountdown().SetTimeLeft(0.01f);
    game.h.Step(0.02f);
    EXPECT_NEAR(c.TimeLeft(), -0.01f, 1e-6f);
    EXPECT_EQ(game.Label("TimerIcon/Text"), "0");
    EXPECT_TRUE(c.IsGameOver());
    EXPECT_EQ(game.h->Find("TimerIcon/Bar")->Get<Image>()->FillAmount(), 0.0f);
}

TEST(TimedGame, TimerTextRoundsHalvesToEven) {
    struct Case {
        float timeLeft;
        const char* text;
        float fill;
    };
    // 2.5 goes down to 2 and 3.5 goes up to 4, which rounding halves upwards would not give. At
    // 0.4 the label already reads 0 although time is left. The bar does not round: it is the time
    // left over the full 10 s, so 2.5 fills 0.25.
    const Case cases[] = {
        {2.5f, "2", 0.25f}, {3.5f, "4", 0.35f}, {9.6f, "10", 0.96f}, {0.4f, "0", 0.04f}, {10, "10", 1}};
    KipGame game;
    KipGameController& c = game.Controller();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.timeLeft);
        c.GetCountdown().Stop();  // the value stays as set
        c.GetCountdown().SetTimeLeft(k.timeLeft);
        game.h.Step();
        EXPECT_EQ(game.Label("TimerIcon/Text"), k.text);
        EXPECT_NEAR(game.h->Find("TimerIcon/Bar")->Get<Image>()->FillAmount(), k.fill, 1e-6f);
    }
}

TEST(TimedGame, WithoutTimerIconTheGameNeverEndsByTime) {
    KipFixtureOptions options;
    options.timer = false;
    KipGame game(options);
    // Already past zero, so a countdown that was still being checked would end the game in the
    // first frame.
    game.Controller().GetCountdown().SetTimeLeft(-5);
    game.h.StepSeconds(5);
    EXPECT_FALSE(game.Controller().IsGameOver());
    EXPECT_FALSE(game.Shown("GameOverCanvas"));
}

TEST(TimedGame, ScoreLabelCountsUpAndShowsTheCeiling) {
    KipGame game;
    KipGameController& c = game.Controller();
    // The label trails the score: one frame brings the shown value to 100 / 6 = 16.67, and its
    // ceiling is 17.
    c.ChangeScore(100);
    game.h.Step();
    EXPECT_EQ(game.Label("ScoreText"), "17");  // a sixth of the way in one frame at 60 per second
    game.h.StepSeconds(2);
    // The shown value may stop just short of its goal. Anything above 99 and up to 100 has the
    // ceiling 100, so the player still reads the full score.
    EXPECT_GT(c.GetScoreCounter().Shown(), 99);
    EXPECT_LE(c.GetScoreCounter().Shown(), 100);
    EXPECT_EQ(game.Label("ScoreText"), "100");
    // It stands still in a pause.
    c.ChangeScore(200);
    c.Pause(false);
    game.h.StepSeconds(1);
    EXPECT_EQ(game.Label("ScoreText"), "100");
}

TEST(TimedGame, PauseFreezesThePlayAreaAndResumeRestoresTheFocus) {
    KipFixtureOptions options;
    options.configure = [](KipGameController& c) { c.hiddenObjectsRange = {1, 1}; };
    KipGame game(options);
    game.WaitUntilReady();
    KipGameController& c = game.Controller();
    FocusManager* focus = game.h->CurrentFocus();
    ASSERT_NE(focus, nullptr);

    // The last copy is found just before the pause; the level change waits for it.
    game.TapAllTargets();
    // The focus is put on a node other than the resume button, so that its return after the pause
    // can be told from the focus the pause screen sets.
    Node* focused = game.h->Find("Other");
    focus->SetSelected(focused);
    game.h.PressAndRelease("Cancel");
    EXPECT_TRUE(c.IsPaused());
    EXPECT_EQ(game.h->TimeScale(), 0.0f);
    EXPECT_TRUE(game.Shown("PauseCanvas"));
    EXPECT_FALSE(game.Shown("Game"));
    EXPECT_EQ(focus->Selected(), game.h->ResolvePath("PauseCanvas/ButtonResume"));
    const float frozen = c.TimeLeft();
    // Steps go on during the pause but the time scale is 0, so neither the countdown nor the
    // waiting level change advances.
    game.h.StepSeconds(3);
    EXPECT_EQ(c.TimeLeft(), frozen);
    EXPECT_EQ(c.currentLevel, 0);

    // The pause key does nothing while the pause screen is up.
    game.h.PressAndRelease("Cancel");
    EXPECT_TRUE(c.IsPaused());

    game.h.Tap("PauseCanvas/ButtonResume");
    EXPECT_FALSE(c.IsPaused());
    EXPECT_EQ(game.h->TimeScale(), 1.0f);
    EXPECT_FALSE(game.Shown("PauseCanvas"));
    EXPECT_TRUE(game.Shown("Game"));
    EXPECT_EQ(focus->Selected(), focused);
    // The level change left waiting by the pause now runs to its end. Levels count from 0 and the
    // label from 1, so currentLevel 1 reads as level 2.
    game.h.StepSeconds(1.2);
    EXPECT_EQ(c.currentLevel, 1);
    EXPECT_EQ(game.Label("LevelText"), "關卡 2");
}

TEST(TimedGame, HighScoreIsStoredOnlyWhenBeaten) {
    struct Case {
        std::optional<float> stored;
        float score;
        std::optional<float> afterwards;
        const char* shown;
    };
    // A missing record counts as 0: a score of 0 does not beat it and leaves the key absent, while
    // 300 does and is stored. The label shows the better of the two, so 500 stays when the score
    // is 300.
    const Case cases[] = {
        {std::nullopt, 0, std::nullopt, "最高得分 0"}, {std::nullopt, 300, 300.0f, "最高得分 300"},
        {300.0f, 300, 300.0f, "最高得分 300"},  // a tie is not written again
        {200.0f, 300, 300.0f, "最高得分 300"},         {500.0f, 300, 500.0f, "最高得分 500"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.score);
        Services services;
        auto settings = std::make_shared<MemorySettings>();
        if (k.stored) settings->SetFloat(kHighScoreKey, *k.stored);
        // Taken after the old record is put in, so that this write is not counted as the game's.
        const int writesBefore = settings->writes;
        services.settings = settings;
        KipGame game({}, 1, services);
        game.Controller().ChangeScore(k.score);
        RunOutOfTime(game);
        game.h.StepSeconds(1.6);
        EXPECT_EQ(settings->Find(kHighScoreKey), k.afterwards);
        // On a tie the stored value looks the same whether or not it was written again; only the
        // number of writes tells.
        EXPECT_EQ(settings->writes - writesBefore, k.afterwards != k.stored ? 1 : 0);
        EXPECT_EQ(game.Label("GameOverCanvas/ScoreTexts/TextHighScore"), k.shown);
        EXPECT_EQ(game.Label("GameOverCanvas/ScoreTexts/TextScore"), "分數 " + ShortestDecimal(k.score));
    }
}

TEST(TimedGame, VictoryShowsAndStoresScoresOnlyWithBothLabels) {
    for (bool labels : {true, false}) {
        SCOPED_TRACE(labels);
        KipFixtureOptions options;
        options.victoryHighScoreLabel = labels;
        KipGame game(options);
        KipGameController& c = game.Controller();
        c.ChangeScore(300);
        c.StartRoutine(c.Victory(0.5f));
        // Checked before any step: the routine marks the game as over as soon as it starts, and
        // only the screen waits for the 0.5 s.
        EXPECT_TRUE(c.IsGameOver());
        game.h.StepSeconds(0.6);
        EXPECT_TRUE(game.Shown("VictoryCanvas"));
        EXPECT_EQ(game.Label("VictoryCanvas/TextTitle"), "恭喜過關");
        // Without the high score label the score text stays empty too and nothing is stored, yet
        // the screen, its title and the sound come as usual.
        EXPECT_EQ(game.Label("VictoryCanvas/ScoreTexts/TextScore"), labels ? "分數 300" : "");
        EXPECT_EQ(game.h.settings->Find(kHighScoreKey), labels ? std::optional<float>(300) : std::nullopt);
        EXPECT_EQ(game.h.audio->CountOf("victory"), 1);
    }
}

TEST(TimedGame, WithoutAnEndScreenTheGameEndsQuietly) {
    KipFixtureOptions options;
    options.endScreens = false;
    KipGame game(options);
    game.Controller().ChangeScore(300);
    RunOutOfTime(game);
    // Longer than the usual delay, so a late screen, sound or stored score would show up here.
    game.h.StepSeconds(2);
    EXPECT_TRUE(game.Controller().IsGameOver());
    EXPECT_FALSE(game.h.settings->HasKey(kHighScoreKey));
    EXPECT_EQ(game.h.audio->CountOf("game_over"), 0);
    // With no end screen to take the key, Cancel still leads out to the start menu.
    game.h.PressAndRelease("Cancel");
    EXPECT_EQ(game.h->ActiveSceneName(), "Nadi_StartMenu");
}

TEST(TimedGame, EndScreenKeysRestartOrLeaveAndNeverPause) {
    struct Case {
        const char* key;
        const char* scene;
    };
    for (const Case& k : {Case{"Submit", kFixtureScene}, Case{"Cancel", "Nadi_StartMenu"}}) {
        SCOPED_TRACE(k.key);
        KipGame game;
        RunOutOfTime(game);
        game.h.StepSeconds(1.6);
        // Submit loads the same scene again, so the scene's name alone cannot prove a restart. The
        // emptied handle does.
        Handle<Node> oldController(game.h->Find("Game"));
        game.h.Press(k.key);
        game.h.Step();  // the key's frame; the load follows right after it
        EXPECT_EQ(game.h->ActiveSceneName(), k.scene);
        EXPECT_EQ(game.h->TimeScale(), 1.0f);  // no pause came in between
        EXPECT_FALSE(oldController);
    }
}

TEST(TimedGame, RestartStartsAFreshGame) {
    KipGame game;
    game.Controller().ChangeScore(700);
    game.Controller().Restart();
    game.h.Step();
    game.h.Step();
    // The controller is asked for again after the restart, because the old one went with its
    // scene.
    EXPECT_EQ(game.Controller().Score(), 0);
    EXPECT_EQ(game.Controller().currentLevel, 0);
    EXPECT_EQ(game.h.ads->interstitials.size(), 2u);  // a new interstitial request with the new game
}

TEST(TimedGame, InterstitialIsRequestedAtStartAndShownFromFiveHundredPoints) {
    struct Case {
        float score;
        bool filled;
        int shows;
        size_t created;
    };
    // The limit is inclusive: 400 shows nothing and 500 does. One ad is created at the start; an
    // unfilled one leads to a second when the game ends, which makes 2. A shown ad is not replaced
    // before the next game.
    const Case cases[] = {
        {400, true, 0, 1},
        {500, true, 1, 1},
        {500, false, 0, 2},  // not loaded: asked for again, nothing shown
        {1400, false, 0, 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.score);
        SCOPED_TRACE(k.filled);
        auto ads = std::make_shared<FakeAds>();
        ads->fillInterstitials = k.filled;
        auto settings = std::make_shared<MemorySettings>();
        // Must be set before the game is built, since the ad is requested during its start.
        settings->SetString("AdUnitInterstitial", "unit-under-test");
        Services services;
        services.ads = ads;
        services.settings = settings;
        KipGame game({}, 1, services);
        ASSERT_EQ(ads->interstitials.size(), 1u);
        const auto first = ads->interstitials.front();  // the list grows with a new request
        EXPECT_EQ(first->adUnitId, "unit-under-test");
        ASSERT_EQ(first->requests.size(), 1u);
        // The whole map is compared, so an extra that is missing, changed or added fails the test.
        EXPECT_EQ(first->requests.front().extras,
                  (std::map<std::string, std::string>{{"max_ad_content_rating", "G"},
                                                      {"tag_for_child_directed_treatment", "1"}}));

        game.Controller().ChangeScore(k.score);
        RunOutOfTime(game);
        game.h.StepSeconds(1.6);
        EXPECT_EQ(first->shows, k.shows);
        EXPECT_EQ(ads->interstitials.size(), k.created);
        EXPECT_EQ(ads->interstitials.back()->requests.size(), 1u);
    }
}

TEST(TimedGame, CursorShowsForArrowKeysFollowsTheFocusAndHidesForTouch) {
    KipGame game;
    game.WaitUntilReady();
    Node* cursor = game.h->ResolvePath("Cursor");
    EXPECT_FALSE(cursor->ActiveSelf());
    // The first arrow key both brings up the cursor and leaves something selected.
    game.h.Press("Right");
    game.h.Step();
    EXPECT_TRUE(cursor->ActiveSelf());
    Node* selected = game.h->CurrentFocus()->Selected();
    ASSERT_NE(selected, nullptr);
    game.h.Release("Right");
    game.h.Step();
    EXPECT_EQ(cursor->WorldPosition().x, selected->WorldPosition().x);
    EXPECT_EQ(cursor->WorldPosition().y, selected->WorldPosition().y);
    game.h.Tap("Other");
    EXPECT_FALSE(cursor->ActiveSelf());
}

TEST(TimedGame, SceneStartTurnsMultiTouchOff) {
    KipGame game;
    // The setting has to reach both the host and the engine's own input state, so both are
    // checked.
    EXPECT_FALSE(game.h.host->multiTouch);
    EXPECT_FALSE(game.h->Input().MultiTouch());
}

TEST(TimedGame, AStartScreenHoldsTheGameFromItsCreation) {
    Harness h;
    h->LoadFixture("StartScreenFixture", [](Node& root) {
        auto* c = root.AddChild("Game")->AddComponent<StartScreenGame>();
        Node* start = root.AddChild("StartCanvas");
        // Hidden first, so that finding it active later proves that the controller showed it.
        start->Hide();
        // Set only after the component is added, so the controller has to look for its start
        // screen later than that, once the scene is built.
        c->startCanvas = start;
    });
    // Already at creation, before the scene's first frame.
    auto* c = h->ResolvePath("Game")->Get<StartScreenGame>();
    EXPECT_TRUE(c->IsPaused());
    EXPECT_EQ(h->TimeScale(), 0.0f);
    EXPECT_TRUE(h->ResolvePath("StartCanvas")->ActiveSelf());

    h.StepSeconds(1);
    // The countdown counts as running, yet after a second of steps it still holds the full time,
    // because the pause keeps the time scale at 0.
    EXPECT_TRUE(c->TimeRunning());
    EXPECT_EQ(c->TimeLeft(), c->time);
    c->Unpause();
    h.StepSeconds(1);
    EXPECT_LT(c->TimeLeft(), c->time);
}

TEST(TimedGame, EndScreenKeysWaitForTheEndScreenSoTheScoreIsStored) {
    for (const char* key : {"Submit", "Cancel"}) {
        SCOPED_TRACE(key);
        KipGame game;
        // High enough to be stored but below the 500 points for an interstitial, so no ad comes
        // between the keys and the end screen.
        game.Controller().ChangeScore(300);
        RunOutOfTime(game);
        // In the moments after time-up the keys do nothing.
        game.h.StepSeconds(0.5);
        // Both presses, at about 0.5 s and 1 s, fall before the end screen. Acting on either would
        // load a scene before the score is stored.
        game.h.PressAndRelease(key);
        game.h.StepSeconds(0.5);
        game.h.PressAndRelease(key);
        EXPECT_EQ(game.h->ActiveSceneName(), kFixtureScene);
        game.h.StepSeconds(0.6);
        EXPECT_TRUE(game.Shown("GameOverCanvas"));
        EXPECT_EQ(game.h.settings->Find(kHighScoreKey), 300.0f);
        // On the end screen they act.
        game.h.PressAndRelease(key);
        EXPECT_EQ(game.h->ActiveSceneName(), std::string(key) == "Submit" ? kFixtureScene : "Nadi_StartMenu");
        EXPECT_FALSE(game.h->Find("GameOverCanvas"));
    }
}

TEST(TimedGame, TheKeyThatClosesTheInterstitialDoesNotRestartTheGameBeneath) {
    KipGame game;
    // Exactly the score from which an interstitial is shown.
    game.Controller().ChangeScore(500);
    RunOutOfTime(game);
    game.h.StepSeconds(1.6);
    const auto ad = game.h.ads->interstitials.front();
    ASSERT_EQ(ad->shows, 1);
    Handle<Node> screen(game.h->Find("GameOverCanvas"));

    game.h.PressAndRelease("Submit");  // the panel is up
    ASSERT_TRUE(ad->onClosed);
    // The key goes down while the ad is still up, and the ad closes before the next frame. That
    // frame sees a new press with no ad above the end screen, and must still not take it as a
    // restart.
    game.h.Press("Submit");
    ad->onClosed();  // the same press closes the panel
    game.h.Step();
    game.h.Release("Submit");
    game.h.Step();
    EXPECT_TRUE(screen);
    EXPECT_EQ(game.h->ActiveSceneName(), kFixtureScene);

    game.h.PressAndRelease("Submit");  // a fresh press, on the end screen
    // The scene was loaded again, so the old end screen is gone. This shows the keys are only held
    // back for the press that closed the ad.
    EXPECT_FALSE(screen);
}
