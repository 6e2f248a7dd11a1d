#pragma once
// The parts a timed picture game is made of, each with one job: the displays
// it draws on, the countdown, the score counter, the end screens and the
// interstitial. TimedGameController owns one of each and runs them in the
// game's frame; a game's own controller reaches them through it.
#include <memory>
#include <string>

#include "platform/core/Handle.h"
#include "platform/services/IAds.h"

namespace nadi {

class Engine;
class Image;
class Node;
class Text;

// The nodes the game shows its state on. The scene kit hands them over as it
// builds them; whatever it leaves empty is looked up by its stock name when
// the scene starts, so a scene without one of them simply goes without that
// feature (no "TimerIcon", no time limit; no "Cursor", no cursor).
struct TimedGameDisplays {
    Handle<Node> timerIcon;       // "TimerIcon"
    Handle<Image> timerBar;       // "TimerIcon/Bar"
    Handle<Text> timerText;       // "TimerIcon/Text"
    Handle<Text> timeBonusText;   // "TimeBonusText"
    Handle<Text> scoreText;       // "ScoreText"
    Handle<Text> levelText;       // "LevelText"
    Handle<Node> cursor;          // "Cursor"
    // How much wider and taller than the focused control the cursor frame
    // is drawn: it takes the control's size, so it shrinks with the cells.
    float cursorMargin = 10;

    // Fallbacks by name for what the scene did not hand over.
    void FindScore(Engine& engine);
    void FindLevel(Engine& engine);
    // The bar, the text and the bonus label belong to the timer: without a
    // timer icon none of them is looked up.
    void FindTimer(Engine& engine, bool withTimeBonus);
    void FindCursor(Engine& engine);
};

// The time limit: the seconds left, whether they run, and how they are shown.
class Countdown {
public:
    float TimeLeft() const { return timeLeft; }
    bool Running() const { return running; }

    void SetTimeLeft(float seconds) { timeLeft = seconds; }
    void Start() { running = true; }
    void Stop() { running = false; }
    // The time bonus between levels goes onto what is left, or onto a fresh
    // full time.
    void AddBonus(float bonus, float fullTime, bool fromFullTime) {
        timeLeft = (fromFullTime ? fullTime : timeLeft) + bonus;
    }
    // One frame of play. It may overshoot zero by less than a frame.
    void Tick(float frameTime, bool needsRunning) {
        if (timeLeft > 0 && (running || !needsRunning)) timeLeft -= frameTime;
    }
    // The bar's fill and the whole seconds (halves to even) on the timer.
    void Show(const TimedGameDisplays& displays, float fullTime) const;
    // The game seconds until what Show shows changes: the bar a unit
    // shorter, the number another second, or the time up (a little past it,
    // so the frame lands after the change). For a clock that asks for its
    // frames instead of taking every one.
    double SecondsUntilShownChange(const TimedGameDisplays& displays, float fullTime) const;
    bool IsUp() const { return timeLeft <= 0; }

private:
    float timeLeft = 0;
    bool running = false;
};

// The score and the count the label shows, which runs after it.
class ScoreCounter {
public:
    float Score() const { return score; }
    float Shown() const { return shown; }

    void Add(float points) { score += points; }
    // The shown count closes in on the score: a tenth of a second's worth of
    // the gap per 0.01 s, so it stands still at time scale 0. True while it moves.
    bool CountUp(float frameTime);
    // The smallest whole number not below the shown count.
    void Show(const TimedGameDisplays& displays) const;

private:
    float score = 0;
    float shown = 0;
};

// The screens that cover the game: pause, game over and victory, with their
// titles and the stored high score.
class EndScreens {
public:
    // Set by the scene.
    Handle<Node> pauseCanvas;
    Handle<Node> gameOverCanvas;
    Handle<Node> victoryCanvas;

    static constexpr const char* kGameOverTitle = "遊戲結束";
    static constexpr const char* kVictoryTitle = "恭喜過關";

    // At scene start every screen is hidden; `flashPause` shows the pause
    // screen for a moment first, so its own parts wake up.
    void HideAll(bool flashPause);
    void LoadHighScore(Engine& engine);
    float HighScore() const { return highScore; }

