/*
 * Asks a sum and runs a stored callback once the typed answer matches it. Ask finds the scene's
 * gate and calls Open, which draws a sum or, while GateWait still has time left, shows a
 * countdown. Digit, Erase and Submit work on `typed` and do nothing while the gate is closed or
 * waiting. Update reads the keys and drives the countdown through ShowWait, which also ends the
 * wait and brings the next sum.
 */
#include "shell/ParentalGate.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Catalogue.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/services/InputState.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/Text.h"
#include "shell/GateWait.h"

namespace nadi {

namespace {
constexpr const char* kDigits[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};

// Two minutes show as 2 分 0 秒, half a minute as 30 秒.
std::string WaitText(long seconds) {
    if (seconds < 60) return Shown("{0} 秒", {std::to_string(seconds)});
    return Shown("{0} 分 {1} 秒", {std::to_string(seconds / 60), std::to_string(seconds % 60)});
}
}  // namespace

std::string ParentalGate::InCharacters(int n) {
    if (n < 0 || n > 999) return std::to_string(n);
    if (n < 10) return kDigits[n];
    if (n < 100) {
        const int tens = n / 10, ones = n % 10;
        // The one is left out before 十 and a zero after it: 12 gives 十二, 20 gives 二十.
        return std::string(tens > 1 ? kDigits[tens] : "") + "十" + (ones ? kDigits[ones] : "");
    }
    const int hundreds = n / 100, rest = n % 100;
    std::string text = std::string(kDigits[hundreds]) + "百";
    if (rest == 0) return text;
    // An empty tens place is spoken as 零: 105 gives 一百零五.
    if (rest < 10) return text + "零" + kDigits[rest];
    // After 百 the ten keeps its 一: 一百一十五.
    return text + (rest < 20 ? "一" : "") + InCharacters(rest);
}

std::string ParentalGate::Question() const {
    return Shown("{0}加{1}等於多少？", {InCharacters(first), InCharacters(second)});
}

void ParentalGate::Draw(Random& rng, int& a, int& b) {
    const int sum = rng.Range(kLowestSum, kHighestSum + 1);
    // Leaving at least 10 for the other part bounds this one: for a sum of 100, `a` runs from 10
    // to 90, and so does `b`.
    a = rng.Range(10, sum - 10 + 1);
    b = sum - a;
}

bool ParentalGate::Ask(Engine& engine, std::function<void()> passed) {
    ParentalGate* gate = engine.FindComponent<ParentalGate>();
    if (!gate) {
        Log::Warning("[ParentalGate] This scene has no parents' gate; nothing leaves the game.");
        return false;
    }
    gate->Open(std::move(passed));
    return true;
}

bool ParentalGate::OpenIn(const Engine& engine) {
    const ParentalGate* gate = engine.FindComponent<ParentalGate>();
    // Also in the frame the back key closed it, whichever of the two heard the key first.
    return gate && (gate->IsOpen() || gate->closedByBack == engine.GetTime().frameCount);
}

double ParentalGate::WaitLeft() const {
    Engine& engine = GetEngine();
    return GateWait::Of(engine).SecondsLeft(engine.RealNow());
}

void ParentalGate::Update() {
    if (!open) return;
    InputState& input = GetEngine().Input();
    if (input.BackKeyUp()) {
        Close();
        // Only a close by the back key is stamped, so OpenIn still claims that key for the rest of
        // the frame.
        closedByBack = GetTime().frameCount;
        return;
    }
    if (waiting) {
        ShowWait();
        return;
    }
    for (int d = 0; d <= 9; ++d)
        if (input.GetKeyDown(Key(int(Key::Digit0) + d))) {
            Digit(d);
            // Enter now answers, not the keypad button that has the focus.
            if (FocusManager* focus = GetEngine().CurrentFocus())
                if (Node* b = submitButton.Get()) focus->SetSelected(b);
        }
    if (input.GetKeyDown(Key::Backspace)) Erase();
}

void ParentalGate::Start() {
    // A gate opened before its Start runs must keep its panel.
    if (!open)
        if (Node* p = panel.Get()) p->Hide();
}

// Leaves `markedWrong` alone, so after a wrong answer the mark stands beside the new sum until a
// digit is typed.
void ParentalGate::NewSum() {
    Draw(GetEngine().Rng(), first, second);
    typed.clear();
    ShowTexts();
}

void ParentalGate::ShowTexts() {
    if (Text* q = questionLabel.Get()) q->SetText(Question());
    if (Text* a = answerLabel.Get()) a->SetText(typed.empty() ? "？" : typed);
    if (Text* m = markLabel.Get()) m->SetText(markedWrong ? "不對，換一題再試" : "");
}

void ParentalGate::SetKeypadUsable(bool usable) {
    if (Node* pad = keypad.Get())
        for (Node* key : pad->Children())
            if (Button* b = key->Get<Button>()) b->interactable = usable;
}

// While the gate is shut it says so, and for how long, instead of a sum.
void ParentalGate::ShowWait() {
    const double left = WaitLeft();
    if (left <= 0) {
        waiting = false;
        markedWrong = false;
        triesLeft = kTries;
        shownSeconds = -1;
        SetKeypadUsable(true);
        NewSum();
        return;
    }
    // Rounded up, so 0.2 seconds left shows as 1 and the countdown never reads 0.
    const long seconds = long(std::ceil(left));
    // The labels are rewritten only when the whole second changes; -1 in `shownSeconds` forces the
    // first drawing.
    if (seconds == shownSeconds) return;
    shownSeconds = seconds;
    if (Text* q = questionLabel.Get()) q->SetText(Shown("答錯太多次，請等 {0} 再試", {WaitText(seconds)}));
    if (Text* a = answerLabel.Get()) a->SetText("");
    if (Text* m = markLabel.Get()) m->SetText("");
}

void ParentalGate::Open(std::function<void()> passed) {
    onPassed = std::move(passed);
    triesLeft = kTries;
    open = true;
    markedWrong = false;
    // The wait is kept by GateWait, not by this panel, so closing and reopening the gate does not
    // cut it short.
    waiting = WaitLeft() > 0;
    shownSeconds = -1;
    SetKeypadUsable(!waiting);
    if (waiting) ShowWait();
    else NewSum();
    if (Node* p = panel.Get()) p->Show();
    if (FocusManager* focus = GetEngine().CurrentFocus()) {
        // Remembered so that Close can give the focus back.
        focusBefore = focus->Selected();
        if (Node* b = firstButton.Get()) focus->SetSelected(b);
    }
}

void ParentalGate::Close() {
    open = false;
    waiting = false;
    onPassed = nullptr;
    typed.clear();
    if (Node* p = panel.Get()) p->Hide();
    if (FocusManager* focus = GetEngine().CurrentFocus()) focus->SetSelected(focusBefore.Get());
}

void ParentalGate::Digit(int digit) {
    // Three digits are enough for the highest sum, 999.
    if (!open || waiting || digit < 0 || digit > 9 || typed.size() >= kMaxDigits) return;
    typed += char('0' + digit);
    markedWrong = false;
    ShowTexts();
}

void ParentalGate::Erase() {
    if (!open || waiting) return;
    typed.clear();
    ShowTexts();
}

void ParentalGate::Submit() {
    if (!open || waiting || typed.empty()) return;
    // `typed` holds one to three digits here, so stoi can neither fail nor overflow.
    if (std::stoi(typed) == Sum()) {
        GateWait::Of(GetEngine()).Passed();
        // Taken out first, because Close clears `onPassed`. The callback runs last, when the gate
        // is already closed and may be opened anew.
        std::function<void()> passed = std::move(onPassed);
        Close();
        if (passed) passed();
        return;
    }
    markedWrong = true;
    if (--triesLeft <= 0) {
        // The failed round must be recorded before WaitLeft and ShowWait read the time left;
        // otherwise ShowWait could find no wait and ask a new sum at once.
        GateWait::Of(GetEngine()).RoundFailed(GetEngine().RealNow());
        Log::Info("[ParentalGate] Three wrong answers; the gate waits " +
                  std::to_string(long(std::ceil(WaitLeft()))) + " s.");
        waiting = true;
        shownSeconds = -1;
        SetKeypadUsable(false);
        // The keypad has just been switched off, so the focus moves to a button outside that wait.
        if (FocusManager* focus = GetEngine().CurrentFocus())
            if (Node* back = backButton.Get()) focus->SetSelected(back);
        ShowWait();
        return;
    }
    NewSum();
}

}  // namespace nadi
