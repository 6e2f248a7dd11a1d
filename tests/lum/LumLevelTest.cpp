// The pick-the-intruder game's levels: the grid and its one intruder, taps,
// level-ups, the end by victory and by time.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/services/ISettings.h"
#include "platform/ui/Animation.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/GridLayout.h"
#include "tests/lum/LumFixture.h"

using namespace nadi;
using namespace nadi::test;

namespace {

bool Playing(Node& cell, std::string_view clip) { return cell.Get<Animation>()->IsPlaying(clip); }

// A test that assigns configure afterwards replaces this one, and then plays with the controller's
// own 10 seconds unless it sets the time itself.
LumFixtureOptions Groups(std::vector<int> groups) {
    LumFixtureOptions o;
    o.groups = std::move(groups);
    o.configure = [](LumGameController& c) { c.time = 100; };  // no level in these tests is lost to the clock
    return o;
}

}  // namespace

TEST(LumLevel, IntruderIsThePictureBeforeTheCommonOneOrTheSecond) {
    struct Case {
        int common, size, intruder;
    };
    // The intruder is common - 1, so 3 of 4 gives 2. Picture 0 has none before it and takes index
    // 1, or 0 again when the group has just one picture.
    for (const Case& k : {Case{0, 1, 0}, Case{0, 2, 1}, Case{0, 4, 1}, Case{1, 2, 0}, Case{1, 3, 0}, Case{3, 4, 2}}) {
        SCOPED_TRACE(std::to_string(k.common) + " of " + std::to_string(k.size));
        EXPECT_EQ(LumGameController::IntruderIndex(k.common, k.size), k.intruder);
    }
}

TEST(LumLevel, GridHoldsOnePictureAndExactlyOneOtherFromTheGroup) {
    std::map<std::string, int> commons;
    std::set<int> places;
    // Each seed deals a fresh first level. The seeds are fixed, so the counts below come out the
    // same on each run.
    for (std::uint32_t seed = 1; seed <= 120; ++seed) {
        LumGame game(Groups({4}), seed);
        const auto cells = game.Cells();
        ASSERT_EQ(cells.size(), 12u);
        Node* intruder = game.Intruder();
        ASSERT_NE(intruder, nullptr);
        const std::string common = PictureOf(*game.Others().front());
        // Reads the picture's index from the last character of a name such as g0p3, which works
        // while a group has at most ten pictures. Here 3 must be paired with g0p2.
        const int a = common.back() - '0';
        EXPECT_EQ(PictureOf(*intruder), "g0p" + std::to_string(LumGameController::IntruderIndex(a, 4)));
        ++commons[common];
        places.insert(intruder->SiblingIndex());
        for (Node* cell : cells) {
            EXPECT_TRUE(cell->ActiveSelf());
            EXPECT_EQ(cell->rect.rotation, 0);
        }
    }
    EXPECT_EQ(commons.size(), 4u);  // every picture of the group gets its turn to fill the grid
    // With 120 deals over four pictures about 30 are expected for each, so 15 leaves wide room for
    // chance.
    for (auto& [picture, count] : commons) EXPECT_GT(count, 15) << picture;
    EXPECT_GT(places.size(), 8u);
}

TEST(LumLevel, OnePictureGroupStillHasExactlyOneRightCell) {
    LumGame game(Groups({1, 3}));
    game.WaitUntilReady();
    for (Node* cell : game.Cells()) EXPECT_EQ(PictureOf(*cell), "g0p0");
    int tapped = 0;
    // All cells look alike here, so Intruder() would return null. The right cell is found by
    // tapping in order until the correct sound plays; each tap before that one must have played
    // the wrong sound.
    for (Node* cell : game.Cells()) {
        game.h.Tap(cell);
        ++tapped;
        if (game.h.audio->CountOf("correct") > 0) break;
    }
    EXPECT_EQ(game.h.audio->CountOf("correct"), 1);
    EXPECT_EQ(game.h.audio->CountOf("wrong"), tapped - 1);
    game.h.StepSeconds(1.1);
    EXPECT_EQ(game.Controller().Score(), 100);
    EXPECT_EQ(game.Controller().currentLevel, 1);
}

