// The reveal-the-picture game on a fixture scene: the start screen, dealing
// the words, right and wrong answers, the colour fade, speech, the order of
// the pictures and the end of the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/vek/VekFixture.h"
#include "vek/VekShuffle.h"

using namespace nadi;
using namespace nadi::test;

namespace {

// The default of 100 s keeps the clock from running out in tests that are not about time. The
// callback runs after this function has returned, so it captures `time` by copy.
VekFixtureOptions Pictures(int pictures, int buttons = 4, float time = 100) {
    VekFixtureOptions o;
    o.pictures = pictures;
    o.buttons = buttons;
    o.configure = [time](VekGameController& c) { c.time = time; };
    return o;
}

// Both colour checks compare exactly and want full alpha, so a fade that is merely close to its
// end does not count as white.
bool IsBlack(Color c) { return c.r == 0 && c.g == 0 && c.b == 0 && c.a == 1; }
bool IsWhite(Color c) { return c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1; }

// Each comparison adds 0 or 1, so a word dealt to two buttons gives 2 and a word left out gives 0.
int ButtonsCarrying(VekGame& game, const std::string& word) {
    int n = 0;
    for (Node* b : game.Buttons()) n += game.WordOn(*b) == word;
    return n;
}

// Answers right until the victory; returns the words in the order asked.
std::vector<std::string> AnswerAllRight(VekGame& game) {
    // The word is noted before the tap, because the holder is renamed when the next picture comes.
    // The limit of 50 rounds ends the loop even if the game never finishes. A failed tap also ends
    // it, with the word of that round already in the list.
    std::vector<std::string> asked;
    for (int i = 0; i < 50 && !game.Controller().IsGameOver(); ++i) {
        game.WaitUntilAsking();
        // The wait may end because the game is over rather than because a new picture is asked.
        // Without this second check the last word would be listed twice.
        if (game.Controller().IsGameOver()) break;
        asked.push_back(game.Word());
        if (!game.h.Tap(game.RightButton())) break;
    }
    return asked;
}

}  // namespace

// Checks that the shuffle leaves no element at its old index, which is stricter than a plain
// random order. Two elements therefore have a single possible result, the swap, whatever the seed.
TEST(VekShuffle, EveryElementLeavesItsPlace) {
    std::set<std::vector<int>> threes;
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        Random rng(seed);
        std::vector<int> two{0, 1};
        ShuffleArray(two, rng);
        EXPECT_EQ(two, (std::vector<int>{1, 0}));
        std::vector<int> three{0, 1, 2};
        ShuffleArray(three, rng);
        // The results of all seeds are gathered, so the comparison after the loop fails both when
        // a forbidden order turns up and when one of the two allowed orders never does.
        threes.insert(three);
        std::vector<int> five{0, 1, 2, 3, 4};
        ShuffleArray(five, rng);
        // The list starts with each value equal to its index, so `five[i] == i` would mean that
        // this element had stayed in place.
        for (int i = 0; i < 5; ++i) EXPECT_NE(five[size_t(i)], i);
    }
    // Only the two rotations, never the list itself.
    EXPECT_EQ(threes, (std::set<std::vector<int>>{{1, 2, 0}, {2, 0, 1}}));
    // A single element has nowhere else to go and an empty list has nothing to move. Both calls
    // must still return, and the single value must survive.
    std::vector<int> one{7}, none;
    Random rng;
    ShuffleArray(one, rng);
    ShuffleArray(none, rng);
    EXPECT_EQ(one, std::vector<int>{7});
}