    // The game has ended (the end routine started); it never starts again.
    bool IsGameOver() const { return gameOver; }
    void SetGameOver() { gameOver = true; }
    // The end routine has waited its delay: the end screen (if there is one)
    // is up, and the end-screen keys act from now on.
    bool Reached() const { return reached; }
    void SetReached() { reached = true; }

    Node* ScreenFor(bool victory) const;
    void WriteTitle(Node& screen, bool victory) const;
    // The game-over card of a game played to its end without the points that
    // open the next level: its title says how many were missing.
    void WriteShortOfPass(Node& screen, float score) const;
    // "分數 …" and "最高得分 …", storing the score when it beats the stored
    // one. A victory does both only when its screen has both labels.
    void ShowScores(Node& screen, bool victory, float score, Engine& engine);

private:
    float highScore = 0;
    bool gameOver = false;
    bool reached = false;
};

// When a game asks for its interstitial, when a loaded one is shown on the end
// screen, and what happens to one that has not loaded by then. One value per
// game; see the named values below.
struct InterstitialPolicy {
    enum class AtStart {
        Request,   // RequestInterstitial(): a new ad for the interstitial unit
        LoadKept,  // a new ad, its request kept for reloading
    };
    enum class ShownWhen { ScoreAtLeast, LevelAbove, Always };
    enum class IfNotLoaded { RequestAgain, ReloadKeptRequest };

    AtStart atStart = AtStart::Request;
    bool replacesOld = false;   // a new request destroys the previous ad first
    bool keepsRequest = false;  // a new request is kept for reloading
    bool beforeTitle = false;   // the end-screen rule runs before the title and the screen
    ShownWhen shownWhen = ShownWhen::ScoreAtLeast;
    float threshold = 500;      // the score (ScoreAtLeast) or the level (LevelAbove) it is held against
    IfNotLoaded ifNotLoaded = IfNotLoaded::RequestAgain;

    bool Shows(float score, int level) const;
};

namespace interstitials {
// Shown from 500 points; asked for again when it did not load (Kip, Vek).
inline constexpr InterstitialPolicy kFromScore{};
// Shown after level 5; the kept request is loaded again (Lum).
inline constexpr InterstitialPolicy kAfterLevel{.replacesOld = true,
                                                .keepsRequest = true,
                                                .shownWhen = InterstitialPolicy::ShownWhen::LevelAbove,
                                                .threshold = 5,
                                                .ifNotLoaded = InterstitialPolicy::IfNotLoaded::ReloadKeptRequest};
// Always shown when loaded, before the end screen; a kept request (Dov).
inline constexpr InterstitialPolicy kAlways{.atStart = InterstitialPolicy::AtStart::LoadKept,
                                            .beforeTitle = true,
                                            .shownWhen = InterstitialPolicy::ShownWhen::Always,
                                            .ifNotLoaded = InterstitialPolicy::IfNotLoaded::ReloadKeptRequest};
}  // namespace interstitials

// The game's interstitial as its policy handles it.
class Interstitial {
public:
    explicit Interstitial(const InterstitialPolicy& policy_) : policy(policy_) {}

    const InterstitialPolicy& Policy() const { return policy; }
    const std::shared_ptr<IInterstitialAd>& Ad() const { return ad; }
    const AdRequest& KeptRequest() const { return request; }

    void AtSceneStart(Engine& engine);
    // A new ad for the interstitial unit, loaded with the child-directed request.
    void Request(Engine& engine);
    // On the end screen: shown when loaded and the policy agrees, otherwise
    // asked for or loaded again.
    void AtEndScreen(Engine& engine, float score, int level);
    // True while its panel covers the game, and in the frame it closed: a key
    // that closed the panel must not also act on the screen below.
    // `frame` is the engine's frame count.
    bool Covers(long frame);

private:
    void LoadKept(Engine& engine);
    void Show();
    // Shared with the ad's closed handler, which may outlive this part.
    struct Panel {
        bool up = false;
        bool closed = false;
        long closedFrame = -1;
    };
    InterstitialPolicy policy;
    std::shared_ptr<IInterstitialAd> ad;
    AdRequest request;
    std::shared_ptr<Panel> panel = std::make_shared<Panel>();
};

}  // namespace nadi
