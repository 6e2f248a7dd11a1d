// Playing the quiz scene: right and wrong picks, lives, turns, the results.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/Numbers.h"
#include "platform/services/ISettings.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/Button.h"
#include "tests/zar/QuizFixture.h"

namespace nadi::test {
namespace {

std::vector<A> FourAnswers(const std::string& right) {
    return {{right, true}, {"錯一", false}, {"錯二", false}, {"錯三", false}};
}

// A question with two right answers is won when both are found, in either
// order, and the bonus that is left after a wrong pick is what it earns.
TEST(QuizPlay, BothOfTwoRightAnswersWinWhatIsLeftOfTheBonus) {
    struct Case {
        int rightFirst;
        int wrongPicksFirst;
        float points;
    };
    for (const Case c : {Case{0, 0, 200}, Case{1, 0, 200}, Case{1, 1, 100}}) {
        QuizRig rig(Document({Record("哪些是水果？", {{"蘋果", true}, {"香蕉", true}, {"汽車", false}, {"狗", false}}, 200)}));
        rig.StartWithPlayers(1);
        ASSERT_TRUE(rig.WaitForQuestion());
        for (int i = 0; i < c.wrongPicksFirst; ++i) ASSERT_TRUE(rig.TapAnswer(rig.AnswerIndex(false, i)));
        EXPECT_TRUE(rig.quiz->AskingQuestion()) << "one wrong pick alone leaves the question open";
        ASSERT_TRUE(rig.TapAnswer(rig.AnswerIndex(true, c.rightFirst)));
        EXPECT_TRUE(rig.quiz->AskingQuestion()) << "one of two right answers leaves it open";
        EXPECT_EQ(rig.quiz->Players()[0].scoreCount, 0);
        ASSERT_TRUE(rig.TapAnswer(rig.AnswerIndex(true, 1 - c.rightFirst)));
        EXPECT_EQ(rig.quiz->Players()[0].scoreCount, c.points);
        rig.h.StepSeconds(1);
        EXPECT_EQ(rig.Label("PlayersObject/Player1/Score"), ShortestDecimal(c.points)) << "the score label counts up";
    }
}

// Three questions lost (two wrong picks each) end the game: the game-over
// screen, and the score stored when it beats the best one.
TEST(QuizPlay, LivesRunningOutShowTheGameOverScreenAndKeepTheBestScore) {
    std::vector<std::string> records;
    for (int i = 0; i < 6; ++i) records.push_back(Record("題目" + std::to_string(i), FourAnswers("對"), 100));
    QuizRig rig(Document(records));
    rig.h.settings->SetFloat("Nadi_QuizHighScore", 50);
    rig.Load("Nadi_Quiz");  // the best score is read as the scene starts
    rig.StartWithPlayers(1);

    ASSERT_TRUE(rig.WaitForQuestion());
    ASSERT_TRUE(rig.TapAnswer(rig.AnswerIndex(true)));
    for (int lost = 0; lost < 3; ++lost) {
        ASSERT_TRUE(rig.WaitForQuestion()) << "question " << lost + 2;
        ASSERT_TRUE(rig.TapAnswer(rig.AnswerIndex(false, 0)));
        ASSERT_TRUE(rig.TapAnswer(rig.AnswerIndex(false, 1)));
        EXPECT_EQ(rig.quiz->Players()[0].lives, 2 - lost);
        EXPECT_FALSE(rig.Visible("GameOverCanvas")) << "not before the lives are gone";
    }
    rig.h.StepSeconds(1.5);
    EXPECT_TRUE(rig.Visible("GameOverCanvas"));
    EXPECT_EQ(rig.Label("GameOverCanvas/TextTitle"), "遊戲結束");
    EXPECT_EQ(rig.Label("GameOverCanvas/ScoreTexts/TextScore"), "分數 100");
    EXPECT_EQ(rig.Label("GameOverCanvas/ScoreTexts/TextHighScore"), "最高得分 100");
    EXPECT_EQ(rig.h.settings->GetFloat("Nadi_QuizHighScore"), 100);
    rig.h.StepSeconds(2);
    EXPECT_FALSE(rig.quiz->AskingQuestion()) << "no question after the game is over";
    // The arrow keys stay among the end screen's buttons.
    Node* screen = rig.h.Resolve("GameOverCanvas");
    for (const char* key : {"Right", "Left", "Up", "Down", "Right", "Down"}) {
        rig.h.PressAndRelease(key);
        Node* selected = rig.h->CurrentFocus()->Selected();
        ASSERT_NE(selected, nullptr);
        EXPECT_TRUE(selected->IsDescendantOf(screen)) << key << " went to " << selected->name;
    }
}

TEST(QuizPlay, ALowerScoreLeavesTheBestScoreAlone) {
    QuizRig rig(Document({Record("一", FourAnswers("對")), Record("二", FourAnswers("對")), Record("三", FourAnswers("對"))}));
    rig.h.settings->SetFloat("Nadi_QuizHighScore", 500);
    rig.Load("Nadi_Quiz");
    rig.StartWithPlayers(1);
    for (int q = 0; q < 3; ++q) {
        ASSERT_TRUE(rig.WaitForQuestion());
        rig.TapAnswer(rig.AnswerIndex(false, 0));
        rig.TapAnswer(rig.AnswerIndex(false, 1));
    }
    rig.h.StepSeconds(2);
    ASSERT_TRUE(rig.Visible("GameOverCanvas"));
    EXPECT_EQ(rig.h.settings->GetFloat("Nadi_QuizHighScore"), 500);
    EXPECT_EQ(rig.Label("GameOverCanvas/ScoreTexts/TextHighScore"), "最高得分 500");
}

// Three players take one question each in turn; a wrong pick passes the turn
// without costing a life.
TEST(QuizPlay, ThreePlayersTakeTurnsAndAWrongPickPassesTheTurn) {
    std::vector<std::string> records;
    for (int i = 0; i < 8; ++i) records.push_back(Record("題" + std::to_string(i), FourAnswers("對"), 100));
    QuizRig rig(Document(records));
    rig.StartWithPlayers(3);
    EXPECT_EQ(rig.quiz->NumberOfPlayers(), 3);
    EXPECT_EQ(rig.Label("StartCanvas/NumberOfPlayers/HandleSlideArea/Handle/Text"), "3 人");
    EXPECT_TRUE(rig.Visible("PlayersObject/Player3"));
    EXPECT_FALSE(rig.Visible("PlayersObject/Player4"));

    const bool rightPick[] = {true, false, true, true};
    const int expectedPlayer[] = {0, 1, 2, 0};
    for (int turn = 0; turn < 4; ++turn) {
        ASSERT_TRUE(rig.WaitForQuestion());
        EXPECT_EQ(rig.quiz->CurrentPlayer(), expectedPlayer[turn]) << "turn " << turn;
        ASSERT_TRUE(rig.TapAnswer(rig.AnswerIndex(rightPick[turn])));
        EXPECT_FALSE(rig.quiz->AskingQuestion()) << "each question goes to one player";
    }
    EXPECT_EQ(rig.quiz->Players()[0].scoreCount, 200);
    EXPECT_EQ(rig.quiz->Players()[1].scoreCount, 0);
    EXPECT_EQ(rig.quiz->Players()[1].lives, 3) << "a wrong pick in turn play costs no life";
    EXPECT_EQ(rig.quiz->Players()[2].scoreCount, 100);
}

// Equal best scores are a draw, named from the last-ranked winner back.
TEST(QuizPlay, TwoPlayersOnEqualScoresDraw) {
    QuizRig rig(Document({Record("一", FourAnswers("對"), 100), Record("二", FourAnswers("對"), 100)}));
    rig.StartWithPlayers(2);
    for (int q = 0; q < 2; ++q) {
        ASSERT_TRUE(rig.WaitForQuestion());
        ASSERT_TRUE(rig.TapAnswer(rig.AnswerIndex(true)));
    }
    rig.h.StepSeconds(2);
    ASSERT_TRUE(rig.Visible("VictoryCanvas"));
    EXPECT_EQ(rig.Label("VictoryCanvas/TextTitle"), "成績");
    EXPECT_EQ(rig.Label("VictoryCanvas/TextResult"), "玩家二、玩家一平手，都是 100 分！");
    EXPECT_TRUE(rig.Visible("VictoryCanvas/ScoreTexts/Players/Row1/WinnerIcon"));
    EXPECT_TRUE(rig.Visible("VictoryCanvas/ScoreTexts/Players/Row2/WinnerIcon"));
    EXPECT_FALSE(rig.Visible("VictoryCanvas/ScoreTexts/Players/Row3"));
}

TEST(QuizPlay, TheHigherScoreWinsAlone) {
    QuizRig rig(Document({Record("一", FourAnswers("對"), 100), Record("二", FourAnswers("對"), 100)}));
    rig.StartWithPlayers(2);
    ASSERT_TRUE(rig.WaitForQuestion());
    ASSERT_TRUE(rig.TapAnswer(rig.AnswerIndex(false)));
    ASSERT_TRUE(rig.WaitForQuestion());
    ASSERT_TRUE(rig.TapAnswer(rig.AnswerIndex(true)));
    rig.h.StepSeconds(2);
    EXPECT_EQ(rig.Label("VictoryCanvas/TextResult"), "玩家二得到 100 分，贏了！");
    EXPECT_EQ(rig.Label("VictoryCanvas/ScoreTexts/Players/Row1"), "玩家二");
    EXPECT_EQ(rig.Label("VictoryCanvas/ScoreTexts/Players/Row1/Score"), "100");
    EXPECT_FALSE(rig.Visible("VictoryCanvas/ScoreTexts/Players/Row2/WinnerIcon"));
}

// Alone, a follow-up holds the quiz until the continue button.
TEST(QuizPlay, AFollowupWaitsForTheContinueButton) {
    QuizRig rig(Document({Record("小貓怎麼叫？", FourAnswers("喵喵"), 100, 60, "小貓會喵喵叫。"), Record("二", FourAnswers("對"))}));
    rig.quiz->config.sortQuestions = false;
    rig.quiz->config.randomizeQuestions = false;
    rig.StartWithPlayers(1);
    ASSERT_TRUE(rig.WaitForQuestion());
    EXPECT_FALSE(rig.Visible("QuestionObject/Followup")) << "the explanation waits for the answer";
    ASSERT_TRUE(rig.TapAnswer(rig.AnswerIndex(true)));
    rig.h.StepSeconds(3);
    EXPECT_FALSE(rig.quiz->AskingQuestion());
    ASSERT_TRUE(rig.Visible("QuestionObject/ButtonContinue"));
    EXPECT_TRUE(rig.Visible("QuestionObject/Followup"));
    EXPECT_EQ(rig.Label("QuestionObject/Followup"), "小貓會喵喵叫。");
    ASSERT_TRUE(rig.h.Tap("QuestionObject/ButtonContinue"));
    ASSERT_TRUE(rig.WaitForQuestion());
    EXPECT_EQ(rig.Label("QuestionObject/Text"), "二");
    EXPECT_FALSE(rig.Visible("QuestionObject/ButtonContinue"));
}

// A question's countdown ends it, costing a life, only while the timer runs.
TEST(QuizPlay, TimeUpCostsALife) {
    QuizRig rig(Document({Record("一", FourAnswers("對"), 100, 5), Record("二", FourAnswers("對"), 100, 5)}));
    rig.StartWithPlayers(1);
    ASSERT_TRUE(rig.WaitForQuestion());
    rig.h.StepSeconds(5.2);
    EXPECT_EQ(rig.quiz->Players()[0].lives, 2);
    EXPECT_FALSE(rig.quiz->AskingQuestion());
}

// Together, a player whose lives are gone ends the game on the results, which
// name the winner. Thirty questions with no earlier limit: only the lives can
// end it, after the sixth.
TEST(QuizPlay, WithTwoPlayersLostLivesEndOnTheResults) {
    std::vector<std::string> records;
    for (int i = 0; i < 30; ++i)
        records.push_back(Record("題" + std::to_string(i), FourAnswers("對"), 100, 5));
    QuizRig rig(Document(records));
    rig.quiz->config.sortQuestions = false;  // one group: no jump past the list either
    rig.quiz->config.questionLimit = 30;
    rig.StartWithPlayers(2);
    ASSERT_TRUE(rig.WaitForQuestion());
    ASSERT_TRUE(rig.TapAnswer(rig.AnswerIndex(true)));  // 玩家一 takes 100 points
    // Nobody answers any more: every question runs out and costs its player a
    // life, 玩家二's third at the sixth question.
    int seconds = 0;
    for (; seconds < 200 && !rig.Visible("VictoryCanvas"); ++seconds) rig.h.StepSeconds(1);
    EXPECT_EQ(rig.quiz->IsGameOver(), true);
    ASSERT_TRUE(rig.Visible("VictoryCanvas"));
    EXPECT_FALSE(rig.Visible("GameOverCanvas"));
    EXPECT_EQ(rig.quiz->Players()[1].lives, 0);
    EXPECT_EQ(rig.quiz->Players()[0].lives, 1);
    EXPECT_LT(seconds, 60) << "the questions ran out before the lives";
    EXPECT_EQ(rig.Label("VictoryCanvas/TextResult"), "玩家一得到 100 分，贏了！");
}

// The answers can be walked with the arrow keys and picked with Submit.
TEST(QuizPlay, KeyboardPicksAnAnswer) {
    QuizRig rig(Document({Record("一", FourAnswers("對")), Record("二", FourAnswers("對"))}));
    rig.quiz->config.randomizeAnswers = false;
    rig.StartWithPlayers(1);
    ASSERT_TRUE(rig.WaitForQuestion());
    rig.h.PressAndRelease("Right");
    rig.h.Step();
    ASSERT_TRUE(rig.quiz->KeyboardControls());
    Node* selected = rig.h->CurrentFocus()->Selected();
    ASSERT_NE(selected, nullptr);
    // Walk back to the first card, the right answer.
    while (selected != rig.quiz->config.answerObjects[0].Get()) {
        rig.h.PressAndRelease("Left");
        selected = rig.h->CurrentFocus()->Selected();
        ASSERT_NE(selected, nullptr);
    }
    rig.h.PressAndRelease("Submit");
    EXPECT_EQ(rig.quiz->Players()[0].scoreCount, 100);
}

}  // namespace
}  // namespace nadi::test