TEST(VekGame, StartScreenHoldsTheGameAtTimeScaleZeroUntilItsButton) {
    VekGame game(Pictures(6, 4, 10));
    VekGameController& c = game.Controller();
    EXPECT_TRUE(game.Shown("StartCanvas"));
    EXPECT_FALSE(game.Shown("PauseCanvas"));
    EXPECT_TRUE(c.IsPaused());
    EXPECT_EQ(game.h->TimeScale(), 0.0f);
    // The first picture is already set up behind the screen, but the time stands still.
    EXPECT_TRUE(IsBlack(game.Tint()));
    // Five seconds are half of the ten on the clock. The comparison below can be exact because at
    // time scale zero not even one frame may be taken off.
    game.h.StepSeconds(5);
    EXPECT_EQ(c.TimeLeft(), 10.0f);
    EXPECT_EQ(game.h->CurrentFocus()->Selected(), game.h->ResolvePath("StartCanvas/ButtonStart"));

    ASSERT_TRUE(game.h.Tap("StartCanvas/ButtonStart"));
    EXPECT_FALSE(game.Shown("StartCanvas"));
    EXPECT_FALSE(c.IsPaused());
    EXPECT_EQ(game.h->TimeScale(), 1.0f);
    game.h.StepSeconds(1);
    // The tolerance of 0.05 s leaves room for the few frames that the tap itself takes on top of
    // the second stepped here.
    EXPECT_NEAR(c.TimeLeft(), 9.0f, 0.05f);
    // Keyboard play starts on the first answer.
    EXPECT_EQ(game.h->CurrentFocus()->Selected(), game.Buttons().front());
}

// A key press goes to whatever has the focus, not to what lies on top as a finger's tap would. The
// controller state therefore has to block answers while a screen covers the game.
TEST(VekGame, NothingIsAnsweredBehindTheStartOrPauseScreen) {
    VekGame game(Pictures(6));
    VekGameController& c = game.Controller();
    FocusManager* focus = game.h->CurrentFocus();
    // The keyboard focus walked onto an answer behind the start screen.
    focus->SetSelected(game.RightButton());
    game.h.PressAndRelease("Submit");
    EXPECT_EQ(c.Score(), 0);
    EXPECT_EQ(game.State(*game.RightButton()), "ButtonShow");

    game.StartPlaying();
    game.h.PressAndRelease("Cancel");
    ASSERT_TRUE(c.IsPaused());
    // The focus is put on the right answer by hand, so that a score of 0 can only mean that the
    // answer was refused and not that it was wrong.
    focus->SetSelected(game.RightButton());
    game.h.PressAndRelease("Submit");
    EXPECT_EQ(c.Score(), 0);
    game.h.PressAndRelease("Cancel");
    // The same button scores once the pause has ended, which shows that it was the pause that held
    // the answer back and not a dead button.
    game.h.Tap(game.RightButton());
    EXPECT_EQ(c.Score(), 100);
}

TEST(VekGame, PauseKeyOnTheStartScreenLeadsBackAndInPlayPausesAndResumes) {
    {
        VekGame game(Pictures(6));
        game.h.PressAndRelease("Cancel");  // before the game has begun: back to the game's menu
        EXPECT_EQ(game.h->ActiveSceneName(), "VekStartMenu");
        // The start screen had set the time scale to 0. Leaving has to put it back to 1, or the
        // menu would open with its time standing still.
        EXPECT_EQ(game.h->TimeScale(), 1.0f);
    }
    VekGame game(Pictures(6));
    VekGameController& c = game.Controller();
    game.StartPlaying();
    game.h.PressAndRelease("Cancel");
    EXPECT_TRUE(c.IsPaused());
    EXPECT_TRUE(game.Shown("PauseCanvas"));
    EXPECT_TRUE(game.Shown("Game"));  // the play area stays awake, so the key can end the pause
    // The value is read after the pause began, so the frames of the key press are already in it
    // and the later comparison can be exact.
    const float frozen = c.TimeLeft();
    game.h.StepSeconds(2);
    EXPECT_EQ(c.TimeLeft(), frozen);
    game.h.PressAndRelease("Cancel");
    EXPECT_FALSE(c.IsPaused());
    EXPECT_FALSE(game.Shown("PauseCanvas"));
}