TEST(LumLevel, CellCountIsWholeCellsAcrossTimesWholeCellsDown) {
    struct Case {
        Vec2 grid;
        float scale, size;
        size_t cells;
    };
    // Both directions are rounded down before they are multiplied: at 85, 800 / 85 gives 9 and 600
    // / 85 gives 7, so 63 cells. A scale of 0.5 halves the room to 400 x 300, which holds 4 x 3
    // cells of 100.
    const Case cases[] = {{{800, 600}, 1, 100, 48},  {{800, 600}, 1, 90, 48}, {{800, 600}, 1, 85, 63},
                          {{800, 600}, 1, 20, 1200}, {{800, 600}, 0.5f, 100, 12}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.size);
        LumFixtureOptions o = Groups({3});
        o.gridSize = k.grid;
        o.gridScale = k.scale;
        // Replaces the configure set by Groups. The size has to be set here, before the first
        // level is built, because the cell count follows from it.
        o.configure = [k](LumGameController& c) { c.imageSize = k.size; };
        LumGame game(o);
        EXPECT_EQ(game.Cells().size(), k.cells);
        EXPECT_EQ(game.Grid().Get<GridLayout>()->cellSize, Vec2(k.size, k.size));
        EXPECT_EQ(game.Grid().Get<GridLayout>()->spacing, Vec2(0, 0));
        EXPECT_NE(game.Intruder(), nullptr);
    }
}

TEST(LumLevel, GridWithoutRoomForACellGetsOneRightCellAndAWarning) {
    LumFixtureOptions o = Groups({3});
    // A width of 50 holds no whole cell of 100, so the plain count would be 0 and the level could
    // not be solved.
    o.gridSize = {50, 300};
    LumGame game(o);
    ASSERT_EQ(game.Cells().size(), 1u);
    EXPECT_TRUE(game.h.log.Contains(LogLevel::Warning, "no room for a cell"));
    game.WaitUntilReady();
    game.h.Tap(game.Cells().front());
    EXPECT_EQ(game.h.audio->CountOf("correct"), 1);
}

TEST(LumLevel, CellsTakeTapsHalfASecondAfterTheCountdownStartsAndTheFirstHasTheFocus) {
    LumGame game(Groups({3, 3}));
    LumGameController& c = game.Controller();
    EXPECT_TRUE(c.TimeRunning());  // from the end of the first frame
    Node* intruder = game.Intruder();
    // The tap at 0.4 seconds falls before the cells are ready and must be lost, not kept for
    // later. The same cell tapped after the next 0.1 seconds then counts once.
    game.h.StepSeconds(0.4);
    game.h.Tap(intruder);
    EXPECT_EQ(game.h.audio->CountOf("correct"), 0);
    game.h.StepSeconds(0.1);
    // The focus lands on the first child of the grid, wherever the intruder is, so it gives no
    // hint of the answer.
    EXPECT_EQ(game.h->CurrentFocus()->Selected(), game.Grid().Child("00"));
    EXPECT_EQ(game.Grid().ChildAt(0)->name, "00");
    game.h.Tap(intruder);
    EXPECT_EQ(game.h.audio->CountOf("correct"), 1);
}

TEST(LumLevel, WrongTapsCostNothingAndReplayTheirAnimation) {
    LumGame game(Groups({3, 3}));
    game.WaitUntilReady();
    LumGameController& c = game.Controller();
    const float timeBefore = c.TimeLeft();
    Node* wrong = game.Others().front();
    // The same cell is tapped again and again: it must stay interactable, and its animation must
    // be playing after each tap.
    for (int i = 0; i < 5; ++i) {
        game.h.Tap(wrong);
        EXPECT_TRUE(Playing(*wrong, "ImageWrong"));
    }
    EXPECT_EQ(game.h.audio->CountOf("wrong"), 5);
    EXPECT_TRUE(wrong->Get<Button>()->IsInteractable());
    EXPECT_EQ(c.Score(), 0);
    EXPECT_EQ(c.currentLevel, 0);
    EXPECT_TRUE(c.TimeRunning());
    // Each tap takes two frames, so five taps account for ten frames of the clock and nothing
    // more.
    EXPECT_NEAR(c.TimeLeft(), timeBefore - 10 * Harness::kFrame, 1e-4f);  // only the clock's own running
    EXPECT_EQ(game.Cells().size(), 12u);
}

