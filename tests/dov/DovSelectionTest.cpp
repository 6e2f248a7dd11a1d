// Selecting and matching: a first tap marks a button, the second either
// matches its partner (locked, spoken, scored), cancels the selection, or is
// a wrong pair that costs three seconds.
#include <gtest/gtest.h>

#include <optional>

#include "platform/ui/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusManager.h"
#include "tests/dov/DovFixture.h"

using namespace nadi;
using namespace nadi::test;

namespace {

// A tap is a finger down in one frame and up in the next.
constexpr float kTap = 2 * Harness::kFrame;

bool Locked(Node* b) {
    auto* button = b->Get<Button>();
    return !button->interactable && button->ListenerCount() == 0;
}

}  // namespace

TEST(DovSelection, APictureAndItsWordMatchWhicheverComesFirst) {
    for (bool pictureFirst : {true, false}) {
        SCOPED_TRACE(pictureFirst ? "picture first" : "word first");
        DovGame game(Pictures(6));
        DovGameController& c = game.Controller();
        Node* picture = game.PictureButton("p2");
        Node* word = game.WordButton("SecondGroup", "p2");
        Node* first = pictureFirst ? picture : word;
        Node* second = pictureFirst ? word : picture;

        ASSERT_TRUE(game.h.Tap(first));
        EXPECT_EQ(DovGame::State(first), "PairSelect");
        EXPECT_FALSE(c.FirstOfPair());
        EXPECT_EQ(c.FirstObject(), first);
        EXPECT_EQ(game.h.audio->CountOf("select"), 1);

        const float before = c.TimeLeft();
        ASSERT_TRUE(game.h.Tap(second));
        EXPECT_EQ(DovGame::State(first), "PairCorrect");
        EXPECT_EQ(DovGame::State(second), "PairCorrect");
        EXPECT_EQ(c.Score(), 100);
        EXPECT_EQ(c.PairsLeft(), 3);
        EXPECT_TRUE(c.FirstOfPair());
        EXPECT_TRUE(Locked(first) && Locked(second));
        EXPECT_EQ(game.h.audio->CountOf("correct"), 1);
        // The pair's word once either way: a word tapped first is heard at once and not again.
        EXPECT_EQ(game.h.speech->Queued(), std::vector<std::string>{"p2"});
        EXPECT_NEAR(c.TimeLeft(), before - kTap, 1e-4);                      // a match costs no time
    }
}

TEST(DovSelection, WordModeSpeaksTheWordTappedFirst) {
    for (bool leftFirst : {true, false}) {
        SCOPED_TRACE(leftFirst ? "left first" : "right first");
        DovGame game(Words({{"檸檬", "酸"}, {"糖果", "甜"}}));
        Node* left = game.WordButton("FirstGroup", "檸檬");
        Node* right = game.WordButton("SecondGroup", "酸");
        game.TapPair(leftFirst ? left : right, leftFirst ? right : left);
        EXPECT_EQ(game.Controller().Score(), 100);
        // Heard when tapped, and not again as the pair is made.
        const std::string first = leftFirst ? "檸檬" : "酸";
        EXPECT_EQ(game.h.speech->Queued(), std::vector<std::string>{first});
    }
}

TEST(DovSelection, TappingTheSameButtonAgainCancelsAtNoCost) {
    DovGame game(Pictures(4));
    DovGameController& c = game.Controller();
    Node* picture = game.PictureButton("p0");
    const float before = c.TimeLeft();
    game.TapPair(picture, picture);
    EXPECT_EQ(DovGame::State(picture), "PairIdle");
    EXPECT_TRUE(c.FirstOfPair());
    EXPECT_EQ(c.Score(), 0);
    EXPECT_NEAR(c.TimeLeft(), before - 2 * kTap, 1e-4);
    EXPECT_EQ(game.h.audio->CountOf("wrong"), 0);
    // And the next tap starts a new pair.
    ASSERT_TRUE(game.h.Tap(picture));
    EXPECT_EQ(c.FirstObject(), picture);
}