// Plays three pictures for each of 60 seeds. The picture, the word, the index and the buttons must
// agree each time, and over all rounds the right answer must have been at each of the four places.
TEST(VekGame, ExactlyOneButtonCarriesTheWordWhereverItLands) {
    std::set<int> rightPlaces;
    for (std::uint32_t seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        // Eight words for four buttons: the word is often not dealt and has to be put in.
        VekGame game(Pictures(8), seed);
        game.StartPlaying();
        VekGameController& c = game.Controller();
        for (int picture = 0; picture < 3; ++picture) {
            // This is a reference into the holder's image, not a copy, so it is used only before
            // the tap that leads on to the next picture.
            const Picture& shown = game.Holder().Get<Image>()->picture;
            ASSERT_TRUE(shown);
            EXPECT_EQ(game.Word(), shown->name);
            EXPECT_EQ(shown, c.shapeList[size_t(c.ObjectIndex())]);
            EXPECT_TRUE(IsBlack(game.Tint()));
            EXPECT_EQ(game.State(game.Holder()), "ObjectShow");
            ASSERT_EQ(ButtonsCarrying(game, game.Word()), 1);
            std::set<std::string> words;
            for (Node* b : game.Buttons()) {
                words.insert(game.WordOn(*b));
                EXPECT_TRUE(b->Get<Button>()->IsInteractable());
                EXPECT_EQ(game.State(*b), "ButtonShow");
            }
            // Four different words on four buttons means that putting the asked word in has not
            // left a duplicate among the others.
            EXPECT_EQ(words.size(), 4u);
            rightPlaces.insert(game.RightButton()->SiblingIndex());
            // A wrong answer also leads on to the next picture, and three rounds stay well short
            // of the eight pictures, so the game does not end inside the loop.
            game.h.Tap(game.WrongButton());
            game.WaitUntilAsking();
        }
    }
    EXPECT_EQ(rightPlaces, (std::set<int>{0, 1, 2, 3}));
}

// Twenty pictures for four buttons, as in the shipped levels: the word is
// seldom among those dealt and is put on the first button, so only the mixing
// keeps a child who always taps the first button from winning.
TEST(VekGame, TheRightAnswerIsOnTheFirstButtonAboutOneTimeInFour) {
    int rounds = 0, first = 0;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        VekGame game(Pictures(20), seed);
        game.StartPlaying();
        for (int picture = 0; picture < 3; ++picture) {
            ++rounds;
            first += game.RightButton()->SiblingIndex() == 0;
            game.h.Tap(game.WrongButton());
            game.WaitUntilAsking();
        }
    }
    // A fair quarter is 30 of 120; unmixed it is about 100.
    EXPECT_LT(first, 45) << first << " of " << rounds;
    // The lower bound catches the opposite mistake, a mixing that moves every element from its
    // place as ShuffleArray does. A word put on the first button would then never stay there, and
    // the count would fall far below 30.
    EXPECT_GT(first, 15) << first << " of " << rounds;
}

TEST(VekGame, RightAnswerScoresAddsTimeSpeaksAndFadesIntoColour) {
    VekGame game(Pictures(6, 4, 10));
    game.StartPlaying();
    VekGameController& c = game.Controller();
    // With half a second left the bonus of 3 s stands out: 0.5 less one frame plus 3 is about
    // 3.48.
    c.GetCountdown().SetTimeLeft(0.5f);
    const std::string word = game.Word();
    Node* right = game.RightButton();
    ASSERT_TRUE(game.h.Tap(right));

    EXPECT_EQ(c.Score(), 100);
    EXPECT_FALSE(c.TimeRunning());
    EXPECT_NEAR(c.TimeLeft(), 0.5f - Harness::kFrame + 3, 1e-5f);  // the finger's down frame still counted
    Node* bonus = game.h->ResolvePath("TimeBonusText");
    EXPECT_TRUE(bonus->ActiveSelf());
    EXPECT_EQ(bonus->Get<Text>()->text, "+3");
    EXPECT_TRUE(bonus->Get<Animation>()->IsPlaying());
    EXPECT_EQ(game.State(*right), "ButtonCorrect");
    EXPECT_EQ(game.State(game.Holder()), "ObjectReveal");
    EXPECT_EQ(game.h.audio->CountOf("correct"), 1);
    EXPECT_EQ(game.h.speech->calls.back(), "queue " + word);
    // The stop comes just before the word, so speech still under way is cut off instead of
    // delaying it.
    EXPECT_EQ(game.h.speech->calls[game.h.speech->calls.size() - 2], "stop");
    for (Node* b : game.Buttons()) EXPECT_FALSE(b->Get<Button>()->IsInteractable());

    // The tint climbs from black towards white a twelfth of the way per frame…
    EXPECT_NEAR(game.Tint().r, 5.0f / 60, 1e-5f);
    game.h.Step();
    EXPECT_NEAR(game.Tint().r, 1 - (11.0f / 12) * (11.0f / 12), 1e-5f);
    float last = game.Tint().r;
    for (int i = 0; i < 30; ++i) {
        game.h.Step();
        EXPECT_GE(game.Tint().r, last);
        EXPECT_EQ(game.Tint().r, game.Tint().b);
        last = game.Tint().r;
    }
    // After 32 steps the gap is still (11/12)^32, about 0.06. The curve alone never reaches 1, so
    // the end of the fade has to set white outright, which the exact check below relies on.
    EXPECT_LT(last, 1.0f);
    // …and settles on the picture's own colours after 0.6 s.
    game.h.StepSeconds(0.1);
    EXPECT_TRUE(IsWhite(game.Tint()));

    // A second tap on the locked buttons counts nothing.
    game.h.Tap(right);
    EXPECT_EQ(c.Score(), 100);

    // At 1 s everything hides; at 1.5 s the next picture comes with the time kept.
    game.h.StepSeconds(0.35);
    EXPECT_EQ(game.State(game.Holder()), "ObjectHide");
    for (Node* b : game.Buttons()) EXPECT_EQ(game.State(*b), "ButtonHide");
    game.h.StepSeconds(0.5);
    EXPECT_EQ(c.ObjectIndex(), 1);
    EXPECT_NE(game.Word(), word);
    EXPECT_TRUE(IsBlack(game.Tint()));
    // The same value as right after the answer: the clock stood for the whole 1.5 s and runs again
    // only with the new picture.
    EXPECT_NEAR(c.TimeLeft(), 0.5f - Harness::kFrame + 3, 1e-5f);
    EXPECT_TRUE(c.TimeRunning());
    EXPECT_EQ(game.h.speech->Queued().size(), 1u);  // a new picture is not spoken
}

