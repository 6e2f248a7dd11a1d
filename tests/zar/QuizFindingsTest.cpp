// What play-testing found in the quiz: where the focus goes, whose score the
// end card shows, where a good game ends, the countdown under the
// enlarged picture, and the quiz speaking for children who cannot read yet.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/FocusManager.h"
#include "platform/ui/FocusRing.h"
#include "platform/core/Numbers.h"
#include "platform/ui/Image.h"
#include "tests/zar/QuizFixture.h"
#include "zar/AnswerColourSwatch.h"

namespace nadi::test {
namespace {

std::vector<A> FourAnswers(const std::string& right) {
    return {{right, true}, {"錯一", false}, {"錯二", false}, {"錯三", false}};
}

Node* Focused(QuizRig& rig) {
    return rig.h->CurrentFocus() ? rig.h->CurrentFocus()->Selected() : nullptr;
}

// Played by keys alone: Enter on the start screen gives the first question
// its focus, Enter after a follow-up goes on, and the end card has the focus
// with the platform's one ring round it.
TEST(QuizFocus, KeysAloneReachEveryButtonThatMatters) {
    QuizRig rig(Document({Record("小貓怎麼叫？", FourAnswers("喵喵"), 100, 60, "小貓會喵喵叫。"),
                          Record("二", FourAnswers("對"), 100, 60)}));
    rig.quiz->config.randomizeAnswers = false;  // the right answer is the first card
    rig.quiz->config.randomizeQuestions = false;
    rig.quiz->config.sortQuestions = false;
    EXPECT_EQ(Focused(rig), rig.h.Resolve("StartCanvas/ButtonStart"));
    rig.h.PressAndRelease("Submit");
    ASSERT_TRUE(rig.WaitForQuestion());
    EXPECT_EQ(Focused(rig), rig.quiz->config.answerObjects[0].Get())
        << "no arrow press needed for the first question";

    rig.h.PressAndRelease("Submit");
    EXPECT_EQ(rig.quiz->Players()[0].scoreCount, 100);
    rig.h.StepSeconds(1);
    ASSERT_TRUE(rig.Visible("QuestionObject/ButtonContinue"));
    EXPECT_EQ(Focused(rig), rig.h.Resolve("QuestionObject/ButtonContinue"))
        << "Enter goes on after a follow-up";
    rig.h.PressAndRelease("Submit");
    ASSERT_TRUE(rig.WaitForQuestion());
    EXPECT_EQ(rig.Label("QuestionObject/Text"), "二");
    EXPECT_EQ(Focused(rig), rig.quiz->config.answerObjects[0].Get());

    rig.h.PressAndRelease("Submit");
    rig.h.StepSeconds(3);
    ASSERT_TRUE(rig.Visible("VictoryCanvas"));
    EXPECT_EQ(Focused(rig), rig.h.Resolve("VictoryCanvas/ButtonRestart"))
        << "the end card has the focus at once";

    // One ring, the platform's, round the focused button.
    const size_t rings = rig.h->SceneRoot().GetAllInChildren<FocusRing>(true).size() +
                         rig.h->PersistentRoot().GetAllInChildren<FocusRing>(true).size();
    EXPECT_EQ(rings, 1u);
    EXPECT_EQ(rig.h.Resolve("Cursor"), nullptr) << "the quiz draws no ring of its own";
    FocusRing& ring = FocusRing::Ensure(rig.h.engine());
    rig.h.Step();
    EXPECT_EQ(ring.Target(), rig.h.Resolve("VictoryCanvas/ButtonRestart"));
}

// Three players on 400, 200 and 0, the game ending on the last one's turn:
// the card shows and keeps the best score of the game.
TEST(QuizResults, TheEndCardShowsAndKeepsTheBestScoreOfTheGame) {
    std::vector<std::string> records;
    for (int i = 0; i < 8; ++i) records.push_back(Record("題" + std::to_string(i), FourAnswers("對"), 200));
    QuizRig rig(Document(records));
    rig.quiz->config.sortQuestions = false;
    rig.quiz->config.questionLimit = 8;
    rig.StartWithPlayers(3);
    // Turns go 1, 2, 3, 1, 2, 3, 1, 2.
    const bool right[] = {true, true, false, true, false, false, false, false};
    for (bool r : right) {
        ASSERT_TRUE(rig.WaitForQuestion());
        ASSERT_TRUE(rig.TapAnswer(rig.AnswerIndex(r)));
    }
    rig.h.StepSeconds(3);
    ASSERT_TRUE(rig.Visible("VictoryCanvas"));
    EXPECT_EQ(rig.Label("VictoryCanvas/ScoreTexts/TextScore"), "分數 400");
    EXPECT_EQ(rig.Label("VictoryCanvas/ScoreTexts/TextHighScore"), "最高得分 400");
    EXPECT_EQ(rig.h.settings->GetFloat("Nadi_QuizHighScore"), 400);
    EXPECT_EQ(rig.Label("VictoryCanvas/ScoreTexts/Players/Row1/Score"), "400");
}

// Three bonus groups of four questions, three right answers to a group and a
// limit of ten: a perfect game jumps from group to group and, the last group
// done, has nothing worth more left to ask, so it ends there in victory.
TEST(QuizLength, APerfectGameEndsInVictoryWhenTheLastGroupIsDone) {
    std::vector<std::string> records;
    for (int bonus : {100, 200, 300})
        for (int i = 0; i < 4; ++i)
            records.push_back(
                Record(std::to_string(bonus) + "之" + std::to_string(i), FourAnswers("對"), bonus));
    QuizRig rig(Document(records));
    ASSERT_EQ(rig.quiz->QuestionsPerGroup(), 3);
    ASSERT_EQ(rig.quiz->config.questionLimit, 10);
    rig.StartWithPlayers(1);
    int asked = 0;
    while (rig.WaitForQuestion(300)) {
        ASSERT_TRUE(rig.TapAnswer(rig.AnswerIndex(true)));
        ++asked;
        ASSERT_LE(asked, 12);
    }
    rig.h.StepSeconds(1);
    EXPECT_EQ(asked, 9);
    ASSERT_TRUE(rig.Visible("VictoryCanvas"));
    EXPECT_EQ(rig.quiz->Players()[0].scoreCount, 3 * 100 + 3 * 200 + 3 * 300);
    EXPECT_EQ(rig.Label("VictoryCanvas/ScoreTexts/TextProgress"), "9/10");
    Node* progress = rig.h.Resolve("ProgressObject");
    ASSERT_NE(progress, nullptr);
    for (int k = 1; k <= 9; ++k) {
        Image* tab = progress->ChildAt(k)->Get<Image>();
        EXPECT_EQ(tab->color, Color(0, 1, 0, 1)) << "tab " << k;
    }
}

// Nothing else moving, the question's clock lets the loop sleep until its bar
// or number changes; each wake shows the time left, and the time-up comes on time.
TEST(QuizPlay, TheQuestionsClockWakesTheLoopOnlyForWhatItShows) {
    QuizRig rig(Document({Record("這是什麼？", FourAnswers("貓"), 100, 10, {}, "貓")}));
    rig.StartWithPlayers(1);
    ASSERT_TRUE(rig.WaitForQuestion());
    rig.h.StepSeconds(1.5);  // the question and its answers are in
    const float start = rig.quiz->TimeLeft();
    int steps = 0;
    double stepped = 0;
    while (rig.quiz->AskingQuestion() && stepped < 12) {
        const double due = rig.h->SecondsUntilDue();
        ASSERT_LT(due, 1.0);
        const float dt = due > Harness::kFrame ? float(due) : Harness::kFrame;
        rig.h.Step(dt);
        stepped += dt;
        ++steps;
        if (rig.quiz->AskingQuestion() && rig.h->SecondsUntilDue() > Harness::kFrame) {
            EXPECT_EQ(rig.Label("TimerIcon/Text"), std::to_string(RoundHalfToEven(rig.quiz->TimeLeft())))
                << "at " << stepped;
        }
    }
    EXPECT_FALSE(rig.quiz->AskingQuestion()) << "the time ran out";
    EXPECT_NEAR(stepped, start, 0.05);
    EXPECT_LT(double(steps) / stepped, 30) << "well under the display's rate";
}

// 慢慢玩 in the parents' corner: each question's clock runs half as long again.
TEST(QuizPlay, RelaxedTimeGivesEachQuestionHalfAsMuchTimeAgain) {
    for (const float relaxed : {0.0f, 1.0f}) {
        QuizRig rig(Document({Record("這是什麼？", FourAnswers("貓"), 100, 10, {}, "貓")}));
        rig.h->Settings().SetFloat("RelaxedTime", relaxed);
        rig.StartWithPlayers(1);
        ASSERT_TRUE(rig.WaitForQuestion());
        const float start = rig.quiz->TimeLeft();
        EXPECT_NEAR(start, relaxed == 1 ? 15 : 10, 0.5) << relaxed;
        double stepped = 0;
        while (rig.quiz->AskingQuestion() && stepped < 30) {
            rig.h.Step(0.1f);
            stepped += 0.1;
        }
        EXPECT_NEAR(stepped, start, 0.2) << relaxed;
    }
}

// The enlarged picture covers the answers; the question's time waits for it.
TEST(QuizPlay, TheCountdownWaitsWhileThePictureIsOpen) {
    QuizRig rig(Document({Record("這是什麼？", FourAnswers("貓"), 100, 10, {}, "貓")}));
    rig.StartWithPlayers(1);
    ASSERT_TRUE(rig.WaitForQuestion());
    rig.h.Step();  // laid out: the question's words above its picture
    ASSERT_TRUE(rig.h.Tap("QuestionObject/Image"));
    ASSERT_TRUE(rig.Visible("LargerImageCanvas"));
    const float left = rig.quiz->TimeLeft();
    rig.h.StepSeconds(20);
    EXPECT_EQ(rig.quiz->TimeLeft(), left);
    EXPECT_TRUE(rig.quiz->AskingQuestion()) << "no time-up under the picture";
    ASSERT_TRUE(rig.h.Tap("LargerImageCanvas"));
    rig.h.StepSeconds(1);
    EXPECT_LT(rig.quiz->TimeLeft(), left);
}

// For a child who cannot read: a tap on the question says it again, each
// answer's speaker says its word without choosing it, and the follow-up is
// said when it shows; all only while the sound is on.
TEST(QuizSpeech, QuestionAnswersAndFollowupAreSaidWhileTheSoundIsOn) {
    for (const float volume : {1.0f, 0.0f}) {
        QuizRig rig(Document({Record("小貓怎麼叫？", FourAnswers("喵喵"), 100, 60, "小貓會喵喵叫。")}));
        rig.h.settings->SetFloat("SoundVolume", volume);
        rig.quiz->config.randomizeAnswers = false;
        rig.StartWithPlayers(1);
        ASSERT_TRUE(rig.WaitForQuestion());
        rig.h.Step();
        ASSERT_TRUE(rig.h.Tap("QuestionObject/Text"));
        ASSERT_TRUE(rig.h.Tap("Answer2/Speak"));
        EXPECT_TRUE(rig.quiz->AskingQuestion()) << "the speaker does not choose the answer";
        EXPECT_EQ(rig.quiz->MistakeCount(), 0);
        ASSERT_TRUE(rig.TapAnswer(0));
        rig.h.StepSeconds(1);
        ASSERT_TRUE(rig.Visible("QuestionObject/Followup"));
        rig.h.Step();
        const auto said = rig.h.speech->Queued();
        const std::vector<std::string> expected =
            volume == 1.0f
                ? std::vector<std::string>{"小貓怎麼叫？", "小貓怎麼叫？", "錯二", "小貓會喵喵叫。"}
                : std::vector<std::string>{};
        EXPECT_EQ(said, expected) << "volume " << volume;
    }
}

// Resumed from the pause card by keys, the focus and its ring are back on the
// answer they left.
TEST(QuizFocus, ResumingFromThePauseCardBringsTheRingBackToTheAnswer) {
    QuizRig rig(Document({Record("一", FourAnswers("對"), 100, 60)}));
    rig.h.PressAndRelease("Submit");  // 開始
    ASSERT_TRUE(rig.WaitForQuestion());
    Node* answer = Focused(rig);
    ASSERT_NE(answer, nullptr);
    rig.h.PressAndRelease("Escape");
    ASSERT_TRUE(rig.Visible("PauseCanvas"));
    rig.h.PressAndRelease("Submit");  // 繼續
    rig.h.Step();
    EXPECT_FALSE(rig.Visible("PauseCanvas"));
    EXPECT_EQ(Focused(rig), answer);
    EXPECT_EQ(FocusRing::Ensure(rig.h.engine()).Target(), answer);
}

// An answer that names colours shows them on its card, whose own colour is
// another; any other answer shows none.
TEST(QuizColours, AColourAnswerShowsItsColours) {
    QuizRig rig(Document({Record("什麼顏色？", {{"紅色", true}, {"藍色和綠色", false}, {"小狗", false}, {"紅色的車", false}})}));
    rig.quiz->config.randomizeAnswers = false;
    rig.StartWithPlayers(1);
    ASSERT_TRUE(rig.WaitForQuestion());
    rig.h.Step();
    struct Case {
        int card;
        std::vector<Color> dots;
    };
    const Color red = AnswerColourSwatch::ColoursOf("紅色").at(0);
    const std::vector<Color> blueGreen = AnswerColourSwatch::ColoursOf("藍色和綠色");
    ASSERT_EQ(blueGreen.size(), 2u);
    for (const Case& c : {Case{0, {red}}, Case{1, blueGreen}, Case{2, {}}, Case{3, {}}}) {
        SCOPED_TRACE(c.card);
        Node* card = rig.quiz->config.answerObjects[size_t(c.card)].Get();
        for (size_t d = 0; d < 2; ++d) {
            Node* dot = card->Child("Colour" + std::to_string(d));
            ASSERT_TRUE(dot);
            EXPECT_EQ(dot->ActiveSelf(), d < c.dots.size()) << "dot " << d;
            if (d < c.dots.size()) {
                EXPECT_EQ(dot->Child("Fill")->Get<Image>()->color, c.dots[d]);
            }
        }
    }
}

// A 哪些… question waits for all its right answers: the second tap of a
// child who found the first one answers the same question, not the next.
TEST(QuizSeveralAnswers, AQuestionWithTwoRightAnswersWaitsForBoth) {
    QuizRig rig(Document(
        {Record("哪些會飛？", {{"小鳥", true}, {"小狗", false}, {"蝴蝶", true}, {"小魚", false}}, 200, 60),
         Record("二", FourAnswers("對"), 100, 60)}));
    rig.quiz->config.randomizeAnswers = false;
    rig.quiz->config.randomizeQuestions = false;
    rig.quiz->config.sortQuestions = false;
    rig.StartWithPlayers(1);
    ASSERT_TRUE(rig.WaitForQuestion());
    ASSERT_TRUE(rig.TapAnswer(0));
    rig.h.Step();
    EXPECT_EQ(rig.h.speech->Queued().back(), "還有 1 個");
    rig.TapAnswer(0);      // the same one again counts for nothing
    rig.h.StepSeconds(4);  // well past where a one-answer question moves on
    EXPECT_TRUE(rig.quiz->AskingQuestion());
    EXPECT_EQ(rig.Label("QuestionObject/Text"), "哪些會飛？");
    EXPECT_EQ(rig.quiz->Players()[0].scoreCount, 0) << "points for the whole question, once";
    EXPECT_EQ(rig.quiz->MistakeCount(), 0);

    ASSERT_TRUE(rig.TapAnswer(2));
    EXPECT_FALSE(rig.quiz->AskingQuestion());
    EXPECT_EQ(rig.quiz->Players()[0].scoreCount, 200);
    ASSERT_TRUE(rig.WaitForQuestion());
    EXPECT_EQ(rig.Label("QuestionObject/Text"), "二");
}

}  // namespace
}  // namespace nadi::test
