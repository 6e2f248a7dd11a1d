/*
 * Finds a timed game's labels by name, writes the time and the score on them, fills in the end
 * screens and handles the interstitial. Numbers and nodes stay apart: the countdown and the score
 * counter hold plain values, and their Show methods write to the handles that are set and skip the
 * rest. The high score must be loaded before an end screen compares a score with it. The
 * interstitial is asked for at scene start, shown or loaded again at the end screen, and then
 * watched through Covers, which has to be called for a closed panel to be noticed.
 */
#include "shell/TimedGameParts.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Catalogue.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Numbers.h"
#include "platform/services/ISettings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ChildDirectedAds.h"
#include "shell/LevelProgress.h"
#include "shell/SettingsKeys.h"

namespace nadi {

namespace {

// Null both when no node has the name and when the node lacks the component, so callers have one
// case to test.
template <class C>
C* FindOn(Engine& engine, std::string_view name) {
    Node* n = engine.Find(name);
    return n ? n->Get<C>() : nullptr;
}

// End screens keep their labels on a card or in a row; the first part of the
// path may sit anywhere below the screen, the rest follows from there.
Text* LabelBelow(Node& screen, std::string_view path) {
    // A path without a slash gives npos: the whole path is then the first part and the second
    // lookup is skipped.
    const size_t slash = path.find('/');
    Node* n = screen.FindDescendant(path.substr(0, slash));
    if (n && slash != path.npos) n = n->Find(path.substr(slash + 1));
    return n ? n->Get<Text>() : nullptr;
}

}  // namespace

// --- displays ---------------------------------------------------------------

void TimedGameDisplays::FindScore(Engine& engine) {
    if (!scoreText) scoreText = FindOn<Text>(engine, "ScoreText");
}

void TimedGameDisplays::FindLevel(Engine& engine) {
    if (!levelText) levelText = FindOn<Text>(engine, "LevelText");
}

void TimedGameDisplays::FindTimer(Engine& engine, bool withTimeBonus) {
    if (!timerIcon) timerIcon = engine.Find("TimerIcon");
    if (!timerIcon) return;
    if (!timerBar) timerBar = FindOn<Image>(engine, "TimerIcon/Bar");
    if (!timerText) timerText = FindOn<Text>(engine, "TimerIcon/Text");
    if (withTimeBonus && !timeBonusText) timeBonusText = FindOn<Text>(engine, "TimeBonusText");
}

void TimedGameDisplays::FindCursor(Engine& engine) {
    if (!cursor) cursor = engine.Find("Cursor");
}

// --- countdown --------------------------------------------------------------

void Countdown::Show(const TimedGameDisplays& displays, float fullTime) const {
    // A zero full time leaves the bar empty instead of dividing by it. With halves to even, 2.5 s
    // left reads 2 and 3.5 s reads 4; a small overshoot such as -0.01 still reads 0.
    if (Image* bar = displays.timerBar.Get()) bar->SetFillAmount(fullTime != 0 ? timeLeft / fullTime : 0);
    if (Text* text = displays.timerText.Get()) text->SetText(std::to_string(RoundHalfToEven(timeLeft)));
}

double Countdown::SecondsUntilShownChange(const TimedGameDisplays& displays, float fullTime) const {
    const double left = timeLeft;
    if (left <= 0) return 0;
    double soonest = left;
    // The number rounds halves to even: it changes as the time left passes k + 0.5.
    const double pastHalf = left - 0.5 - std::floor(left - 0.5);
    // With 7.2 s left, pastHalf is 0.7: the number turns from 7 to 6 at 6.5. Exactly on a half it
    // is 0, and the next change is a whole second away. With 0.3 s left the time running out comes
    // first.
    soonest = std::min(soonest, pastHalf > 0 ? pastHalf : 1.0);
    if (const Image* bar = displays.timerBar.Get(); bar && fullTime > 0) {
        // The drawn width includes the scale, and fabs keeps a mirrored bar positive. A 10 s limit
        // on a bar 200 units wide loses one unit every 0.05 s.
        const float width = std::fabs(bar->GetNode().LocalRect().width * bar->GetNode().rect.localScale.x);
        if (width > 0) soonest = std::min(soonest, double(fullTime) / double(width));
    }
    return soonest + 1e-3;
}

// --- score ------------------------------------------------------------------

bool ScoreCounter::CountUp(float frameTime) {
    // The count only moves upward; a score below it leaves the label as it is. With a gap of 100
    // and frames of 0.02 s, the first step adds 20 and the next 16. The factor is capped at 1 so
    // that a long frame lands on the score and not past it.
    if (score <= shown) return false;
    shown += (score - shown) * std::min(1.0f, std::max(0.0f, 10 * frameTime));
    return true;
}

void ScoreCounter::Show(const TimedGameDisplays& displays) const {
    // Rounding up lets the label reach a whole score while the count still trails it: 99.2 shows
    // as 100.
    if (Text* text = displays.scoreText.Get()) text->SetText(std::to_string(CeilToLong(shown)));
}

// --- end screens ------------------------------------------------------------

void EndScreens::HideAll(bool flashPause) {
    if (Node* n = gameOverCanvas.Get()) n->Hide();
    if (Node* n = victoryCanvas.Get()) n->Hide();
    if (Node* n = pauseCanvas.Get()) {
        if (flashPause) n->Show();
        n->Hide();
    }
}

void EndScreens::LoadHighScore(Engine& engine) {
    highScore = engine.Settings().GetFloat(keys::HighScore(engine.ActiveSceneName()), 0);
}

Node* EndScreens::ScreenFor(bool victory) const { return (victory ? victoryCanvas : gameOverCanvas).Get(); }

void EndScreens::WriteTitle(Node& screen, bool victory) const {
    if (Text* title = LabelBelow(screen, "TextTitle"))
        title->SetText(Shown(victory ? kVictoryTitle : kGameOverTitle));
}

void EndScreens::WriteShortOfPass(Node& screen, float score) const {
    if (Text* title = LabelBelow(screen, "TextTitle")) title->SetText(LevelProgress::StillNeeded(score));
}

void EndScreens::ShowScores(Node& screen, bool victory, float score, Engine& engine) {
    Text* scoreLabel = LabelBelow(screen, "ScoreTexts/TextScore");
    Text* highLabel = LabelBelow(screen, "ScoreTexts/TextHighScore");
    // This return comes before the record is checked, so a victory screen lacking a label stores
    // nothing, while a game-over screen stores a record even without labels.
    if (victory && !(scoreLabel && highLabel)) return;
    if (scoreLabel) scoreLabel->SetText(Shown("分數 {0}", {ShortestDecimal(score)}));
    // An equal score writes nothing. The record is updated before its label is written, so a new
    // best shows at once.
    if (score > highScore) {
        highScore = score;
        engine.Settings().SetFloat(keys::HighScore(engine.ActiveSceneName()), score);
    }
    if (highLabel) highLabel->SetText(Shown("最高得分 {0}", {ShortestDecimal(highScore)}));
}

// --- interstitial -----------------------------------------------------------

bool InterstitialPolicy::Shows(float score, int level) const {
    // The score bound is inclusive and the level bound is not: a threshold of 500 passes at 500, a
    // threshold of 5 first passes at level 6.
    switch (shownWhen) {
    case ShownWhen::ScoreAtLeast: return score >= threshold;
    case ShownWhen::LevelAbove: return float(level) > threshold;
    case ShownWhen::Always: return true;
    }
    return true;
}

void Interstitial::AtSceneStart(Engine& engine) {
    // At once, so that it has the whole game to load.
    if (policy.atStart == InterstitialPolicy::AtStart::Request) Request(engine);
    else LoadKept(engine);
}

void Interstitial::Request(Engine& engine) {
    if (!engine.HasAds()) return;
    // The old ad has to be destroyed here, because the next line overwrites the pointer to it.
    if (policy.replacesOld && ad) ad->Destroy();
    ad = engine.Ads().CreateInterstitial(engine.Settings().GetString(keys::kInterstitialUnit, keys::kInterstitialUnitDefault));
    const AdRequest adRequest = ChildDirectedAds::Request();
    if (policy.keepsRequest) request = adRequest;
    // Whether it loads is read only at the end screen.
    if (ad) ad->Load(adRequest);
}

// Keeps the request whatever keepsRequest says; kAlways leaves that flag off and relies on this
// for its reload at the end screen.
void Interstitial::LoadKept(Engine& engine) {
    if (!engine.HasAds()) return;
    ad = engine.Ads().CreateInterstitial(engine.Settings().GetString(keys::kInterstitialUnit, keys::kInterstitialUnitDefault));
    request = ChildDirectedAds::Request();
    if (ad) ad->Load(request);
}

void Interstitial::AtEndScreen(Engine& engine, float score, int level) {
    if (!ad || !ad->IsLoaded()) {
        // Reloading needs an ad to load into, so without one even the ReloadKeptRequest policy
        // makes a new request. Either way nothing is shown in this call.
        if (policy.ifNotLoaded == InterstitialPolicy::IfNotLoaded::RequestAgain || !ad) Request(engine);
        else ad->Load(request);
        return;
    }
    if (policy.Shows(score, level)) Show();
}

// The panel is reset first: a closed flag left from an earlier showing would make Covers end the
// new one at once.
void Interstitial::Show() {
    *panel = Panel{};
    panel->up = true;
    // The handler holds the panel weakly, so a close after this part is gone does nothing. It only
    // sets a flag; Covers turns that into a frame number.
    std::weak_ptr<Panel> watched = panel;
    ad->onClosed = [watched] {
        if (auto p = watched.lock()) p->closed = true;
    };
    ad->Show();
}

// The closing frame is the one in which a call first sees the flag. If that is frame 120, every
// call in frame 120 returns true and frame 121 is free again.
bool Interstitial::Covers(long frame) {
    Panel& p = *panel;
    if (p.up && p.closed) {
        p.up = false;
        p.closedFrame = frame;
    }
    return p.up || p.closedFrame == frame;
}

}  // namespace nadi
