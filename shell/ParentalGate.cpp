/*
 * Guards an action behind a typed sum. Ask finds the scene's gate and passes the action to Open,
 * which stores it, resets the tries, draws a sum and moves the focus. Digit and Erase edit the
 * typed answer until Submit compares it with the sum. Success, the last wrong try and the back key
 * all go through Close, which drops the action and gives the focus back.
 */
#include "shell/ParentalGate.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/services/InputState.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/Text.h"

namespace nadi {

namespace {
constexpr const char* kDigits[] = {"零", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
}

// The teens carry no leading 一: 12 is 十 and 二, 20 is 二 and 十, 47 is 四, 十 and 七. Numbers outside 0
// to 99 come back in plain digits.
std::string ParentalGate::InCharacters(int n) {
    if (n < 0 || n > 99) return std::to_string(n);
    if (n < 10) return kDigits[n];
    const int tens = n / 10, ones = n % 10;
    return std::string(tens > 1 ? kDigits[tens] : "") + "十" + (ones ? kDigits[ones] : "");
}

std::string ParentalGate::Question() const {
    return InCharacters(first) + "加" + InCharacters(second) + "等於多少？";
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

void ParentalGate::Update() {
    if (!open || !GetEngine().Input().BackKeyUp()) return;
    Close();
    // Only the back key stamps the frame; a close from Submit leaves it alone.
    closedByBack = GetTime().frameCount;
}

void ParentalGate::Start() {
    // A gate opened before its Start keeps its panel.
    if (!open)
        if (Node* p = panel.Get()) p->Hide();
}

void ParentalGate::NewSum() {
    // Sums from 11 to 18: two digits to type, so a guess almost never passes.
    Random& rng = GetEngine().Rng();
    // The upper bound is exclusive, so first is 2 to 9. With first 2, second can only be 9 (sum
    // 11); with first 9, it runs from 2 to 9 (sums 11 to 18).
    first = rng.Range(2, 10);
    second = rng.Range(std::max(2, 11 - first), 10);
    typed.clear();
    ShowTexts();
}

void ParentalGate::ShowTexts() {
    if (Text* q = questionLabel.Get()) q->SetText(Question());
    if (Text* a = answerLabel.Get()) a->SetText(typed.empty() ? "？" : typed);
}

void ParentalGate::Open(std::function<void()> passed) {
    onPassed = std::move(passed);
    triesLeft = kTries;
    open = true;
    NewSum();
    if (Node* p = panel.Get()) p->Show();
    if (FocusManager* focus = GetEngine().CurrentFocus()) {
        // Taken before the focus moves, as Close returns it there.
        focusBefore = focus->Selected();
        if (Node* b = firstButton.Get()) focus->SetSelected(b);
    }
}

void ParentalGate::Close() {
    open = false;
    onPassed = nullptr;
    typed.clear();
    if (Node* p = panel.Get()) p->Hide();
    if (FocusManager* focus = GetEngine().CurrentFocus()) focus->SetSelected(focusBefore.Get());
}

void ParentalGate::Digit(int digit) {
    // The length limit also keeps stoi in Submit within int.
    if (!open || digit < 0 || digit > 9 || typed.size() >= kMaxDigits) return;
    typed += char('0' + digit);
    ShowTexts();
}

void ParentalGate::Erase() {
    if (!open) return;
    typed.clear();
    ShowTexts();
}

void ParentalGate::Submit() {
    if (!open || typed.empty()) return;
    if (std::stoi(typed) == Sum()) {
        // Moved out first because Close clears onPassed. The action then runs with the gate
        // already shut.
        std::function<void()> passed = std::move(onPassed);
        Close();
        if (passed) passed();
        return;
    }
    // Three wrong answers count 3 down to 0: the first two bring a new sum, the third closes. An
    // empty answer costs no try.
    if (--triesLeft <= 0) {
        Close();
        return;
    }
    NewSum();
}

}  // namespace nadi