namespace nadi::test {
namespace {

// Escape pauses the quiz and goes on again; over the start screen it leads
// back to the menu, as the screen's 主選單 does.
TEST(QuizPlay, EscapePausesAndGoesOn) {
    {
        QuizRig rig(Document({Record("一", {{"對", true}, {"錯", false}})}));
        rig.h.PressAndRelease("Escape");
        EXPECT_FALSE(rig.Visible("PauseCanvas")) << "not over the start screen";
        rig.h.StepSeconds(1);
        EXPECT_EQ(rig.h->ActiveSceneName(), "Nadi_StartMenu");
    }
    QuizRig rig(Document({Record("一", {{"對", true}, {"錯", false}})}));
    rig.StartWithPlayers(1);
    ASSERT_TRUE(rig.WaitForQuestion());
    rig.h.PressAndRelease("Escape");
    EXPECT_TRUE(rig.Visible("PauseCanvas"));
    EXPECT_EQ(rig.h->TimeScale(), 0);
    const float left = rig.quiz->TimeLeft();
    rig.h.StepSeconds(2);
    EXPECT_EQ(rig.quiz->TimeLeft(), left) << "the countdown stands still";
    rig.h.PressAndRelease("Escape");
    EXPECT_FALSE(rig.Visible("PauseCanvas"));
    EXPECT_EQ(rig.h->TimeScale(), 1);
}

}  // namespace
}  // namespace nadi::test

