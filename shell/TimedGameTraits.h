#pragma once
// What tells the timed picture games apart in the skeleton they share. A game
// writes its row with designated initialisers, naming only what differs from
// these defaults, in the order they are declared here:
//
//   inline constexpr TimedGameTraits kLumRow{
//       .levelLabel = TimedGameTraits::LevelLabel::FindAndHide,
//       .timeUpDelay = 2,
//       .setsEndTitle = false,
//       .interstitial = interstitials::kAfterLevel,
//   };
#include "shell/TimedGameParts.h"

namespace nadi {

struct TimedGameTraits {
    // What happens when the controller is created.
    enum class Creation {
        ShowPauseScreen,           // the pause screen shows so its own parts wake up; scene start hides it
        FlashPauseScreenAtStart,   // nothing; scene start shows the pause screen and hides it at once
        ShowPauseScreenThenStart,  // as the first, then the game waits behind its start screen at time scale
                                   // 0
    };
    enum class LevelLabel { Find, FindAndHide, Skip };
    // How the end routines (game over, victory) begin.
    enum class EndStart {
        Standard,                    // the countdown stops, the game is over, then the wait
        FlagOnly,                    // only: the game is over, then the wait
        OnceStoppingTimerAnimation,  // only the first time: the game is over, the timer icon's animation
                                     // stops
    };

    Creation creation = Creation::ShowPauseScreen;
    bool gameNodesBeforeScore = false;  // the game's own nodes are looked up before the score display
    LevelLabel levelLabel = LevelLabel::Find;
    bool findTimeBonusText = true;
    bool countdownNeedsTimeRunning = true;
    bool pauseDeactivatesController = true;  // a pause with the menu freezes the play area and the pause key
    float timeUpDelay = 1.5f;
    EndStart endStart = EndStart::Standard;
    bool setsEndTitle = true;
    InterstitialPolicy interstitial = interstitials::kFromScore;

    // The defaults of the controller's scene fields.
    float time = 10;
    float bonusPerLevel = 100;
    float timeBonusPerLevel = 5;
    int currentLevel = 0;
    const char* levelNamePrefix = "關卡";
    const char* mainMenuLevelName = "Nadi_StartMenu";
};

}  // namespace nadi