TEST(LumLevel, RightTapScoresClearsTheGridAndBuildsTheNextLevelWithSmallerCells) {
    LumGame game(Groups({3, 3}));
    game.WaitUntilReady();
    LumGameController& c = game.Controller();
    Node* intruder = game.Intruder();
    game.h.Tap(intruder);
    EXPECT_FALSE(c.TimeRunning());
    EXPECT_EQ(game.h.audio->CountOf("correct"), 1);
    EXPECT_TRUE(Playing(*intruder, "ImageCorrect"));
    // All buttons go off at once with the right tap, which is why the tap on another cell just
    // below plays no wrong sound.
    for (Node* cell : game.Cells()) EXPECT_FALSE(cell->Get<Button>()->IsEnabled());
    game.h.Tap(game.Others().front());  // no further taps count
    EXPECT_EQ(game.h.audio->CountOf("wrong"), 0);
    // Read after the tap, when the clock already stands still, so the later comparison with + 5
    // can be exact.
    const float timeBefore = c.TimeLeft();

    // The steps after the tap come in order: the score and the outro within 0.3 seconds, an empty
    // grid and the bonus by 0.8, the next level with its clock running by 1.05. Each wait ends
    // between two of these steps, so changed delays in the controller need changed waits here.
    game.h.StepSeconds(0.3);
    EXPECT_EQ(c.Score(), 100);
    for (Node* cell : game.Cells()) EXPECT_TRUE(Playing(*cell, "ImageOutro"));
    game.h.StepSeconds(0.5);
    EXPECT_TRUE(game.Cells().empty());

    // The level-up: the bonus, then the next grid.
    Node* bonus = game.h->ResolvePath("TimeBonusText");
    EXPECT_TRUE(bonus->ActiveSelf());
    EXPECT_EQ(bonus->Get<Text>()->text, "+5");
    EXPECT_EQ(c.TimeLeft(), timeBefore + 5);
    game.h.StepSeconds(0.25);
    EXPECT_EQ(c.currentLevel, 1);
    EXPECT_EQ(c.imageSize, 95);
    EXPECT_EQ(game.Grid().Get<GridLayout>()->cellSize.x, 95);
    EXPECT_EQ(game.h.audio->CountOf("level_up"), 1);
    EXPECT_EQ(game.Cells().size(), 12u);  // 400 x 300 still holds 4 x 3 at 95
    ASSERT_NE(game.Intruder(), nullptr);
    EXPECT_EQ(PictureOf(*game.Intruder()).substr(0, 2), "g1");
    EXPECT_EQ(game.Label("ScoreText"), "100");
    EXPECT_TRUE(c.TimeRunning());
}

TEST(LumLevel, CellSideStepsDownToTheMinimumAndNeverGrows) {
    struct Case {
        float size, change, minimum, next;
    };
    // A negative change stops at the minimum, so 22 - 5 gives 20 and not 17, and a side of 15 is
    // lifted to 20. A positive change leaves the side as it is, even below the minimum: 60 stays
    // 60 and 15 stays 15.
    const Case cases[] = {{100, -5, 20, 95}, {22, -5, 20, 20}, {20, -5, 20, 20}, {60, 5, 20, 60}, {15, -5, 20, 20},
                          {15, 5, 20, 15}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.size);
        EXPECT_EQ(LumGameController::NextImageSize(k.size, k.change, k.minimum), k.next);
    }
    // With the defaults the side reaches 20 at the 17th level and stays there.
    LumGame game(Groups(std::vector<int>(19, 2)));
    // Nineteen groups for eighteen solved levels: one is left over, so the last step is still a
    // level-up and not the victory. From 100 in steps of 5, the side reaches 20 when currentLevel
    // is 16.
    LumGameController& c = game.Controller();
    for (int level = 1; level <= 18; ++level) {
        game.SolveLevel();
        ASSERT_EQ(c.currentLevel, level);
        EXPECT_EQ(c.imageSize, std::max(20.0f, 100.0f - 5.0f * float(level)));
    }
    EXPECT_EQ(c.Score(), 1800);
}

TEST(LumLevel, TimeBonusIsAddedEvenWithoutALabelAndResetStartsFromTheFullTime) {
    struct Case {
        float bonus;
        bool reset;
        bool label;
    };
    // A bonus of 0 or below shows no label, yet -2 is still added and takes two seconds away.
    for (const Case& k : {Case{5, false, true}, Case{5, true, true}, Case{0, false, false}, Case{-2, false, false}}) {
        SCOPED_TRACE(std::to_string(k.bonus) + (k.reset ? " reset" : ""));
        LumFixtureOptions o = Groups({3, 3});
        o.configure = [k](LumGameController& c) {
            c.timeBonusPerLevel = k.bonus;
            c.resetTimerAfterLevel = k.reset;
        };
        LumGame game(o);
        LumGameController& c = game.Controller();
        game.WaitUntilReady();
        game.h.Tap(game.Intruder());
        const float left = c.TimeLeft();
        // At 0.85 seconds the bonus is in but the next countdown has not begun, so the time can be
        // compared exactly. With a reset the bonus comes on top of the full time: 10 + 5 gives 15.
        game.h.StepSeconds(0.85);
        EXPECT_EQ(c.TimeLeft(), (k.reset ? 10 : left) + k.bonus);
        EXPECT_EQ(game.Shown("TimeBonusText"), k.label);
    }
}