TEST(VekGame, WrongAnswerOnlyShowsItAndTheClockRunsOn) {
    VekGame game(Pictures(6));
    game.StartPlaying();
    VekGameController& c = game.Controller();
    const std::string word = game.Word();
    const float before = c.TimeLeft();
    Node* wrong = game.WrongButton();
    ASSERT_TRUE(game.h.Tap(wrong));
    EXPECT_EQ(game.State(*wrong), "ButtonWrong");
    EXPECT_EQ(game.h.audio->CountOf("wrong"), 1);
    EXPECT_EQ(game.h.audio->CountOf("correct"), 0);
    for (Node* b : game.Buttons()) EXPECT_FALSE(b->Get<Button>()->IsInteractable());
    game.h.Tap(game.RightButton());  // one answer per picture
    EXPECT_EQ(c.Score(), 0);

    // This stops shortly before the change at 1.5 s, so the black tint checked below is still that
    // of the picture answered wrongly and not of the next one.
    game.h.StepSeconds(1.4);
    EXPECT_EQ(c.Score(), 0);
    EXPECT_TRUE(IsBlack(game.Tint()));
    EXPECT_TRUE(game.h.speech->Queued().empty());
    EXPECT_NEAR(c.TimeLeft(), before - 1.4f - 4 * Harness::kFrame, 1e-3f);  // two taps of two frames
    game.WaitUntilAsking();
    EXPECT_EQ(c.ObjectIndex(), 1);
    EXPECT_NE(game.Word(), word);
}

TEST(VekGame, WordIsSpokenOnlyWithTheSoundFullyOn) {
    struct Case {
        std::optional<float> volume;
        bool speaks;
    };
    // A volume that was never saved counts as full. Anything below 1, even 0.5, silences the word.
    for (const Case& k : {Case{std::nullopt, true}, Case{1.0f, true}, Case{0.5f, false}, Case{0.0f, false}}) {
        SCOPED_TRACE(k.volume.value_or(-1));
        auto settings = std::make_shared<MemorySettings>();
        if (k.volume) settings->SetFloat("SoundVolume", *k.volume);
        Services services;
        services.settings = settings;
        VekGame game(Pictures(6), 1, services);
        game.StartPlaying();
        const std::string word = game.Word();
        game.h.Tap(game.RightButton());
        const std::vector<std::string> expected =
            k.speaks ? std::vector<std::string>{"stop", "queue " + word} : std::vector<std::string>{};
        // The whole list of calls is compared, so with the sound turned down not even a stop may
        // be sent, and with it on nothing may have been spoken before the answer.
        EXPECT_EQ(game.h.speech->calls, expected);
    }
}