namespace nadi::test {
namespace {

// Questions are played cheapest first; enough right answers in a bonus group
// jump to the first question of the next group.
TEST(QuizPlay, ARightAnswerCompletesTheGroupAndJumpsToTheNextBonus) {
    QuizRig rig(Document({Record("甲", FourAnswers("對"), 100), Record("乙", FourAnswers("對"), 100),
                          Record("丙", FourAnswers("對"), 200), Record("丁", FourAnswers("對"), 200)}));
    rig.quiz->config.questionsPerGroup = 1;
    rig.quiz->SetNumberOfPlayers(1);
    rig.StartWithPlayers(1);
    ASSERT_TRUE(rig.WaitForQuestion());
    EXPECT_EQ(rig.quiz->CurrentQuestion()->bonus, 100);
    ASSERT_TRUE(rig.TapAnswer(rig.AnswerIndex(true)));
    ASSERT_TRUE(rig.WaitForQuestion());
    EXPECT_EQ(rig.quiz->CurrentQuestion()->bonus, 200) << "the other 100 question is passed over";
    EXPECT_EQ(rig.quiz->Bonus(), 200);
}

// The question limit ends the game after its last question; the label has
// counted one past it, and a short game shows no advertisement.
TEST(QuizPlay, TheQuestionLimitEndsTheGame) {
    std::vector<std::string> records;
    for (int i = 0; i < 10; ++i) records.push_back(Record("題" + std::to_string(i), FourAnswers("對"), 100));
    QuizRig rig(Document(records));
    rig.quiz->config.questionLimit = 5;
    rig.quiz->config.sortQuestions = false;
    rig.StartWithPlayers(1);
    for (int q = 0; q < 5; ++q) {
        ASSERT_TRUE(rig.WaitForQuestion());
        ASSERT_TRUE(rig.TapAnswer(rig.AnswerIndex(true)));
    }
    rig.h.StepSeconds(2);
    EXPECT_TRUE(rig.Visible("VictoryCanvas"));
    EXPECT_EQ(rig.Label("ProgressObject/Text"), "6/5");
    EXPECT_EQ(rig.Label("VictoryCanvas/ScoreTexts/TextProgress"), "5/5");
    ASSERT_FALSE(rig.h.ads->interstitials.empty());
    EXPECT_EQ(rig.h.ads->interstitials.back()->shows, 0);
}

}  // namespace
}  // namespace nadi::test

namespace nadi::test {
namespace {

// Each question is read aloud while the sound is on, and not while it is off.
TEST(QuizPlay, QuestionsAreReadAloudWhileTheSoundIsOn) {
    for (const float volume : {1.0f, 0.0f}) {
        // Two questions with the same words: each is read as it opens.
        QuizRig rig(Document({Record("這是什麼？", FourAnswers("貓"), 100, 60, {}, "貓"),
                              Record("這是什麼？", FourAnswers("狗"), 100, 60, {}, "狗")}));
        rig.h.settings->SetFloat("SoundVolume", volume);
        rig.StartWithPlayers(1);
        for (int q = 0; q < 2; ++q) {
            ASSERT_TRUE(rig.WaitForQuestion());
            rig.h.Step();
            ASSERT_TRUE(rig.TapAnswer(rig.AnswerIndex(true)));
        }
        const auto queued = rig.h.speech->Queued();
        EXPECT_EQ(std::count(queued.begin(), queued.end(), "這是什麼？"), volume == 1.0f ? 2 : 0) << "volume " << volume;
    }
}

}  // namespace
}  // namespace nadi::test