TEST(LumLevel, LastGroupLeadsToTheVictoryWithoutATimeBonus) {
    for (int groups : {1, 2}) {
        SCOPED_TRACE(groups);
        LumGame game(Groups(std::vector<int>(size_t(groups), 3)));
        LumGameController& c = game.Controller();
        // Solves all groups but the last. The last one is tapped by hand, since SolveLevel waits
        // for a next level that will not come.
        for (int level = 1; level < groups; ++level) game.SolveLevel();
        game.WaitUntilReady();
        game.h.Tap(game.Intruder());
        game.h.StepSeconds(0.85);
        const float left = c.TimeLeft();
        EXPECT_TRUE(game.Cells().empty());
        EXPECT_TRUE(c.IsGameOver());
        // The level index stays on the last group and is not moved past the end of the list.
        EXPECT_EQ(c.currentLevel, groups - 1);
        // The card is still hidden 1.7 seconds after the tap and shown at 1.9. The time left must
        // not change in between, which shows that no bonus was added and the clock stayed stopped.
        game.h.StepSeconds(0.85);
        EXPECT_FALSE(game.Shown("VictoryCanvas"));
        game.h.StepSeconds(0.2);
        EXPECT_TRUE(game.Shown("VictoryCanvas"));
        EXPECT_EQ(c.TimeLeft(), left);
        if (groups == 1) {
            EXPECT_FALSE(game.Shown("TimeBonusText"));  // no level-up ever showed it
        }
        EXPECT_EQ(game.Label("VictoryCanvas/TextTitle"), "Won");  // the scene's own title stays
        EXPECT_EQ(game.Label("VictoryCanvas/ScoreTexts/TextScore"), "分數 " + std::to_string(100 * groups));
        EXPECT_EQ(game.h.settings->GetFloat(std::string(kLumScene) + "HighScore", 0), float(100 * groups));
        EXPECT_EQ(game.h.audio->CountOf("victory"), 1);
    }
}

TEST(LumLevel, TimeUpHidesTheGridShowsTheNoticeAndEndsTwoSecondsLater) {
    LumGame game;
    LumGameController& c = game.Controller();
    // One solved level gives the 100 points that the score labels and the stored high score are
    // checked for below.
    game.SolveLevel();
    EXPECT_FALSE(game.Shown("LevelText"));  // hidden from the start
    EXPECT_TRUE(game.Shown("Game/GridObject"));
    // The limit of 1200 frames makes the test fail instead of running for ever if the clock does
    // not run out.
    for (int frame = 0; frame < 60 * 20 && !c.IsGameOver(); ++frame) game.h.Step();
    ASSERT_TRUE(c.IsGameOver());
    EXPECT_LE(c.TimeLeft(), 0);
    EXPECT_FALSE(game.Shown("Game/GridObject"));
    EXPECT_TRUE(game.Shown("LevelText"));
    EXPECT_EQ(game.Label("LevelText"), "時間到, 請稍等");
    EXPECT_EQ(game.h.audio->CountOf("time_up"), 1);
    // Checks both sides of the two seconds: no card after 1.9, the card after 2.05.
    game.h.StepSeconds(1.9);
    EXPECT_FALSE(game.Shown("GameOverCanvas"));
    game.h.StepSeconds(0.15);
    EXPECT_TRUE(game.Shown("GameOverCanvas"));
    EXPECT_EQ(game.Label("GameOverCanvas/TextTitle"), "Over");
    EXPECT_EQ(game.Label("GameOverCanvas/ScoreTexts/TextScore"), "分數 100");
    EXPECT_EQ(game.Label("GameOverCanvas/ScoreTexts/TextHighScore"), "最高得分 100");
    EXPECT_EQ(game.h.settings->GetFloat(std::string(kLumScene) + "HighScore", 0), 100);
}