TEST(VekGame, KeyboardAnswersThroughTheFocus) {
    VekGame game(Pictures(6));
    game.StartPlaying();
    Node* focused = game.h->CurrentFocus()->Selected();
    ASSERT_EQ(focused, game.Buttons().front());
    // Whether the first button is right depends on the deal, so the expected state is worked out
    // from the words before the key is pressed.
    const bool right = game.WordOn(*focused) == game.Word();
    game.h.PressAndRelease("Submit");
    EXPECT_EQ(game.State(*focused), right ? "ButtonCorrect" : "ButtonWrong");
}

// The possible orders follow from the shuffle, which leaves no picture at its own index: p0 is
// never asked first, and with three pictures only the two rotations remain.
TEST(VekGame, EveryPictureIsAskedOnceInARotatedOrderAndTheLastLeadsToVictory) {
    struct Case {
        int pictures;
        std::vector<std::vector<std::string>> orders;  // the possible orders asked
    };
    const Case cases[] = {
        {2, {{"p1", "p0"}}},
        {3, {{"p1", "p2", "p0"}, {"p2", "p0", "p1"}}},
    };
    for (const Case& k : cases) {
        for (std::uint32_t seed = 1; seed <= 6; ++seed) {
            // The trace number joins both values, for example 302 for three pictures with seed 2.
            SCOPED_TRACE(k.pictures * 100 + int(seed));
            VekGame game(Pictures(k.pictures, k.pictures), seed);
            game.StartPlaying();
            VekGameController& c = game.Controller();
            std::vector<std::string> asked;
            for (int i = 0; i < k.pictures; ++i) {
                // After an answer the next picture takes 1.5 s to come. Without this wait the word
                // read below would still be the old one.
                game.WaitUntilAsking();
                asked.push_back(game.Word());
                ASSERT_TRUE(game.h.Tap(game.RightButton()));
            }
            EXPECT_NE(std::find(k.orders.begin(), k.orders.end(), asked), k.orders.end());
            // The victory opens 1.5 s + 0.5 s after the last answer.
            game.h.StepSeconds(1.95);
            EXPECT_FALSE(game.Shown("VictoryCanvas"));
            game.h.StepSeconds(0.1);
            EXPECT_TRUE(game.Shown("VictoryCanvas"));
            EXPECT_EQ(game.h->ResolvePath("VictoryCanvas/TextTitle")->Get<Text>()->text, "恭喜過關");
            EXPECT_EQ(c.Score(), 100.0f * float(k.pictures));
            // The high score is saved under the scene name followed by `HighScore`, so each scene
            // keeps its own.
            EXPECT_EQ(game.h.settings->Find(std::string(kVekFixtureScene) + "HighScore"), c.Score());
            EXPECT_EQ(game.h.audio->CountOf("victory"), 1);
        }
    }
}

TEST(VekGame, WrongLastAnswerWithLittleTimeLeftEndsOnGameOver) {
    VekGame game(Pictures(2, 2, 100));
    game.StartPlaying();
    game.h.Tap(game.RightButton());
    game.WaitUntilAsking();
    VekGameController& c = game.Controller();
    // A wrong answer does not stop the clock, so it runs out after 1 s, before the step at 1.5 s
    // that would lead from the last picture to the victory. The time-up has to win and the victory
    // must not follow.
    c.GetCountdown().SetTimeLeft(1.0f);
    game.h.Tap(game.WrongButton());
    game.h.StepSeconds(1.05);
    EXPECT_TRUE(c.IsGameOver());
    // The time-up hides the picture and locks and hides the buttons.
    EXPECT_EQ(game.State(game.Holder()), "ObjectHide");
    for (Node* b : game.Buttons()) {
        EXPECT_FALSE(b->Get<Button>()->IsInteractable());
        EXPECT_EQ(game.State(*b), "ButtonHide");
    }
    // Three seconds go well past the 2 s after which the last answer would have opened the
    // victory, so a step still pending from that answer would show up here.
    game.h.StepSeconds(3);
    EXPECT_TRUE(game.Shown("GameOverCanvas"));
    EXPECT_FALSE(game.Shown("VictoryCanvas"));
    EXPECT_EQ(game.h->ResolvePath("GameOverCanvas/TextTitle")->Get<Text>()->text, "遊戲結束");
    EXPECT_EQ(game.h.audio->CountOf("victory"), 0);
}

