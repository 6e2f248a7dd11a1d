#pragma once
// The parents' gate. Anything that leaves the game for the grown-ups (the
// parents' corner, a web page) first asks a sum written in characters, such
// as "四十七加五百六十三等於多少？", answered on number buttons or the
// keyboard's digits. The answer is drawn evenly from 100 to 999, so a guess
// passes about once in 900 tries; every opening and every wrong answer asks
// a new sum, so watching a grown-up once does not help either. A wrong answer
// is marked on the panel; the third one in a row shuts the gate for 30
// seconds, and each failed round after that for 2 minutes (GateWait), shown
// on the panel as a countdown. The back button closes the gate and nothing
// happens. The scene kit builds its panel (AddParentalGate); a scene without
// a gate lets nothing through.
#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace nadi {

class Engine;
class Node;
class Random;
class Text;

class ParentalGate : public Component {
    NADI_COMPONENT(ParentalGate)
public:
    static constexpr int kTries = 3;
    static constexpr size_t kMaxDigits = 3;
    static constexpr int kLowestSum = 100;
    static constexpr int kHighestSum = 999;

    // The panel shown while the gate is open, its question, what has been
    // typed and the mark a wrong answer leaves.
    Handle<Node> panel;
    Handle<Text> questionLabel;
    Handle<Text> answerLabel;
    Handle<Text> markLabel;
    Handle<Node> keypad;       // its buttons are switched off during a wait
    Handle<Node> firstButton;  // where the keyboard focus goes when it opens
    Handle<Node> submitButton;  // where it goes once a digit key is typed
    Handle<Node> backButton;    // and during a wait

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
    // Real seconds before a sum may be answered again, 0 when it may now.
    double WaitLeft() const;
    bool LastAnswerWrong() const { return markedWrong; }
    const std::string& Typed() const { return typed; }
    std::string Question() const;

    // 0 to 999 in characters: 七, 十二, 二十, 一百零五, 三百四十七.
    static std::string InCharacters(int number);
    // A new sum: the answer evenly from kLowestSum to kHighestSum, split in
    // two parts of at least 10.
    static void Draw(Random& rng, int& first, int& second);

    // True while the scene's gate is up: the back key is the gate's then.
    static bool OpenIn(const Engine& engine);

    void Start() override;
    // The back key closes an open gate; digit keys, Backspace and the wait's
    // countdown are read here.
    void Update() override;
    // Only the countdown of a wait needs frames; keys wake the loop.
    bool WantsFrames() const override { return open && waiting; }

private:
    void NewSum();
    void ShowTexts();
    void ShowWait();
    void SetKeypadUsable(bool usable);

    std::function<void()> onPassed;
    Handle<Node> focusBefore;
    int first = 0, second = 0;
    int triesLeft = kTries;
    std::string typed;
    bool open = false;
    bool waiting = false;
    bool markedWrong = false;
    long shownSeconds = -1;
    long closedByBack = -1;  // the frame the back key closed it in
};

}  // namespace nadi
