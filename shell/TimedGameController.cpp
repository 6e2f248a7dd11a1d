#include "shell/TimedGameController.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Numbers.h"
#include "platform/services/IAppHost.h"
#include "platform/services/ISettings.h"
#include "platform/services/InputState.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nadi {

namespace {

// End screens keep their labels on a card or in a row; the first part of the
// path may sit anywhere below the screen, the rest follows from there.
Node* FindBelow(Node& screen, std::string_view path) {
    const size_t slash = path.find('/');
    Node* first = screen.FindDescendant(path.substr(0, slash));
    if (!first || slash == path.npos) return first;
    return first->Find(path.substr(slash + 1));
}

Text* LabelBelow(Node& screen, std::string_view path) {
    Node* n = FindBelow(screen, path);
    return n ? n->Get<Text>() : nullptr;
}

bool PlayDefaultAnimation(Node* node) {
    if (!node) return false;
    auto* animation = node->Get<Animation>();
    return animation && animation->Play();
}

}  // namespace

TimedGameController::TimedGameController(const TimedGameTraits& t)
    : bonusPerLevel(t.bonusPerLevel),
      timeBonusPerLevel(t.timeBonusPerLevel),
      time(t.time),
      currentLevel(t.currentLevel),
      levelNamePrefix(t.levelNamePrefix),
      mainMenuLevelName(t.mainMenuLevelName),
      traits(t) {
    // What scene buttons and animations call by name.
    RegisterOperation("Pause", &TimedGameController::PauseWithMenu);
    RegisterOperation("Unpause", &TimedGameController::Unpause);
    RegisterOperation("Restart", &TimedGameController::Restart);
    RegisterOperation("MainMenu", &TimedGameController::MainMenu);
    RegisterOperation("RequestInterstitial", &TimedGameController::RequestInterstitial);
    RegisterOperation("UpdateScore", &TimedGameController::UpdateScore);
}

void TimedGameController::Awake() {
    // Shown once so that the pause screen's own parts get their creation
    // call; the scene start hides it again.
    if (traits.creation != TimedGameTraits::Creation::FlashPauseScreenAtStart)
        if (Node* pause = pauseCanvas.Get()) pause->Show();

    // A start screen holds the game at time scale 0 from its very first
    // frame until a scene button hides it and unpauses.
    if (traits.creation == TimedGameTraits::Creation::ShowPauseScreenThenStart)
        if (Node* screen = StartScreen()) {
            screen->Show();
            Pause(false);
        }
}

void TimedGameController::Start() {
    Engine& engine = GetEngine();

    // 1. The interstitial, so that it has the whole game to load.
    if (traits.startAd == TimedGameTraits::StartAd::RequestInterstitial) RequestInterstitial();
    else LoadPlainKeptInterstitial();

    // 2. One finger only: a second touch must not tap a second cell.
    engine.Host().SetMultiTouch(false);
    engine.Input().SetMultiTouch(false);

    // 3.
    eventSystem = engine.CurrentFocus();

    // 4.
    if (Node* n = gameOverCanvas.Get()) n->Hide();
    if (Node* n = victoryCanvas.Get()) n->Hide();
    if (Node* n = pauseCanvas.Get()) {
        if (traits.creation == TimedGameTraits::Creation::FlashPauseScreenAtStart) n->Show();
        n->Hide();
    }

    if (traits.gameNodesBeforeScore) FindGameNodes();

    // 5.
    if (Node* n = engine.Find("ScoreText")) scoreText = n->Get<Text>();
    UpdateScore();

    // 6.
    if (traits.levelLabel != TimedGameTraits::LevelLabel::Skip) {
        if (Node* n = engine.Find("LevelText")) {
            levelText = n->Get<Text>();
            if (traits.levelLabel == TimedGameTraits::LevelLabel::FindAndHide) n->Hide();
        }
    }

    // 7.
    if (!traits.gameNodesBeforeScore) FindGameNodes();

    // 8.
    highScore = engine.Settings().GetFloat(engine.ActiveSceneName() + kHighScoreSuffix, 0);

    // 9. Without a timer icon there is no time limit at all.
    if (Node* icon = engine.Find("TimerIcon")) {
        timerIcon = icon;
        if (Node* n = engine.Find("TimerIcon/Bar")) timerBar = n->Get<Image>();
        if (Node* n = engine.Find("TimerIcon/Text")) timerText = n->Get<Text>();
        if (traits.findTimeBonusText)
            if (Node* n = engine.Find("TimeBonusText")) {
                timeBonusText = n->Get<Text>();
                n->Hide();
            }
    }

    // 10.
    timeLeft = time;

    // 11.
    if (Node* n = engine.Find("Cursor")) {
        cursor = n;
        n->Hide();
    }

    // 12.
    if (!soundSourceTag.empty())
        if (Node* n = engine.FindWithTag(soundSourceTag)) soundSource = n;

    // 13.
    StartGame();
}

