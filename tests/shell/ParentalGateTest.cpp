// The parents' gate against a child: a guess rarely passes, guessing on
// costs longer and longer waits, and what a grown-up needs (digit keys, a
// mark on a wrong answer, the wait shown) is there.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/kit/ParentalGateKit.h"
#include "app/kit/SceneKit.h"
#include "platform/fakes/Harness.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/Text.h"
#include "shell/GateWait.h"
#include "shell/ParentalGate.h"

using namespace nadi;

namespace {

struct GateScene {
    Harness h;
    int passes = 0;
    GateScene() {
        h->LoadFixture("Gate", [](Node& root) {
            kit::AddFocus(root);
            kit::AddParentalGate(root);
        });
        h.Step();
    }
    ParentalGate& Gate() { return *h->FindComponent<ParentalGate>(); }
    void Open() {
        ParentalGate::Ask(h.engine(), [this] { ++passes; });
        h.Step();
    }
    std::string TextOf(const char* child) {
        return h.Resolve(std::string("ParentalGatePanel/Card/") + child)->Get<Text>()->text;
    }
    void Answer(int number) {
        for (char d : std::to_string(number)) Gate().Digit(d - '0');
        Gate().Submit();
    }
};

}  // namespace

TEST(ParentalGate, NumbersAreWrittenInCharacters) {
    const std::pair<int, const char*> cases[] = {{2, "二"},         {10, "十"},         {12, "十二"},
                                                 {20, "二十"},       {100, "一百"},       {105, "一百零五"},
                                                 {115, "一百一十五"}, {347, "三百四十七"}, {990, "九百九十"}};
    for (const auto& [n, text] : cases) EXPECT_EQ(ParentalGate::InCharacters(n), text) << n;
}

// Every answer from 100 to 999 about as likely as any other: no answer is a
// good guess. Each part is at least 10, so the question always reads as a sum.
TEST(ParentalGate, AnswersAreSpreadEvenlyOverAWideRange) {
    Random rng(7);
    std::map<int, int> count;
    constexpr int kDraws = 10000;
    for (int i = 0; i < kDraws; ++i) {
        int a = 0, b = 0;
        ParentalGate::Draw(rng, a, b);
        ASSERT_GE(a, 10);
        ASSERT_GE(b, 10);
        ASSERT_GE(a + b, ParentalGate::kLowestSum);
        ASSERT_LE(a + b, ParentalGate::kHighestSum);
        ++count[a + b];
    }
    int most = 0;
    for (const auto& [sum, n] : count) most = std::max(most, n);
    EXPECT_LT(most, kDraws / 20);
    EXPECT_LT(most, kDraws / 200);  // in fact near 1 in 900: about 11 each
    EXPECT_GT(count.size(), 850u);
}

// A child who types the same guess (or any guess) as fast as the gate lets
// them, for a whole day: the waits hold them to a few tries a minute, and
// they get in far less than once in 100 minutes.
TEST(ParentalGate, AGuessingChildGetsInLessThanOnceInAHundredMinutes) {
    GateScene s;
    const double minutes = 24 * 60;
    // The times of the tries since the child last got in: a pass starts the waits over.
    std::vector<std::vector<double>> stretches(1);
    int guess = 0;
    size_t tries = 0;
    Random guesses(3);
    while (s.h->RealNow() < minutes * 60) {
        if (!s.Gate().IsOpen()) s.Open();
        if (s.Gate().WaitLeft() > 0) {
            s.h.StepSeconds(1, 1.0f);
            continue;
        }
        guess = guesses.Range(0, 2) ? 500 : guesses.Range(100, 1000);  // a favourite number, or any
        stretches.back().push_back(s.h->RealNow());
        ++tries;
        const int before = s.passes;
        s.Answer(guess);
        if (s.passes != before) stretches.emplace_back();
        s.h.Step(0.2f);
    }
    // Never more than six tries in any minute: three, the 30 s wait, three.
    size_t mostInAMinute = 0;
    for (const std::vector<double>& times : stretches)
        for (size_t i = 0; i < times.size(); ++i) {
            const auto end = std::lower_bound(times.begin(), times.end(), times[i] + 60);
            mostInAMinute = std::max(mostInAMinute, size_t(end - times.begin()) - i);
        }
    EXPECT_LE(mostInAMinute, 6u);
    const double answers = ParentalGate::kHighestSum - ParentalGate::kLowestSum + 1;
    EXPECT_LT(double(mostInAMinute) / answers, 0.01);  // the worst minute
    EXPECT_LT(double(s.passes) / minutes, 0.01);        // and all day long
    EXPECT_GT(tries, 1000u);                            // the child did keep trying
}