// Every kind of wrong pair, one from each side: nothing is matched, both
// buttons shake, and the clock loses three seconds.
TEST(DovSelection, AWrongPairMatchesNothingAndCostsThreeSeconds) {
    struct Case {
        const char* name;
        DovFixtureOptions options;
        const char* firstGroup;
        const char* first;
        const char* secondGroup;
        const char* second;
        std::vector<std::string> heard;  // every word tapped is said, a picture is not
    };
    const Case cases[] = {
        {"picture and another word", Pictures(4), "FirstGroup", "p0", "SecondGroup", "p1", {"p1"}},
        {"word and another partner",
         Words(WordPairs(4)),
         "FirstGroup",
         "w0",
         "SecondGroup",
         "k1",
         {"w0", "k1"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        DovGame game(k.options);
        DovGameController& c = game.Controller();
        auto find = [&](const char* group, const char* word) {
            return std::string(group) == "FirstGroup" && c.PairsType() == "ImageText"
                       ? game.PictureButton(word)
                       : game.WordButton(group, word);
        };
        Node* a = find(k.firstGroup, k.first);
        Node* b = find(k.secondGroup, k.second);
        ASSERT_TRUE(a && b);
        const float before = c.TimeLeft();
        game.TapPair(a, b);
        EXPECT_EQ(DovGame::State(a), "PairWrong");
        EXPECT_EQ(DovGame::State(b), "PairWrong");
        EXPECT_NEAR(c.TimeLeft(), before - 3 - 2 * kTap, 1e-4);
        EXPECT_EQ(c.Score(), 0);
        EXPECT_EQ(c.PairsLeft(), 4);
        EXPECT_TRUE(c.FirstOfPair());
        EXPECT_TRUE(a->Get<Button>()->interactable && b->Get<Button>()->interactable);
        EXPECT_EQ(game.h.audio->CountOf("wrong"), 1);
        EXPECT_EQ(game.h.speech->Queued(), k.heard);
    }
}

// A second button of the side already chosen is a new choice, not an answer:
// a child who cannot read taps word after word to hear them, at no cost, and
// then matches the last one heard.
TEST(DovSelection, AnotherButtonOfTheSameSideOnlyChangesTheChoice) {
    struct Case {
        const char* name;
        DovFixtureOptions options;
        const char* group;
        std::vector<const char*> taps;  // all on `group`, then the partner of the last
        const char* partnerGroup;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"words of the picture game",
         Pictures(4),
         "SecondGroup",
         {"p0", "p1", "p2"},
         "FirstGroup",
         {"p0", "p1", "p2"}},
        {"pictures", Pictures(4), "FirstGroup", {"p0", "p1"}, "SecondGroup", {}},
        {"left words", Words(WordPairs(4)), "FirstGroup", {"w0", "w1"}, "SecondGroup", {"w0", "w1"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        DovGame game(k.options);
        DovGameController& c = game.Controller();
        const bool pictures = c.PairsType() == "ImageText";
        auto find = [&](const char* group, const std::string& word) {
            return std::string(group) == "FirstGroup" && pictures ? game.PictureButton(word)
                                                                  : game.WordButton(group, word);
        };
        const float before = c.TimeLeft();
        Node* last = nullptr;
        for (const char* word : k.taps) {
            Node* button = find(k.group, word);
            ASSERT_TRUE(game.h.Tap(button));
            if (last) {
                EXPECT_EQ(DovGame::State(last), "PairIdle");
            }
            EXPECT_EQ(DovGame::State(button), "PairSelect");
            EXPECT_EQ(c.FirstObject(), button);
            last = button;
        }
        EXPECT_NEAR(c.TimeLeft(), before - float(k.taps.size()) * kTap, 1e-4) << "no time lost";
        EXPECT_EQ(game.h.audio->CountOf("wrong"), 0);
        EXPECT_EQ(game.h.speech->Queued(), k.heard);

        // The last one chosen is the one matched.
        const std::string lastWord = k.taps.back();
        const std::string partner = pictures ? lastWord : "k" + lastWord.substr(1);
        ASSERT_TRUE(game.h.Tap(find(k.partnerGroup, partner)));
        EXPECT_EQ(c.Score(), 100);
        EXPECT_EQ(DovGame::State(last), "PairCorrect");
    }
}

// A child who cannot read taps a word to hear it, on either side and in both
// modes, and taps it again to hear it once more; a picture says nothing. Only
// a sound switch that is fully on speaks, and each word cuts off the last.
TEST(DovSelection, ATappedWordIsSpokenWhileTheSoundIsOn) {
    struct Case {
        const char* name;
        DovFixtureOptions options;
        const char* group;
        const char* word;  // a picture when the group is the picture side
        std::optional<float> soundVolume;
        std::vector<std::string> calls;
    };
    const std::vector<std::string> twice = {"stop", "queue p1", "stop", "queue p1"};
    const Case cases[] = {
        {"a word of the picture mode", Pictures(4), "SecondGroup", "p1", std::nullopt, twice},
        {"a word of the picture mode, sound stored on", Pictures(4), "SecondGroup", "p1", 1.0f, twice},
        {"a picture", Pictures(4), "FirstGroup", "p1", std::nullopt, {}},
        {"a left word", Words({{"檸檬", "酸"}, {"糖果", "甜"}}), "FirstGroup", "檸檬", std::nullopt,
         {"stop", "queue 檸檬", "stop", "queue 檸檬"}},
        {"a right word", Words({{"檸檬", "酸"}, {"糖果", "甜"}}), "SecondGroup", "甜", std::nullopt,
         {"stop", "queue 甜", "stop", "queue 甜"}},
        {"sound off", Pictures(4), "SecondGroup", "p1", 0.0f, {}},
        {"sound half on", Pictures(4), "SecondGroup", "p1", 0.5f, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        DovGame game(k.options);
        if (k.soundVolume) game.h.settings->SetFloat("SoundVolume", *k.soundVolume);
        game.h.speech->calls.clear();
        const bool picture = std::string(k.group) == "FirstGroup" && game.Controller().PairsType() == "ImageText";
        Node* button = picture ? game.PictureButton(k.word) : game.WordButton(k.group, k.word);
        ASSERT_TRUE(button);
        ASSERT_TRUE(game.h.Tap(button));  // heard
        ASSERT_TRUE(game.h.Tap(button));  // heard again, and the choice is undone at no cost
        EXPECT_EQ(game.h.speech->calls, k.calls);
        EXPECT_TRUE(game.Controller().FirstOfPair());
    }
}

TEST(DovSelection, WordsSharingAKeyMatchEvenOnTheSameSide) {
    DovGame game(Words({{"檸檬", "酸"}, {"醋", "酸"}, {"糖果", "甜"}, {"蜂蜜", "甜"}}));
    DovGameController& c = game.Controller();
    // Either sour food matches either sour button, and the two foods each other.
    game.TapPair(game.WordButton("FirstGroup", "檸檬"), game.WordButton("FirstGroup", "醋"));
    EXPECT_EQ(c.Score(), 100);
    EXPECT_EQ(c.PairsLeft(), 3);
    std::vector<Node*> sour;
    for (Node* b : game.Group("SecondGroup"))
        if (DovGame::TextOf(b) == "酸") sour.push_back(b);
    ASSERT_EQ(sour.size(), 2u);
    game.TapPair(sour[0], sour[1]);
    EXPECT_EQ(c.PairsLeft(), 2);
}

TEST(DovSelection, AMatchedButtonTappedAgainDoesNothing) {
    DovGame game(Pictures(4));
    DovGameController& c = game.Controller();
    Node* picture = game.PictureButton("p1");
    Node* word = game.WordButton("SecondGroup", "p1");
    game.TapPair(picture, word);
    const int sounds = int(game.h.audio->played.size());
    for (Node* b : {picture, word}) {
        game.h.Tap(b);
        EXPECT_TRUE(c.FirstOfPair());
        EXPECT_EQ(DovGame::State(b), "PairCorrect");
    }
    // Nor can the keyboard pick it.
    game.h->CurrentFocus()->SetSelected(word);
    game.h.PressAndRelease("Submit");
    EXPECT_TRUE(c.FirstOfPair());
    EXPECT_EQ(int(game.h.audio->played.size()), sounds);
    EXPECT_EQ(c.Score(), 100);
}

// Sound switched off, or a scene with no sound source at all: the match
// counts, and nothing is spoken.
TEST(DovSelection, AMatchWithoutSoundIsSilent) {
    for (bool noSource : {false, true}) {
        SCOPED_TRACE(noSource ? "no sound source" : "sound off");
        DovGame game(Pictures(4, [noSource](DovGameController& c) {
            if (noSource) c.soundSourceTag = "Nowhere";
        }));
        if (!noSource) game.h->FindWithTag("Sound")->Get<AudioSource>()->volume = 0;
        game.TapPair(game.PictureButton("p3"), game.WordButton("SecondGroup", "p3"));
        EXPECT_EQ(game.Controller().Score(), 100);
        EXPECT_EQ(game.Controller().PairsLeft(), 3);
        EXPECT_TRUE(game.h.speech->Queued().empty());
    }
}

TEST(DovSelection, AWrongPairWithTwoSecondsLeftEndsTheGame) {
    DovGame game(Pictures(4));
    DovGameController& c = game.Controller();
    ASSERT_TRUE(game.h.Tap(game.PictureButton("p0")));
    c.GetCountdown().SetTimeLeft(2 + kTap);
    ASSERT_TRUE(game.h.Tap(game.WordButton("SecondGroup", "p1")));
    // The tap lands before the frame's countdown, which takes the time-up at once.
    EXPECT_NEAR(c.TimeLeft(), -1 + Harness::kFrame, 1e-4);
    EXPECT_TRUE(c.IsGameOver());
    game.h.StepSeconds(0.6);
    EXPECT_TRUE(game.h->Find("GameOverCanvas"));
    EXPECT_EQ(game.Label("GameOverCanvas/TextTitle"), "遊戲結束");
}
