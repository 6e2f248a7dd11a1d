#pragma once
// The skeleton the timed picture games share. It owns the parts (displays,
// countdown, score counter, end screens, interstitial) and runs them: the
// set-up at creation and at scene start, the frame (score count-up,
// end-screen keys, keyboard cursor, countdown, pause key), pause, the end
// routines, restart and main menu. A game derives its controller from it,
// passes its row of TimedGameTraits, and adds its own play through the hooks.
// See shell/README.md.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/services/Assets.h"
#include "shell/PlayRecord.h"
#include "shell/TimedGameParts.h"
#include "shell/TimedGameTraits.h"

namespace nadi {

class FocusManager;
class Node;

class TimedGameController : public Component {
public:
    // --- set by the scene -------------------------------------------------
    float bonusPerLevel;
    float timeBonusPerLevel;
    float time;
    bool resetTimerAfterLevel = false;
    int currentLevel;  // counted from 0; the game moves it on
    std::string levelNamePrefix;
    std::string mainMenuLevelName;
    ClipRef soundCorrect, soundWrong, soundTimeUp, soundLevelUp, soundGameOver, soundVictory;
    std::string soundSourceTag = "Sound";
    std::string confirmButton = "Submit";
    std::string pauseButton = "Cancel";
    // Handed over by the scene kit; the rest is found by name at scene start.
    TimedGameDisplays displays;
    // The screens are the scene's; what they show is the game's.
    EndScreens screens;
    // A scratch counter kept for callers that read it; the controller's own
    // loops count with local variables.
    int index = 0;

    // --- the game's state, read from outside ------------------------------
    Countdown& GetCountdown() { return countdown; }
    const Countdown& GetCountdown() const { return countdown; }
    ScoreCounter& GetScoreCounter() { return scoreCounter; }
    const ScoreCounter& GetScoreCounter() const { return scoreCounter; }
    Interstitial& GetInterstitial() { return interstitial; }
    float TimeLeft() const { return countdown.TimeLeft(); }
    bool TimeRunning() const { return countdown.Running(); }
    float Score() const { return scoreCounter.Score(); }
    bool IsGameOver() const { return screens.IsGameOver(); }
    bool IsPaused() const { return isPaused; }
    const TimedGameTraits& Traits() const { return traits; }

    void Awake() override;
    void Start() override;
    void Update() override;
    // While the score label counts up; the clock asks for its frames only
    // when it shows something new, so a game in play may sleep between.
    bool WantsFrames() const override;
    double SecondsUntilWanted() const override;
    // Minimised or hidden in the middle of a game: it pauses with the pause
    // screen, so the clock does not run out while nobody looks.
    void OnApplicationPause(bool paused) override;
    // A game left before its end still counts in the history when anything was answered.
    void OnDestroy() override;

    // --- operations (scene buttons and animations call them by name) ------
    void RequestInterstitial();
    void Pause(bool showMenu);
    void Unpause();
    void UpdateTime();
    void UpdateScore();
    void ChangeScore(float changeValue);
    Routine GameOver(float delay);
    Routine Victory(float delay);
    void Restart();
    void MainMenu();

protected:
    explicit TimedGameController(const TimedGameTraits& traits);

    // --- hooks for the game -----------------------------------------------
    // Its own nodes, looked up at scene start (before the score display when
    // its row says so).
    virtual void FindGameNodes() {}
    // Its own start, last in the scene start: usually building the first level.
    virtual void StartGame() {}
    // What it adds when the time runs out.
    virtual void TimeUpExtras() {}
    // The start screen it waits behind, if it has one.
    virtual Node* StartScreen() const { return nullptr; }

    // --- helpers for the game ---------------------------------------------
    // The time-bonus notice that opens a level-up: the countdown stops, the
    // label shows "+b", and the bonus goes onto the time left.
    void ShowTimeBonus(float bonus);
    // Plays a clip once on the sound source; nothing without either.
    void PlayOneShot(const ClipRef& clip);
    // The scene's focus manager, or null.
    FocusManager* Focus() const;
    // The node the one-shot sounds play on (found by `soundSourceTag`), or null.
    Node* SoundSource() const { return soundSource.Get(); }
    // An answer for the child's history: the word it was about, right or wrong.
    void ReportAnswer(std::string_view word, bool right);

private:
    void TrackOneFingerOnly();
    void SetUpScoreDisplay();
    void SetUpLevelLabel();
    void SetUpTimer();
    void SetUpCursor();
    void FindSoundSource();

    void CountScoreUp(float frameTime);
    void HandleEndScreenKeys();
    bool FocusOnAnEndScreenButton() const;
    void SteerCursor();
    // A screen over the game takes the focus; the cursor over the cells goes.
    void HideCursor();
    bool StartScreenShown() const;
    void HandlePauseKey();
    void PauseWithMenu() { Pause(true); }

    Routine EndGame(float delay, bool victory);
    bool BeginEnding();
    void ShowEndScreen(Node& screen, bool victory);
    void ShowNextLevel(Node& screen);

    TimedGameTraits traits;
    Countdown countdown;
    ScoreCounter scoreCounter;
    Interstitial interstitial;
    PlayRecord playRecord;
    Handle<FocusManager> eventSystem;
    Handle<Node> soundSource;
    bool isPaused = false;
    Handle<Node> buttonBeforePause;
    bool cursorWanted = false;  // the player steers with keys or a stick
};

}  // namespace nadi
