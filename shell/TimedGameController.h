#pragma once
// The skeleton the timed picture games share: set-up at creation and at scene
// start, the per-frame step (score count-up, end-screen keys, keyboard cursor,
// countdown, pause key), pause, the timer and score displays, the end screens
// with the stored high score and the interstitial, restart and main menu, and
// the time-bonus notice of the level-ups. Each game derives its controller
// from it, passes its row of TimedGameTraits, and adds what happens between
// these points through the hooks below.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/services/Assets.h"
#include "platform/services/IAds.h"
#include "shell/TimedGameTraits.h"

namespace nadi {

class Node;
class Text;
class Image;
class FocusManager;

class TimedGameController : public Component {
public:
    // The settings the skeleton reads.
    static constexpr const char* kInterstitialSetting = "AdUnitInterstitial";
    static constexpr const char* kInterstitialDefault = "nadi-interstitial";
    static constexpr const char* kHighScoreSuffix = "HighScore";

    Handle<FocusManager> eventSystem;
    float bonusPerLevel;
    float timeBonusPerLevel;
    float time;
    float timeLeft = 0;
    bool timeRunning = false;
    bool resetTimerAfterLevel = false;
    Handle<Node> timerIcon;
    Handle<Image> timerBar;
    Handle<Text> timerText;
    Handle<Text> timeBonusText;
    int currentLevel;
    Handle<Text> levelText;
    std::string levelNamePrefix;
    float score = 0;
    float scoreCount = 0;
    Handle<Text> scoreText;
    float highScore = 0;
    Handle<Node> cursor;
    Handle<Node> pauseCanvas;
    Handle<Node> gameOverCanvas;
    Handle<Node> victoryCanvas;
    bool isGameOver = false;
    std::string mainMenuLevelName;
    ClipRef soundCorrect, soundWrong, soundTimeUp, soundLevelUp, soundGameOver, soundVictory;
    std::string soundSourceTag = "Sound";
    Handle<Node> soundSource;
    std::string confirmButton = "Submit";
    std::string pauseButton = "Cancel";
    bool isPaused = false;
    Handle<Node> buttonBeforePause;
    int index = 0;
    std::shared_ptr<IInterstitialAd> interstitial;
    AdRequest request;

    void Awake() override;
    void Start() override;
    void Update() override;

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

    const TimedGameTraits& Traits() const { return traits; }

protected:
    explicit TimedGameController(const TimedGameTraits& traits);

    // The game's parts of the scene start: its own nodes (step 7, or before
    // the score display when the traits say so) and its own start (step 13).
    virtual void FindGameNodes() {}
    virtual void StartGame() {}
    // What the game adds when the time runs out.
    virtual void TimeUpExtras() {}
    // A start screen the game waits behind, if it has one.
    virtual Node* StartScreen() const { return nullptr; }

    // The time-bonus notice that opens the level-ups: the countdown stops,
    // the label shows "+b", and the bonus goes onto the time left.
    void ShowTimeBonus(float bonus);
    // Plays a clip once on the sound source; nothing without either.
    void PlayOneShot(const ClipRef& clip);

private:
    Routine EndGame(float delay, bool victory);
    void ApplyInterstitialRule();
    void ReloadInterstitial();
    void LoadPlainKeptInterstitial();
    std::string InterstitialUnit() const;
    void MoveCursor();
    void PauseWithMenu() { Pause(true); }

    TimedGameTraits traits;
};

}  // namespace nadi