TEST(VekGame, TimeUpWhileAskingEndsTheGameOnce) {
    VekGame game(Pictures(6, 4, 2));
    game.StartPlaying();
    VekGameController& c = game.Controller();
    game.h.StepSeconds(2.1);
    EXPECT_TRUE(c.IsGameOver());
    EXPECT_EQ(game.State(game.Holder()), "ObjectHide");
    EXPECT_EQ(game.h.audio->CountOf("time_up"), 1);
    // The end screen comes with a delay after the time-up: it is still closed 3.5 s after play
    // began and open 0.2 s later.
    game.h.StepSeconds(1.4);
    EXPECT_FALSE(game.Shown("GameOverCanvas"));
    game.h.StepSeconds(0.2);
    EXPECT_TRUE(game.Shown("GameOverCanvas"));
    game.h.Tap(game.RightButton());
    EXPECT_EQ(c.Score(), 0);
    // The extra seconds give a late step the chance to deal another picture or to end the game a
    // second time. The index must stay 0 and the sound must have played once.
    game.h.StepSeconds(3);
    EXPECT_EQ(c.ObjectIndex(), 0);
    EXPECT_EQ(game.h.audio->CountOf("game_over"), 1);
}

TEST(VekGame, FewerPicturesThanButtonsLeavesTheSpareButtonsOut) {
    for (int pictures : {1, 2, 3}) {
        SCOPED_TRACE(pictures);
        VekGame game(Pictures(pictures, 4));
        // The warning is logged while the scene is set up, before the start button is tapped.
        EXPECT_TRUE(game.h.log.Contains(LogLevel::Warning, "answer buttons"));
        game.StartPlaying();
        ASSERT_EQ(int(game.Buttons().size()), pictures);
        int hidden = 0;
        // `Buttons()` gives only the buttons in use, so the spare ones are counted among the
        // children of the answer area, where they remain but are inactive.
        for (Node* child : game.h->Find("Game/Answers")->Children()) hidden += !child->ActiveSelf();
        EXPECT_EQ(hidden, 4 - pictures);
        const auto asked = AnswerAllRight(game);
        // The set drops repeats, so its size shows that every picture was asked. The score below,
        // 100 for each, shows that none was answered right twice.
        EXPECT_EQ(std::set<std::string>(asked.begin(), asked.end()).size(), size_t(pictures));
        game.h.StepSeconds(2.1);
        EXPECT_TRUE(game.Shown("VictoryCanvas"));
        EXPECT_EQ(game.Controller().Score(), 100.0f * float(pictures));
    }
}

TEST(VekGame, EmptyPictureListAsksNothingAndTheClockStands) {
    VekGame game(Pictures(0, 4, 5));
    EXPECT_TRUE(game.h.log.Contains(LogLevel::Warning, "empty"));
    game.StartPlaying();
    // Eight seconds are more than the five on the clock, so a running clock would have ended the
    // game by now.
    game.h.StepSeconds(8);
    VekGameController& c = game.Controller();
    EXPECT_FALSE(c.TimeRunning());
    EXPECT_FALSE(c.IsGameOver());
    EXPECT_EQ(c.TimeLeft(), 5.0f);
    // Holding a picture renames the holder to its word. With nothing to show it keeps its own name
    // and can still be found by this path.
    EXPECT_EQ(game.h->Find("Game/Frame/ShapeHolder")->name, "ShapeHolder");
}

TEST(VekGame, AnEmptyEntryInThePictureListIsLeftOut) {
    VekFixtureOptions o = Pictures(4);
    // This replaces the callback that `Pictures` had set, so the time has to be given again. The
    // empty entry goes between p0 and p1, where skipping it must not disturb its neighbours.
    o.configure = [](VekGameController& c) {
        c.time = 100;
        c.shapeList.insert(c.shapeList.begin() + 1, Picture{});
    };
    VekGame game(o);
    EXPECT_TRUE(game.h.log.Contains(LogLevel::Warning, "left out"));
    game.StartPlaying();
    // The list now has five entries, but only the four real pictures give answers and are asked.
    // The victory must not wait for the fifth.
    EXPECT_EQ(game.Controller().AllAnswers().size(), 4u);
    EXPECT_EQ(AnswerAllRight(game).size(), 4u);
    game.h.StepSeconds(2.1);
    EXPECT_TRUE(game.Shown("VictoryCanvas"));
}