TEST(LumLevel, InterstitialShowsOnlyAfterTheSixthLevelAndReloadsTheKeptRequest) {
    struct Case {
        int levels;
        bool loaded;
        int shows, loads;
    };
    // The first request is made at the start, so loads is 1 even with no level solved. After six
    // levels a loaded ad is shown without a new request, while one that is not loaded is requested
    // again and not shown.
    for (const Case& k : {Case{0, true, 0, 1}, Case{5, true, 0, 1}, Case{6, true, 1, 1}, Case{6, false, 0, 2}}) {
        SCOPED_TRACE(std::to_string(k.levels) + (k.loaded ? " loaded" : " not loaded"));
        LumFixtureOptions o = Groups(std::vector<int>(8, 2));
        o.configure = [](LumGameController& c) { c.time = 30; };
        LumGame game(o);
        // Set after the game has made its request and before any level ends, so it decides what
        // the game finds at game over.
        game.h.ads->interstitials.back()->loaded = k.loaded;
        for (int i = 0; i < k.levels; ++i) game.SolveLevel();
        // Six bonuses of 5 on top of 30 seconds make at most 60, so 80 seconds cover the rest of
        // the clock and the two-second notice. Eight groups keep the victory out of reach.
        game.h.StepSeconds(80);
        ASSERT_TRUE(game.Shown("GameOverCanvas"));
        // Still one ad object: the second request went to the same one.
        ASSERT_EQ(game.h.ads->interstitials.size(), 1u);
        auto& ad = *game.h.ads->interstitials.front();
        EXPECT_EQ(ad.shows, k.shows);
        ASSERT_EQ(int(ad.requests.size()), k.loads);
        for (const AdRequest& r : ad.requests) EXPECT_EQ(r.extras.at("max_ad_content_rating"), "G");
    }
}

TEST(LumLevel, NewInterstitialRequestDestroysTheOldOne) {
    LumGame game;
    // The game has already made one request on its own, so this is the second. The harness keeps
    // both objects, which lets the old one be checked after it is destroyed.
    game.Controller().RequestInterstitial();
    ASSERT_EQ(game.h.ads->interstitials.size(), 2u);
    EXPECT_TRUE(game.h.ads->interstitials[0]->destroyed);
    EXPECT_FALSE(game.h.ads->interstitials[1]->destroyed);
}

TEST(LumLevel, GroupsAreShuffledUnlessTheListIsToBeKept) {
    auto firstGroups = [](bool randomize, std::uint32_t seed) {
        LumFixtureOptions o = Groups({2, 2, 2});
        o.randomizeList = randomize;
        LumGame game(o, seed);
        std::string order;
        // Takes the group digit out of a name such as g2p0, so the order of three groups reads as
        // a string like \"201\".
        for (const auto& g : game.Controller().imageGroups) order += g.images.front()->name.substr(1, 1);
        return order;
    };
    std::map<std::string, int> orders;
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
        EXPECT_EQ(firstGroups(false, seed), "012");
        ++orders[firstGroups(true, seed)];
    }
    // An unbiased shuffle: all six orders, each about a sixth of the time.
    ASSERT_EQ(orders.size(), 6u);
    // 300 seeds over six orders make about 50 each; the limits of 25 and 80 leave room for chance.
    for (auto& [order, count] : orders) {
        EXPECT_GT(count, 25) << order;
        EXPECT_LT(count, 80) << order;
    }
}

TEST(LumLevel, RotatedCellsTakeQuarterTurns) {
    LumFixtureOptions o = Groups({3});
    // Gives 48 cells of 100, about 12 for each turn, enough for all four to appear in one grid.
    o.gridSize = {800, 600};
    o.configure = [](LumGameController& c) { c.rotateImage = true; };
    LumGame game(o);
    std::map<float, int> turns;
    for (Node* cell : game.Cells()) ++turns[cell->rect.rotation];
    EXPECT_EQ(turns.size(), 4u);
    // An unturned picture is stored as 360, not 0. The size is checked first because turns[turn]
    // adds an entry for a turn that is not there.
    for (float turn : {90.0f, 180.0f, 270.0f, 360.0f}) EXPECT_GT(turns[turn], 3) << turn;
}

TEST(LumLevel, WithoutImageGroupsNothingStartsAndTheLogSaysWhy) {
    LumFixtureOptions o;
    o.imageGroupComponent = false;
    LumGame game(o);
    EXPECT_TRUE(game.h.log.Contains(LogLevel::Warning,
                                    "No images list found, please attach a LumImageGroup component to this gamecontroller"));
    EXPECT_TRUE(game.Cells().empty());
    // Longer than the default 10 seconds, so a clock that had started would have ended the game by
    // now.
    game.h.StepSeconds(15);
    EXPECT_FALSE(game.Controller().TimeRunning());
    EXPECT_FALSE(game.Controller().IsGameOver());
}

TEST(LumLevel, EmptyGroupBuildsNothingAndTheLogSaysWhich) {
    // The empty group comes first with a good one behind it: the game stops at the empty one and
    // does not skip ahead to the next.
    LumGame game(Groups({0, 3}));
    EXPECT_TRUE(game.h.log.Contains(LogLevel::Error, "image group 0 has no pictures"));
    EXPECT_TRUE(game.Cells().empty());
    EXPECT_FALSE(game.Controller().TimeRunning());
}