void TimedGameController::Update() {
    Engine& engine = GetEngine();
    const InputState& input = engine.Input();
    const float dt = GetTime().deltaTime;

    // 1. The shown score runs after the real one, and stands still in a pause.
    if (score > scoreCount) {
        scoreCount += (score - scoreCount) * std::min(1.0f, std::max(0.0f, 10 * dt));
        UpdateScore();
    }

    // 2. On an end screen only its two keys count.
    if (isGameOver) {
        if (input.GetButtonDown(confirmButton)) Restart();
        if (input.GetButtonDown(pauseButton)) MainMenu();
        return;
    }

    // 3. The cursor shows for the arrow keys and the stick and hides for the
    // mouse and fingers.
    if (Node* c = cursor.Get()) {
        if (input.GetAxis("Horizontal") != 0 || input.GetAxis("Vertical") != 0) c->Show();
        if (input.GetAxisRaw("Mouse X") != 0 || input.GetAxisRaw("Mouse Y") != 0 || input.GetMouseButtonDown(0) ||
            input.TouchCount() > 0)
            c->Hide();
        MoveCursor();
    }

    // 4.
    if (timeLeft > 0 && (timeRunning || !traits.countdownNeedsTimeRunning)) timeLeft -= dt;

    // 5.
    UpdateTime();

    // 6.
    if (input.GetButtonDown(pauseButton)) {
        if (isPaused) Unpause();
        else Pause(true);
    }
}

void TimedGameController::MoveCursor() {
    FocusManager* focus = eventSystem.Get();
    Node* selected = focus ? focus->Selected() : nullptr;
    if (Node* c = cursor.Get(); c && selected) c->SetWorldPosition(selected->WorldPosition());
}

void TimedGameController::UpdateScore() {
    if (Text* t = scoreText.Get()) t->text = std::to_string(CeilToLong(scoreCount));
}

void TimedGameController::ChangeScore(float changeValue) {
    score += changeValue;
    UpdateScore();
}

void TimedGameController::UpdateTime() {
    Node* icon = timerIcon.Get();
    if (!icon) return;
    if (Image* bar = timerBar.Get()) bar->SetFillAmount(time != 0 ? timeLeft / time : 0);
    if (Text* t = timerText.Get()) t->text = std::to_string(RoundHalfToEven(timeLeft));
    if (timeLeft <= 0) {
        // GameOver sets isGameOver at once, so the per-frame step does not
        // come back here: the time runs out once.
        StartRoutine(GameOver(traits.timeUpDelay));
        PlayDefaultAnimation(icon);
        PlayOneShot(soundTimeUp);
        TimeUpExtras();
    }
}

void TimedGameController::Pause(bool showMenu) {
    isPaused = true;
    GetEngine().SetTimeScale(0);
    if (FocusManager* focus = eventSystem.Get()) buttonBeforePause = focus->Selected();
    if (showMenu) {
        if (Node* pause = pauseCanvas.Get()) pause->Show();
        // Hides the play area and stops this step, so only the pause
        // screen's buttons act until it closes.
        if (traits.pauseDeactivatesController) GetNode().Hide();
    }
}

void TimedGameController::Unpause() {
    isPaused = false;
    GetEngine().SetTimeScale(1);
    if (Node* pause = pauseCanvas.Get()) pause->Hide();
    if (traits.pauseDeactivatesController) GetNode().Show();
    if (FocusManager* focus = eventSystem.Get()) focus->SetSelected(buttonBeforePause.Get());
}

void TimedGameController::ShowTimeBonus(float bonus) {
    timeRunning = false;
    if (Text* label = timeBonusText.Get(); label && timeBonusPerLevel > 0) {
        label->GetNode().Show();
        label->text = "+" + ShortestDecimal(bonus);
        PlayDefaultAnimation(&label->GetNode());
    }
    timeLeft = (resetTimerAfterLevel ? time : timeLeft) + bonus;
}

