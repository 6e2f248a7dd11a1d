#pragma once
// What tells the four timed picture games apart in the skeleton they share.
// Each game's controller fills one of these in its constructor; the skeleton
// (TimedGameController) reads nothing else to decide how it behaves, so the
// differences between the games can be read side by side, as data.

namespace nadi {

struct TimedGameTraits {
    // When the controller is created.
    enum class Creation {
        ShowPauseScreen,           // show the pause screen so its own parts wake up; scene start hides it
        FlashPauseScreenAtStart,   // nothing at creation; scene start shows the pause screen and hides it at once
        ShowPauseScreenThenStart,  // as the first, then the start screen waits at time scale 0
    };
    // The interstitial asked for at scene start.
    enum class StartAd {
        RequestInterstitial,   // RequestInterstitial(): new ad, request with the content rating extra
        LoadKeptPlainRequest,  // new ad, a plain request kept for reloading, loaded
    };
    enum class LevelLabel { Find, FindAndHide, Skip };
    // The first step of GameOver and Victory.
    enum class EndStart {
        Standard,                   // stop the countdown, set isGameOver, wait
        FlagOnly,                   // only set isGameOver, wait
        OnceStoppingTimerAnimation, // only if not ended yet: set isGameOver, stop the timer icon's animation, wait
    };
    // When a loaded interstitial is shown on the end screen.
    enum class AdShownWhen { ScoreAtLeast, LevelAbove, Always };
    // What happens to an interstitial that has not loaded by the end screen.
    enum class AdNotLoaded { RequestAgain, ReloadKeptRequest };

    Creation creation = Creation::ShowPauseScreen;
    StartAd startAd = StartAd::RequestInterstitial;
    bool requestDestroysOld = false;  // RequestInterstitial destroys the previous ad first
    bool requestKept = false;         // RequestInterstitial keeps its request for reloading
    LevelLabel levelLabel = LevelLabel::Find;
    bool gameNodesBeforeScore = false;  // the game's own nodes are looked up before "ScoreText"
    bool findTimeBonusText = true;
    bool countdownNeedsTimeRunning = true;
    bool pauseDeactivatesController = true;  // a pause with the menu freezes the play area and the pause key
    float timeUpDelay = 1.5f;
    EndStart endStart = EndStart::Standard;
    bool setsEndTitle = true;
    AdShownWhen adShownWhen = AdShownWhen::ScoreAtLeast;
    float adThreshold = 500;  // the score (ScoreAtLeast) or the level (LevelAbove) it is measured against
    AdNotLoaded adNotLoaded = AdNotLoaded::RequestAgain;
    bool adRuleBeforeTitle = false;  // the interstitial rule runs before the title and the screen

    // Constructor defaults of the controller's fields.
    float time = 10;
    float bonusPerLevel = 100;
    float timeBonusPerLevel = 5;
    int currentLevel = 0;
    const char* levelNamePrefix = "Level";
    const char* mainMenuLevelName = "Nadi_StartMenu";
};

}  // namespace nadi