TEST(ParentalGate, WrongAnswersAreMarkedAndThenTheGateWaitsLongerEachRound) {
    GateScene s;
    s.Open();
    ParentalGate& gate = s.Gate();
    EXPECT_EQ(s.TextOf("Mark"), "");
    s.Answer(gate.Sum() == 999 ? 998 : gate.Sum() + 1);
    EXPECT_TRUE(gate.LastAnswerWrong());
    EXPECT_EQ(s.TextOf("Mark"), "不對，換一題再試");
    EXPECT_EQ(s.TextOf("Question"), gate.Question());  // a new sum to answer
    gate.Digit(1);
    EXPECT_EQ(s.TextOf("Mark"), "");  // the mark goes as the next answer is typed
    gate.Erase();
    for (int i = 1; i < ParentalGate::kTries; ++i) s.Answer(gate.Sum() == 999 ? 998 : gate.Sum() + 1);

    // Shut for 30 s, said on the panel, the keypad off; leaving and coming back changes nothing.
    s.h.Step();
    EXPECT_NEAR(gate.WaitLeft(), GateWait::kFirstWait, 0.1);
    EXPECT_EQ(s.TextOf("Question"), "答錯太多次，請等 30 秒 再試");
    EXPECT_FALSE(s.h.Resolve("ParentalGatePanel/Card/Keypad/Digit5")->Get<Button>()->interactable);
    gate.Close();
    s.Open();
    EXPECT_GT(gate.WaitLeft(), 0);
    s.Answer(gate.Sum());
    EXPECT_EQ(s.passes, 0);  // nothing is taken during the wait
    s.h.StepSeconds(10, 0.1f);
    EXPECT_EQ(s.TextOf("Question"), "答錯太多次，請等 20 秒 再試");
    s.h.StepSeconds(20.1, 0.1f);
    EXPECT_EQ(s.TextOf("Question"), gate.Question());
    EXPECT_TRUE(s.h.Resolve("ParentalGatePanel/Card/Keypad/Digit5")->Get<Button>()->interactable);

    // The next failed round waits two minutes.
    for (int i = 0; i < ParentalGate::kTries; ++i) s.Answer(gate.Sum() == 999 ? 998 : gate.Sum() + 1);
    s.h.Step();
    EXPECT_NEAR(gate.WaitLeft(), GateWait::kLaterWait, 0.1);
    EXPECT_EQ(s.TextOf("Question"), "答錯太多次，請等 2 分 0 秒 再試");
    s.h.StepSeconds(GateWait::kLaterWait + 0.1, 0.5f);

    // A right answer lets the grown-up through and the waits start over.
    s.Answer(gate.Sum());
    EXPECT_EQ(s.passes, 1);
    EXPECT_EQ(GateWait::Of(s.h.engine()).FailedRounds(), 0);
}

TEST(ParentalGate, TheKeyboardsDigitsAnswerAndEnterConfirms) {
    GateScene s;
    s.Open();
    ParentalGate& gate = s.Gate();
    const std::string sum = std::to_string(gate.Sum());
    s.h.PressAndRelease("Backspace");  // nothing typed yet: nothing happens
    s.h.PressAndRelease("9");
    s.h.PressAndRelease("Backspace");
    EXPECT_EQ(gate.Typed(), "");
    for (char d : sum) s.h.PressAndRelease(std::string(1, d));
    EXPECT_EQ(gate.Typed(), sum);
    EXPECT_EQ(s.TextOf("Answer"), sum);
    EXPECT_EQ(s.h->CurrentFocus()->Selected(), s.h.Resolve("ParentalGatePanel/Card/Keypad/Submit"));
    s.h.PressAndRelease("Enter");
    s.h.Step();
    EXPECT_EQ(s.passes, 1);
    EXPECT_FALSE(gate.IsOpen());
}