void TimedGameController::PlayOneShot(const ClipRef& clip) {
    Node* source = soundSource.Get();
    if (!source || !clip) return;
    if (auto* audio = source->Get<AudioSource>()) audio->PlayOneShot(clip);
}

Routine TimedGameController::GameOver(float delay) { return EndGame(delay, false); }

Routine TimedGameController::Victory(float delay) { return EndGame(delay, true); }

Routine TimedGameController::EndGame(float delay, bool victory) {
    switch (traits.endStart) {
    case TimedGameTraits::EndStart::Standard:
        timeRunning = false;
        isGameOver = true;
        break;
    case TimedGameTraits::EndStart::FlagOnly:
        isGameOver = true;
        break;
    case TimedGameTraits::EndStart::OnceStoppingTimerAnimation:
        if (isGameOver) co_return;
        isGameOver = true;
        if (Node* icon = timerIcon.Get())
            if (auto* animation = icon->Get<Animation>()) animation->Stop();
        break;
    }
    co_await Seconds(delay);

    Node* screen = (victory ? victoryCanvas : gameOverCanvas).Get();
    // Without the screen the game ends quietly: no scores, nothing stored.
    if (!screen) co_return;

    if (traits.adRuleBeforeTitle) ApplyInterstitialRule();
    if (traits.setsEndTitle)
        if (Text* title = LabelBelow(*screen, "TextTitle")) title->text = victory ? "恭喜過關" : "遊戲結束";
    screen->Show();
    if (!traits.adRuleBeforeTitle) ApplyInterstitialRule();

    Text* scoreLabel = LabelBelow(*screen, "ScoreTexts/TextScore");
    Text* highLabel = LabelBelow(*screen, "ScoreTexts/TextHighScore");
    // A victory shows and stores the scores only when it has both labels.
    if (!victory || (scoreLabel && highLabel)) {
        if (scoreLabel) scoreLabel->text = "分數 " + ShortestDecimal(score);
        if (score > highScore) {
            highScore = score;
            Engine& engine = GetEngine();
            engine.Settings().SetFloat(engine.ActiveSceneName() + kHighScoreSuffix, score);
        }
        if (highLabel) highLabel->text = "最高得分 " + ShortestDecimal(highScore);
    }
    PlayOneShot(victory ? soundVictory : soundGameOver);
}

void TimedGameController::ApplyInterstitialRule() {
    if (!interstitial || !interstitial->IsLoaded()) {
        ReloadInterstitial();
        return;
    }
    bool show = true;
    switch (traits.adShownWhen) {
    case TimedGameTraits::AdShownWhen::ScoreAtLeast: show = score >= traits.adThreshold; break;
    case TimedGameTraits::AdShownWhen::LevelAbove: show = float(currentLevel) > traits.adThreshold; break;
    case TimedGameTraits::AdShownWhen::Always: break;
    }
    if (show) interstitial->Show();
}

void TimedGameController::ReloadInterstitial() {
    if (traits.adNotLoaded == TimedGameTraits::AdNotLoaded::RequestAgain || !interstitial) RequestInterstitial();
    else interstitial->Load(request);
}

std::string TimedGameController::InterstitialUnit() const {
    return GetEngine().Settings().GetString(kInterstitialSetting, kInterstitialDefault);
}

void TimedGameController::RequestInterstitial() {
    Engine& engine = GetEngine();
    if (!engine.HasAds()) return;
    if (traits.requestDestroysOld && interstitial) interstitial->Destroy();
    interstitial = engine.Ads().CreateInterstitial(InterstitialUnit());
    AdRequest adRequest;
    adRequest.extras["max_ad_content_rating"] = "T";
    if (traits.requestKept) request = adRequest;
    // Whether it loads is only read at the end screen.
    if (interstitial) interstitial->Load(adRequest);
}

void TimedGameController::LoadPlainKeptInterstitial() {
    Engine& engine = GetEngine();
    if (!engine.HasAds()) return;
    interstitial = engine.Ads().CreateInterstitial(InterstitialUnit());
    request = AdRequest{};
    if (interstitial) interstitial->Load(request);
}

void TimedGameController::Restart() {
    // Copied: the load request must not alias the name it replaces.
    const std::string active = GetEngine().ActiveSceneName();
    GetEngine().LoadScene(active);
}

void TimedGameController::MainMenu() { GetEngine().LoadScene(mainMenuLevelName); }

}  // namespace nadi
