// The level change and the end of the game: a cleared board gives way to a
// bigger one after half a second, the last pair leads to the victory screen,
// and the clock, one budget for the whole game, ends it by time.
#include <gtest/gtest.h>

#include <map>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/dov/DovFixture.h"

using namespace nadi;
using namespace nadi::test;

namespace {

// Matches every pair on the board, in the order they were built.
void ClearBoard(DovGame& game) {
    const auto slots = game.Controller().PairsArray();
    for (size_t i = 0; i + 1 < slots.size(); i += 2)
        if (slots[i] && slots[i + 1]) game.TapPair(slots[i].Get(), slots[i + 1].Get());
}

int Filled(const std::vector<Handle<Node>>& slots) {
    int n = 0;
    for (const auto& s : slots) n += s ? 1 : 0;
    return n;
}

}  // namespace

TEST(DovLevel, ClearingABoardBuildsTheNextWithMorePairs) {
    DovGame game(Pictures(20));
    DovGameController& c = game.Controller();
    const auto firstBoard = c.PairsArray();
    ClearBoard(game);
    EXPECT_EQ(c.Score(), 400);
    EXPECT_EQ(c.PairsLeft(), 0);

    // The clock runs through the half-second wait and is not refilled.
    const float before = c.TimeLeft();
    game.h.StepSeconds(0.45);
    EXPECT_EQ(game.Label("LevelText"), "關卡 1");
    game.h.StepSeconds(0.1);
    EXPECT_NEAR(c.TimeLeft(), before - 0.55f, 1e-3);
    EXPECT_EQ(game.Label("LevelText"), "關卡 2");
    EXPECT_EQ(c.currentLevel, 2);
    EXPECT_EQ(game.h.audio->CountOf("level_up"), 1);
    for (const auto& b : firstBoard) EXPECT_FALSE(b->ActiveSelf());
    EXPECT_EQ(c.PairsArray().size(), 12u);
    EXPECT_EQ(c.PairsLeft(), 6);
    EXPECT_EQ(game.Group("FirstGroup").size(), 6u);
    // The list goes on where the first board stopped.
    EXPECT_EQ(c.PairsArray()[0]->Child("Image")->Get<Image>()->PictureName(), "p4");

    // 4, 6, then 8 and no more.
    ClearBoard(game);
    game.h.StepSeconds(0.6);
    EXPECT_EQ(c.PairsLeft(), 8);
    c.GetCountdown().SetTimeLeft(100);
    ClearBoard(game);
    game.h.StepSeconds(0.6);
    EXPECT_EQ(c.PairsArray().size(), 16u);
    EXPECT_EQ(c.PairsLeft(), 2);  // what is left of the twenty
}

TEST(DovLevel, TheLastBoardHoldsWhatIsLeftOfTheList) {
    DovGame game(Words(WordPairs(5)));
    DovGameController& c = game.Controller();
    ClearBoard(game);
    game.h.StepSeconds(0.6);
    EXPECT_EQ(c.PairsArray().size(), 12u);
    EXPECT_EQ(Filled(c.PairsArray()), 2);
    EXPECT_EQ(c.PairsLeft(), 1);
    EXPECT_EQ(DovGame::TextOf(c.PairsArray()[0].Get()), "w4");
    EXPECT_EQ(DovGame::TextOf(c.PairsArray()[1].Get(), "Text2"), "k4");
}

TEST(DovLevel, RunningOutOfPairsWinsTheGame) {
    DovGame game(Pictures(4));
    DovGameController& c = game.Controller();
    ClearBoard(game);
    EXPECT_FALSE(c.IsGameOver());
    game.h.StepSeconds(0.55);  // the level-up wait, then the victory starts
    EXPECT_TRUE(c.IsGameOver());
    EXPECT_FALSE(game.h->Find("VictoryCanvas"));
    game.h.StepSeconds(0.5);
    ASSERT_TRUE(game.h->Find("VictoryCanvas"));
    EXPECT_EQ(game.Label("VictoryCanvas/TextTitle"), "恭喜過關");
    EXPECT_EQ(game.Label("VictoryCanvas/ScoreTexts/TextScore"), "分數 400");
    EXPECT_EQ(game.h.settings->Find(std::string(kDovFixture) + "HighScore"), 400.0f);
    EXPECT_EQ(game.h.audio->CountOf("level_up"), 0);
    // The time no longer runs out behind it.
    game.h.StepSeconds(15);
    EXPECT_FALSE(game.h->Find("GameOverCanvas"));
}

TEST(DovLevel, TheTimeRunningOutDuringTheWaitEndsTheGameWithoutABoardOrVictory) {
    DovGame game(Pictures(4));
    DovGameController& c = game.Controller();
    ClearBoard(game);
    c.GetCountdown().SetTimeLeft(0.1f);
    game.h.StepSeconds(2);
    EXPECT_TRUE(game.h->Find("GameOverCanvas"));
    EXPECT_FALSE(game.h->Find("VictoryCanvas"));
    EXPECT_EQ(game.Label("GameOverCanvas/TextTitle"), "遊戲結束");
}

TEST(DovLevel, TapsAfterTheTimeIsUpScoreNothing) {
    DovGame game(Pictures(4));
    DovGameController& c = game.Controller();
    Node* picture = game.PictureButton("p0");
    Node* word = game.WordButton("SecondGroup", "p0");
    ASSERT_TRUE(game.h.Tap(picture));
    c.GetCountdown().SetTimeLeft(0.01f);
    game.h.Step();
    ASSERT_TRUE(c.IsGameOver());
    game.h.Tap(word);  // during the half second before the screen
    EXPECT_EQ(c.Score(), 0);
    EXPECT_TRUE(word->Get<Button>()->interactable);
    game.h.StepSeconds(0.5);
    EXPECT_EQ(game.Label("GameOverCanvas/ScoreTexts/TextScore"), "分數 0");
}

// This game's row of the skeleton: the countdown runs from the first frame,
// the game-over screen follows half a second after the time is up, the pause
// screen is shown and hidden at scene start, and a loaded interstitial is
// shown whatever the score, or the kept request loads it again.
TEST(DovLevel, TheClockTheScreensAndTheInterstitialFollowThisGamesRow) {
    for (bool filled : {true, false}) {
        SCOPED_TRACE(filled ? "ad loaded" : "no ad");
        DovFixtureOptions options = Pictures(4);
        DovGame game(options);
        DovGameController& c = game.Controller();
        EXPECT_FALSE(game.h->Find("PauseCanvas"));
        EXPECT_FALSE(c.TimeRunning());
        EXPECT_LT(c.TimeLeft(), 10);  // counting already

        ASSERT_EQ(game.h.ads->interstitials.size(), 1u);
        auto& ad = *game.h.ads->interstitials[0];
        EXPECT_EQ(ad.requests[0].extras,
                  (std::map<std::string, std::string>{{"max_ad_content_rating", "G"},
                                                      {"tag_for_child_directed_treatment", "1"}}));
        ad.loaded = filled;
        game.h.ads->fillInterstitials = filled;

        game.h.StepSeconds(10);
        EXPECT_TRUE(c.IsGameOver());
        EXPECT_FALSE(game.h->Find("GameOverCanvas"));
        game.h.StepSeconds(0.5);
        EXPECT_TRUE(game.h->Find("GameOverCanvas"));
        EXPECT_EQ(ad.shows, filled ? 1 : 0);  // even with no points at all
        EXPECT_EQ(ad.requests.size(), filled ? 1u : 2u);
        EXPECT_EQ(game.h.ads->interstitials.size(), 1u);
    }
}
