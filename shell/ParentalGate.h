#pragma once
// The parents' gate. Anything that leaves the game for the grown-ups (the
// parents' corner, a web page) first asks a sum written in characters, such
// as "七加五等於多少？", answered on number buttons: a child who cannot read
// yet cannot pass it. A wrong answer brings a new sum; the third wrong one, or
// the back button, closes the gate and nothing happens. Each opening asks a
// new sum. The scene kit builds its panel (AddParentalGate); a scene without
// a gate lets nothing through.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace nadi {

class Engine;
class Node;
class Text;

class ParentalGate : public Component {
    NADI_COMPONENT(ParentalGate)
public:
    static constexpr int kTries = 3;
    static constexpr size_t kMaxDigits = 2;

    // The panel shown while the gate is open, its question and what has been typed.
    Handle<Node> panel;
    Handle<Text> questionLabel;
    Handle<Text> answerLabel;
    Handle<Node> firstButton;  // where the keyboard focus goes when it opens

    // Opens the scene's gate; `onPassed` runs once the sum is answered.
    // False, and nothing opens, when the scene has no gate.
    static bool Ask(Engine& engine, std::function<void()> onPassed);

    void Open(std::function<void()> onPassed);
    void Close();
    void Digit(int digit);
    void Erase();
    void Submit();

    bool IsOpen() const { return open; }
    int Sum() const { return first + second; }
    int First() const { return first; }
    int Second() const { return second; }
    int TriesLeft() const { return triesLeft; }
    const std::string& Typed() const { return typed; }
    std::string Question() const;

    // 0 to 99 in characters: 七, 十二, 二十.
    static std::string InCharacters(int number);

    // True while the scene's gate is up: the back key is the gate's then.
    static bool OpenIn(const Engine& engine);

    void Start() override;
    // The back key closes an open gate.
    void Update() override;
    bool WantsFrames() const override { return false; }  // input wakes the loop

private:
    void NewSum();
    void ShowTexts();

    std::function<void()> onPassed;
    Handle<Node> focusBefore;
    int first = 0, second = 0;
    int triesLeft = kTries;
    std::string typed;
    bool open = false;
    long closedByBack = -1;  // the frame the back key closed it in
};

}  // namespace nadi
