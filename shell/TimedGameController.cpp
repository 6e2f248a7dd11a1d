#include "shell/TimedGameController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Numbers.h"
#include "platform/services/IAppHost.h"
#include "platform/services/InputState.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/Text.h"
#include "shell/NextLevelNotice.h"
#include "shell/ParentSettings.h"

namespace nadi {

namespace {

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
      traits(t),
      interstitial(t.interstitial) {
    RegisterOperation("Pause", &TimedGameController::PauseWithMenu);
    RegisterOperation("Unpause", &TimedGameController::Unpause);
    RegisterOperation("Restart", &TimedGameController::Restart);
    RegisterOperation("MainMenu", &TimedGameController::MainMenu);
    RegisterOperation("RequestInterstitial", &TimedGameController::RequestInterstitial);
    RegisterOperation("UpdateScore", &TimedGameController::UpdateScore);
}

// --- creation and scene start -------------------------------------------------

void TimedGameController::Awake() {
    // Shown once so that the pause screen's own parts get their creation
    // call; the scene start hides it again.
    if (traits.creation != TimedGameTraits::Creation::FlashPauseScreenAtStart)
        if (Node* pause = screens.pauseCanvas.Get()) pause->Show();

    // A start screen holds the game at time scale 0 from its very first
    // frame until a scene button hides it and unpauses.
    if (traits.creation == TimedGameTraits::Creation::ShowPauseScreenThenStart)
        if (Node* screen = StartScreen()) {
            screen->Show();
            Pause(false);
        }
}

void TimedGameController::Start() {
    interstitial.AtSceneStart(GetEngine());
    TrackOneFingerOnly();
    eventSystem = GetEngine().CurrentFocus();
    screens.HideAll(traits.creation == TimedGameTraits::Creation::FlashPauseScreenAtStart);
    if (traits.gameNodesBeforeScore) FindGameNodes();
    SetUpScoreDisplay();
    SetUpLevelLabel();
    if (!traits.gameNodesBeforeScore) FindGameNodes();
    screens.LoadHighScore(GetEngine());
    // 慢慢玩: the whole countdown, and the bar measured against it, grow alike.
    time *= parents::TimeFactor(GetEngine().Settings());
    SetUpTimer();
    countdown.SetTimeLeft(time);
    SetUpCursor();
    FindSoundSource();
    playRecord.Begin(GetEngine(), GetEngine().ActiveSceneName());
    StartGame();
}

void TimedGameController::OnDestroy() {
    playRecord.Leave(GetEngine(), Score());
}

void TimedGameController::ReportAnswer(std::string_view word, bool right) {
    playRecord.Answer(GetEngine(), currentLevel, word, right);
}

void TimedGameController::TrackOneFingerOnly() {
    // A second finger must not tap a second cell.
    GetEngine().Host().SetMultiTouch(false);
    GetEngine().Input().SetMultiTouch(false);
}

void TimedGameController::SetUpScoreDisplay() {
    displays.FindScore(GetEngine());
    UpdateScore();
}

void TimedGameController::SetUpLevelLabel() {
    if (traits.levelLabel == TimedGameTraits::LevelLabel::Skip) return;
    displays.FindLevel(GetEngine());
    if (traits.levelLabel == TimedGameTraits::LevelLabel::FindAndHide)
        if (Text* label = displays.levelText.Get()) label->GetNode().Hide();
}

void TimedGameController::SetUpTimer() {
    // Without a timer icon there is no time limit at all.
    displays.FindTimer(GetEngine(), traits.findTimeBonusText);
    if (Text* bonus = displays.timeBonusText.Get()) bonus->GetNode().Hide();
}

void TimedGameController::SetUpCursor() {
    displays.FindCursor(GetEngine());
    if (Node* cursor = displays.cursor.Get()) cursor->Hide();
}

void TimedGameController::FindSoundSource() {
    if (!soundSourceTag.empty())
        if (Node* n = GetEngine().FindWithTag(soundSourceTag)) soundSource = n;
}

// --- the frame ----------------------------------------------------------------

void TimedGameController::Update() {
    const float frameTime = GetTime().deltaTime;
    CountScoreUp(frameTime);
    if (screens.IsGameOver()) {
        HandleEndScreenKeys();
        return;
    }
    SteerCursor();
    countdown.Tick(frameTime, traits.countdownNeedsTimeRunning);
    UpdateTime();
    HandlePauseKey();
}

bool TimedGameController::WantsFrames() const {
    if (isPaused || GetTime().timeScale <= 0) return false;
    // The score label counting up moves every frame; the clock does not.
    return CeilToLong(scoreCounter.Shown()) < CeilToLong(scoreCounter.Score());
}

double TimedGameController::SecondsUntilWanted() const {
    if (isPaused || screens.IsGameOver()) return std::numeric_limits<double>::infinity();
    // Its next frame comes when the clock shows something new. Until then
    // only input or other movement wakes the game; each frame takes all the
    // time since the last, so the clock keeps exact time.
    return countdown.SecondsUntilShownChange(displays, time);
}

void TimedGameController::CountScoreUp(float frameTime) {
    // Scaled time: the shown score stands still in a pause, and runs on under
    // the end screens.
    if (scoreCounter.CountUp(frameTime)) UpdateScore();
}

void TimedGameController::HandleEndScreenKeys() {
    // Not before the end screen is up: a keyboard player presses Enter all
    // the time, and a restart in the moments after time-up would lose the
    // score before it is stored. Nor while the interstitial covers the
    // screen, or in the frame its panel closed: the key that closed it must
    // not also restart the game beneath.
    if (!screens.Reached() || interstitial.Covers(GetTime().frameCount)) return;
    const InputState& input = GetEngine().Input();
    // Enter on a focused button of the end screen is that button's: on
    // "主選單" it leaves, and must not restart over it.
    if (input.GetButtonDown(confirmButton) && !FocusOnAnEndScreenButton()) Restart();
    if (input.GetButtonDown(pauseButton)) MainMenu();
}

void TimedGameController::SteerCursor() {
    Node* cursor = displays.cursor.Get();
    if (!cursor) return;
    // The frame is wanted for the arrow keys and the stick and not for the
    // mouse and fingers; it shows only over a control that has the focus, so
    // it never stays behind on a cell that is gone.
    const InputState& input = GetEngine().Input();
    if (input.GetAxis("Horizontal") != 0 || input.GetAxis("Vertical") != 0) cursorWanted = true;
    if (input.GetAxisRaw("Mouse X") != 0 || input.GetAxisRaw("Mouse Y") != 0 || input.GetMouseButtonDown(0) ||
        input.TouchCount() > 0)
        cursorWanted = false;
    FocusManager* focus = Focus();
    Node* selected = focus ? focus->Selected() : nullptr;
    // Not over a pause screen: a game that stays awake behind it would
    // otherwise draw its cursor over the screen's buttons.
    cursor->SetActive(cursorWanted && selected && !isPaused);
    if (!selected) return;
    cursor->SetWorldPosition(selected->WorldPosition());
    // The control's outline as drawn (a cell of a later level is smaller
    // than the first), in the cursor's parent's units.
    const Rect bounds = selected->WorldBounds();
    const Vec2 lo = bounds.Min(), hi = bounds.Max();
    Vec2 scale{1, 1};
    if (Node* parent = cursor->Parent()) {
        const Vec2 unit = parent->WorldMatrix().Apply({1, 1}) - parent->WorldMatrix().Apply({0, 0});
        if (unit.x != 0 && unit.y != 0) scale = {1 / std::fabs(unit.x), 1 / std::fabs(unit.y)};
    }
    const Vec2 size{(hi.x - lo.x) * scale.x + displays.cursorMargin, (hi.y - lo.y) * scale.y + displays.cursorMargin};
    if (cursor->EditRect().sizeDelta.x != size.x || cursor->EditRect().sizeDelta.y != size.y)
        cursor->EditRect().sizeDelta = size;
}

void TimedGameController::HideCursor() {
    if (Node* cursor = displays.cursor.Get()) cursor->Hide();
}

bool TimedGameController::StartScreenShown() const {
    Node* screen = StartScreen();
    return screen && screen->ActiveInHierarchy();
}

void TimedGameController::HandlePauseKey() {
    if (!GetEngine().Input().GetButtonDown(pauseButton)) return;
    // Before the game has begun the back key leads back where the child came
    // from; starting the clock behind the start card would help nobody.
    if (StartScreenShown()) MainMenu();
    else if (isPaused) Unpause();
    else Pause(true);
}

void TimedGameController::OnApplicationPause(bool paused) {
    if (!paused || isPaused || screens.IsGameOver() || !GetNode().ActiveInHierarchy()) return;
    Pause(true);
}

// --- displays -----------------------------------------------------------------

void TimedGameController::UpdateScore() { scoreCounter.Show(displays); }

void TimedGameController::ChangeScore(float changeValue) {
    scoreCounter.Add(changeValue);
    UpdateScore();
}

void TimedGameController::UpdateTime() {
    Node* icon = displays.timerIcon.Get();
    if (!icon) return;
    countdown.Show(displays, time);
    if (!countdown.IsUp()) return;
    // The end routine marks the game over at once, so the frame does not come
    // back here: the time runs out once.
    StartRoutine(GameOver(traits.timeUpDelay));
    PlayDefaultAnimation(icon);
    PlayOneShot(soundTimeUp);
    TimeUpExtras();
}

void TimedGameController::ShowTimeBonus(float bonus) {
    // Whole seconds, as a child counts them: what the label says is what is added.
    bonus = std::round(bonus);
    countdown.Stop();
    if (Text* label = displays.timeBonusText.Get(); label && timeBonusPerLevel > 0) {
        label->GetNode().Show();
        label->SetText("+" + ShortestDecimal(bonus));
        PlayDefaultAnimation(&label->GetNode());
    }
    countdown.AddBonus(bonus, time, resetTimerAfterLevel);
}

void TimedGameController::PlayOneShot(const ClipRef& clip) {
    Node* source = soundSource.Get();
    if (!source || !clip) return;
    if (auto* audio = source->Get<AudioSource>()) audio->PlayOneShot(clip);
}

FocusManager* TimedGameController::Focus() const { return eventSystem.Get(); }

bool TimedGameController::FocusOnAnEndScreenButton() const {
    FocusManager* focus = GetEngine().CurrentFocus();
    Node* selected = focus ? focus->SelectedUsable() : nullptr;
    auto* button = selected ? selected->Get<Button>() : nullptr;
    if (!button || !button->IsInteractable()) return false;
    for (Node* screen : {screens.gameOverCanvas.Get(), screens.victoryCanvas.Get()})
        if (screen && screen->ActiveInHierarchy() && selected->IsDescendantOf(screen)) return true;
    return false;
}

// --- pause --------------------------------------------------------------------

void TimedGameController::Pause(bool showMenu) {
    isPaused = true;
    GetEngine().SetTimeScale(0);
    if (FocusManager* focus = Focus()) buttonBeforePause = focus->Selected();
    if (!showMenu) return;
    HideCursor();
    if (Node* pause = screens.pauseCanvas.Get()) pause->Show();
    // Hides the play area and stops this frame step, so only the pause
    // screen's buttons act until it closes.
    if (traits.pauseDeactivatesController) GetNode().Hide();
}

void TimedGameController::Unpause() {
    isPaused = false;
    GetEngine().SetTimeScale(1);
    if (Node* pause = screens.pauseCanvas.Get()) pause->Hide();
    if (traits.pauseDeactivatesController) GetNode().Show();
    if (FocusManager* focus = Focus()) focus->SetSelected(buttonBeforePause.Get());
}

// --- the end ------------------------------------------------------------------

Routine TimedGameController::GameOver(float delay) { return EndGame(delay, false); }

Routine TimedGameController::Victory(float delay) { return EndGame(delay, true); }

Routine TimedGameController::EndGame(float delay, bool victory) {
    if (!BeginEnding()) co_return;
    co_await Seconds(delay);
    screens.SetReached();
    // A menu level is won by the points that open the next one: every picture
    // answered with fewer is not a victory, and its card says what is missing.
    const bool shortOfPass = victory && !LevelProgress::Opens(Score()) &&
                             NextLevelNotice::IsMenuLevel(GetEngine(), GetEngine().ActiveSceneName());
    if (shortOfPass) victory = false;
    // Without the screen the game ends quietly: no scores, nothing stored.
    if (Node* screen = screens.ScreenFor(victory)) {
        ShowEndScreen(*screen, victory);
        if (shortOfPass) screens.WriteShortOfPass(*screen, Score());
    }
}

bool TimedGameController::BeginEnding() {
    switch (traits.endStart) {
    case TimedGameTraits::EndStart::Standard:
        countdown.Stop();
        break;
    case TimedGameTraits::EndStart::FlagOnly: break;
    case TimedGameTraits::EndStart::OnceStoppingTimerAnimation:
        if (screens.IsGameOver()) return false;
        if (Node* icon = displays.timerIcon.Get())
            if (auto* animation = icon->Get<Animation>()) animation->Stop();
        break;
    }
    screens.SetGameOver();
    // The game is over for the history when it ends, not when its card shows.
    playRecord.End(GetEngine(), Score());
    return true;
}

void TimedGameController::ShowEndScreen(Node& screen, bool victory) {
    Engine& engine = GetEngine();
    HideCursor();
    const bool adFirst = interstitial.Policy().beforeTitle;
    if (adFirst) interstitial.AtEndScreen(engine, Score(), currentLevel);
    if (traits.setsEndTitle) screens.WriteTitle(screen, victory);
    screen.Show();
    if (!adFirst) interstitial.AtEndScreen(engine, Score(), currentLevel);
    screens.ShowScores(screen, victory, Score(), engine);
    ShowNextLevel(screen);
    PlayOneShot(victory ? soundVictory : soundGameOver);
}

void TimedGameController::ShowNextLevel(Node& screen) {
    // After the scores, so that a score stored just now counts.
    Node* line = screen.FindDescendant(NextLevelNotice::kLabelName);
    if (Text* label = line ? line->Get<Text>() : nullptr)
        label->SetText(NextLevelNotice::For(GetEngine(), GetEngine().ActiveSceneName()));
}

void TimedGameController::RequestInterstitial() { interstitial.Request(GetEngine()); }

// Both leave at time scale 1: a game restarted from a pause, or a menu
// reached from one, must not open frozen.
void TimedGameController::Restart() {
    // Copied: the load request must not alias the name it replaces.
    const std::string active = GetEngine().ActiveSceneName();
    GetEngine().SetTimeScale(1);
    GetEngine().LoadScene(active);
}

void TimedGameController::MainMenu() {
    GetEngine().SetTimeScale(1);
    GetEngine().LoadScene(mainMenuLevelName);
}

}  // namespace nadi
