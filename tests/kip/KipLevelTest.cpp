// The find-the-picture game's levels: placement of the target and the
// fillers, the target label and its speech, answers, level-ups and the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "platform/ui/Animation.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/GridLayout.h"
#include "tests/kip/KipFixture.h"

using namespace nadi;
using namespace nadi::test;

namespace {

// Checks the rules of a level on a small scene whose grid, picture list and settings are chosen
// per test. Building a KipGame loads the scene and steps it once, so the first level already
// stands and options or services must be complete beforehand. Most tests fix the number of copies
// with Copies, and several move on with FinishLevel. The step lengths rely on the timing after the
// last tap: points and outro are there at 0.3 seconds, the cells are gone at 0.8 and the next
// level is set up at 1.1.
std::string PictureOf(Node& cell) {
    return cell.Child("Icon")->Get<Image>()->PictureName();
}

bool Playing(Node& cell, std::string_view clip) {
    return cell.Get<Animation>()->IsPlaying(clip);
}

// Copies(2) sets the range to {2, 2}, so the draw can only give 2. The count is captured by value
// because the lambda runs after this function has returned. A test that assigns its own configure
// replaces both settings and must repeat those it needs.
KipFixtureOptions Copies(int copies, int pictures = 5) {
    KipFixtureOptions o;
    o.pictures = pictures;
    o.configure = [copies](KipGameController& c) {
        c.hiddenObjectsRange = {float(copies), float(copies)};
        c.time = 100;  // no level in these tests is lost to the clock
    };
    return o;
}

// Finds every copy and waits until the next level takes taps.
void FinishLevel(KipGame& game) {
    game.WaitUntilReady();
    game.TapAllTargets();
    // Carries the game past the outro and the level-up; the second wait covers the new cells' own
    // delay.
    game.h.StepSeconds(1.1);
    game.WaitUntilReady();
}

}  // namespace

TEST(KipLevel, TargetAndFillersFillTheGridInRandomOrder) {
    std::map<int, int> copies;
    std::set<int> firstTargetPlaces;
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        KipGame game({}, seed);
        KipGameController& c = game.Controller();
        const std::string target = (*c.imagesList)[0]->name;
        const auto cells = game.Cells();
        ASSERT_EQ(cells.size(), 12u);  // 300 x 400 at 100: 3 columns, 4 rows
        const auto targets = game.Targets();
        ASSERT_EQ(int(targets.size()), c.numberOfHiddenObjects);
        // A missing key starts at zero, so the map's size is the number of different counts seen.
        ++copies[c.numberOfHiddenObjects];
        EXPECT_EQ(game.h->Find("Game/ObjectIcon/Icon")->Get<Image>()->PictureName(), target);
        EXPECT_EQ(game.TargetLabel(), target + " ×" + std::to_string(c.numberOfHiddenObjects));
        for (Node* cell : cells) {
            EXPECT_TRUE(cell->ActiveSelf());
            EXPECT_FALSE(cell->Child("Text")->ActiveSelf());
            // Icons are turned by whole degrees. The cast below drops any fraction, so 90.5 would
            // become 90 and fail.
            const float turn = cell->Child("Icon")->rect.rotation;
            EXPECT_TRUE(turn >= 0 && turn <= 359 && turn == float(int(turn)));
        }
        firstTargetPlaces.insert(targets.front()->SiblingIndex());
    }
    // 1.5 and 2.5 both round to 2: two copies about half of the time.
    EXPECT_EQ(copies.size(), 3u);
    // About 100 of the 200 games have two copies, which leaves some 50 each for one and three. The
    // limits lie well away from these figures to leave room for chance.
    EXPECT_GT(copies[1], 20);
    EXPECT_GT(copies[3], 20);
    EXPECT_GT(copies[2], 70);
    EXPECT_LT(copies[2], 130);
    EXPECT_GT(firstTargetPlaces.size(), 6u);
}

TEST(KipLevel, TwoCopiesInThreeByFourLeaveTenFillersWithoutTheTarget) {
    KipGame game(Copies(2));
    EXPECT_EQ(game.Targets().size(), 2u);
    EXPECT_EQ(game.Fillers().size(), 10u);
    const std::string target = (*game.Controller().imagesList)[0]->name;
    for (Node* cell : game.Fillers()) EXPECT_NE(PictureOf(*cell), target);
    EXPECT_EQ(game.TargetLabel(), target + " ×2");
    EXPECT_EQ(game.Label("LevelText"), "關卡 1");
}

// The gap between cells is a share of the cell: it widens both the layout's
// spacing and the pitch the grid's capacity is counted with.
TEST(KipLevel, TheGapRatioSetsTheSpacingAndHowManyCellsTheGridHolds) {
    // At 100 a cell, a ratio of 0.25 makes a gap of 25 and a pitch of 125, so 300 x 400 holds 2
    // columns and 3 rows. The expected spacing is 5 less than the gap in each row: 25 gives 20.
    const struct {
        float gapRatio;
        size_t cells;  // in 300 x 400 at 100 a cell
        float spacing;
    } cases[] = {{0, 12, -5}, {0.25f, 6, 20}, {0.5f, 4, 45}};
    for (const auto& k : cases) {
        KipFixtureOptions o = Copies(2);
        // The earlier configure is copied into the capture before the assignment replaces it, so
        // the two copies and the long time still apply.
        o.configure = [gap = k.gapRatio, base = o.configure](KipGameController& c) {
            base(c);
            c.gapRatio = gap;
        };
        KipGame game(o);
        EXPECT_EQ(game.Cells().size(), k.cells) << k.gapRatio;
        EXPECT_EQ(game.Targets().size(), 2u) << k.gapRatio;
        EXPECT_EQ(game.Grid().Get<GridLayout>()->spacing, Vec2(k.spacing, k.spacing)) << k.gapRatio;
    }
}

TEST(KipLevel, CellsTakeTapsHalfASecondAfterTheCountdownStarts) {
    KipGame game(Copies(1));
    KipGameController& c = game.Controller();
    EXPECT_TRUE(c.TimeRunning());  // from the end of the first frame
    Node* target = game.Targets().front();
    game.h.StepSeconds(0.4);
    game.h.Tap(target);
    EXPECT_EQ(c.numberOfHiddenObjects, 1);
    // With the frames of the first tap this passes the half second. The same cell is tapped, so
    // only the time differs.
    game.h.StepSeconds(0.1);
    game.h.Tap(target);
    EXPECT_EQ(c.numberOfHiddenObjects, 0);
}

TEST(KipLevel, TargetNameIsSpokenOnlyWithTheSoundFullyOn) {
    struct Case {
        std::optional<float> volume;
        bool speaks;
    };
    for (const Case& k : {Case{std::nullopt, true}, Case{1.0f, true}, Case{0.5f, false}, Case{0.0f, false}}) {
        SCOPED_TRACE(k.volume.value_or(-1));
        // Handed in through the services because the target is announced while KipGame is being
        // built; a volume stored afterwards would come too late.
        auto settings = std::make_shared<MemorySettings>();
        if (k.volume) settings->SetFloat("SoundVolume", *k.volume);
        Services services;
        services.settings = settings;
        KipGame game({}, 1, services);
        const std::string target = (*game.Controller().imagesList)[0]->name;
        const std::vector<std::string> expected =
            k.speaks ? std::vector<std::string>{"stop", "queue " + target} : std::vector<std::string>{};
        // The whole call list is compared, so with the sound down even a lone stop would fail.
        EXPECT_EQ(game.h.speech->calls, expected);
    }
}

TEST(KipLevel, WrongTapsCostNothingAndRightTapsCountOnce) {
    KipGame game(Copies(2));
    game.WaitUntilReady();
    KipGameController& c = game.Controller();
    const std::string target = (*c.imagesList)[0]->name;
    const float timeBefore = c.TimeLeft();

    Node* wrong = game.Fillers().front();
    for (int i = 0; i < 10; ++i) game.h.Tap(wrong);
    EXPECT_EQ(game.h.audio->CountOf("wrong"), 10);
    EXPECT_TRUE(Playing(*wrong, "ImageWrong"));
    EXPECT_TRUE(wrong->Get<Button>()->IsInteractable());
    EXPECT_EQ(c.Score(), 0);
    EXPECT_EQ(c.numberOfHiddenObjects, 2);
    // Each tap takes two frames, so ten taps use twenty; a time penalty would show as a larger
    // difference.
    EXPECT_NEAR(c.TimeLeft(), timeBefore - 20 * Harness::kFrame, 1e-4f);  // only the clock's own running

    Node* right = game.Targets().front();
    game.h.Tap(right);
    EXPECT_EQ(game.h.audio->CountOf("correct"), 1);
    EXPECT_TRUE(Playing(*right, "ImageCorrect"));
    const Color faded = right->Child("Icon")->Get<Image>()->color;
    EXPECT_EQ(faded.r, 1);
    EXPECT_EQ(faded.a, 0.5f);
    EXPECT_FALSE(right->Get<Button>()->IsInteractable());
    EXPECT_EQ(game.TargetLabel(), target + " ×1");
    EXPECT_TRUE(c.TimeRunning());

    game.h.Tap(right);  // a found copy cannot count twice
    EXPECT_EQ(game.h.audio->CountOf("correct"), 1);
    EXPECT_EQ(c.numberOfHiddenObjects, 1);
    EXPECT_EQ(game.TargetLabel(), target + " ×1");
}

TEST(KipLevel, LastCopyEndsTheLevelWithPointsAndOutro) {
    KipGame game(Copies(1));
    game.WaitUntilReady();
    KipGameController& c = game.Controller();
    game.TapAllTargets();
    // The clock stops with the last tap itself, so the outro costs the player no time.
    EXPECT_FALSE(c.TimeRunning());
    for (Node* cell : game.Cells()) EXPECT_FALSE(cell->Get<Button>()->IsEnabled());
    // The points and the outro have to be checked here, since half a second later the cells are
    // gone.
    game.h.StepSeconds(0.3);
    EXPECT_EQ(c.Score(), 100);
    for (Node* cell : game.Cells()) EXPECT_TRUE(Playing(*cell, "ImageOutro"));
    game.h.StepSeconds(0.5);
    EXPECT_TRUE(game.Cells().empty());
}

TEST(KipLevel, LevelUpsAddGrowingTimeBonusesAndShrinkTheCells) {
    KipGame game(Copies(1, 8));
    KipGameController& c = game.Controller();
    for (int finished = 1; finished <= 4; ++finished) {
        SCOPED_TRACE(finished);
        game.WaitUntilReady();
        game.TapAllTargets();
        // Read while the clock is stopped, so the difference below is the bonus alone.
        const float before = c.TimeLeft();
        game.h.StepSeconds(0.85);  // the cells are gone and the level-up has begun
        // The bonus is 5 seconds times the levels finished: 5, 10, 15, then 20.
        EXPECT_NEAR(c.TimeLeft(), before + 5.0f * float(finished), 1e-4f);
        Node* label = game.h->ResolvePath("TimeBonusText");
        Text* bonus = label->Get<Text>();
        EXPECT_TRUE(label->ActiveSelf());
        EXPECT_EQ(bonus->text, "+" + std::to_string(5 * finished));
        EXPECT_TRUE(label->Get<Animation>()->IsPlaying());
        game.h.StepSeconds(0.25);
        EXPECT_EQ(c.currentLevel, finished);
        EXPECT_EQ(c.imageSize, 100 - 5.0f * float(finished));
        EXPECT_EQ(game.Grid().Get<GridLayout>()->cellSize.x, c.imageSize);
        EXPECT_EQ(game.Label("LevelText"), "關卡 " + std::to_string(finished + 1));
        EXPECT_TRUE(game.h->Find("LevelText")->Get<Animation>()->IsPlaying());
        EXPECT_EQ(game.h.audio->CountOf("level_up"), finished);
    }
}

TEST(KipLevel, CellSizeStepsDownToItsMinimumAndNeverGrows) {
    // Each row holds the size, the change, the minimum and the size one level later. 22 - 5 = 17
    // is under the minimum, so 20 is used, and a start at 15 is lifted to 20 as well. A positive
    // change is ignored: 60 stays 60, and 15 stays 15 even below the minimum.
    struct Case {
        float size, change, minimum, next;
    };
    const Case cases[] = {{100, -5, 20, 95}, {25, -5, 20, 20}, {22, -5, 20, 20}, {20, -5, 20, 20},
                          {60, 5, 20, 60},   {15, -5, 20, 20}, {15, 5, 20, 15}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.size);
        KipFixtureOptions o = Copies(1);
        o.gridSize = {600, 400};
        o.configure = [k](KipGameController& c) {
            c.hiddenObjectsRange = {1, 1};
            c.time = 100;
            c.imageSize = k.size;
            c.imageSizeChange = k.change;
            c.minimumImageSize = k.minimum;
        };
        KipGame game(o);
        FinishLevel(game);
        EXPECT_EQ(game.Controller().imageSize, k.next);
        // Only whole cells count: at 95 there are 6 columns and 4 rows, 24 cells; at 15 there are
        // 40 by 26.
        const int columns = int(600 / k.next), rows = int(400 / k.next);
        EXPECT_EQ(int(game.Cells().size()), columns * rows);
    }
}

TEST(KipLevel, ResetTimerStartsTheNextLevelFromTheFullTime) {
    KipFixtureOptions o = Copies(1);
    // This replaces the configure from Copies, time included, so the game keeps its default of 10
    // seconds.
    o.configure = [](KipGameController& c) {
        c.hiddenObjectsRange = {1, 1};
        c.resetTimerAfterLevel = true;
        c.timeBonusPerLevel = 2.5f;
    };
    KipGame game(o);
    game.WaitUntilReady();
    game.TapAllTargets();
    // The bonus has been added by now but the clock is not running again, so the sum can be
    // checked closely.
    game.h.StepSeconds(0.85);
    // In whole seconds, as the label says them: 2.5 makes 3.
    EXPECT_NEAR(game.Controller().TimeLeft(), 10 + 3, 1e-5f);
    // A half goes up here, whereas a drawn 2.5 copies becomes 2; one shared rounding would break
    // one of the two.
    EXPECT_EQ(game.Label("TimeBonusText"), "+3");
}

// A game asks each word of its list once before any comes again: a list of
// six gives six different targets, whatever the shuffles draw.
TEST(KipLevel, EveryTargetOfTheListComesOnceBeforeAnyRepeats) {
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        KipGame game(Copies(1, 6), seed);
        std::set<std::string> targets;
        for (int level = 0; level < 6; ++level) {
            game.WaitUntilReady();
            targets.insert(game.h->Find("ObjectIcon/Icon")->Get<Image>()->PictureName());
            // The sixth target is only read, because finishing the whole list would end the game.
            if (level < 5) FinishLevel(game);
        }
        EXPECT_EQ(targets.size(), 6u);
    }
}

TEST(KipLevel, TheLastLevelEndsInVictory) {
    // The list's length sets the number of levels, here three.
    KipGame game(Copies(1, 3));
    KipGameController& c = game.Controller();
    FinishLevel(game);
    FinishLevel(game);
    EXPECT_EQ(c.currentLevel, 2);
    game.TapAllTargets();
    // The victory screen appears between 1.25 and 1.35 seconds after the last tap, later than a
    // level-up would begin.
    game.h.StepSeconds(1.25);
    EXPECT_FALSE(game.Shown("VictoryCanvas"));
    EXPECT_EQ(c.currentLevel, 2);  // no level-up after the last level
    game.h.StepSeconds(0.1);
    EXPECT_TRUE(game.Shown("VictoryCanvas"));
    EXPECT_FALSE(game.Shown("GameOverCanvas"));
    EXPECT_EQ(game.Label("VictoryCanvas/TextTitle"), "恭喜過關");
    EXPECT_EQ(c.Score(), 300);
    EXPECT_EQ(game.Label("VictoryCanvas/ScoreTexts/TextScore"), "分數 300");
    EXPECT_EQ(game.h.settings->Find(std::string(kFixtureScene) + "HighScore"), 300.0f);
    EXPECT_EQ(game.h.audio->CountOf("victory"), 1);
}

TEST(KipLevel, TimeRunningOutWhileTheLastCopyIsFoundEndsInGameOverOnly) {
    KipGame game(Copies(1, 2));
    KipGameController& c = game.Controller();
    game.WaitUntilReady();
    game.TapAllTargets();
    // The last tap stopped the clock; emptying and restarting it makes the time run out during the
    // outro.
    c.GetCountdown().SetTimeLeft(0);
    c.GetCountdown().Start();
    game.h.StepSeconds(3);
    EXPECT_TRUE(game.Shown("GameOverCanvas"));
    EXPECT_FALSE(game.Shown("VictoryCanvas"));
    // A second picture was waiting, so a level-up was due; the lost game must cancel it.
    EXPECT_EQ(c.currentLevel, 0);
}

TEST(KipLevel, WordModeShowsWordsAndFadesTheFoundWord) {
    KipFixtureOptions o = Copies(1, 0);
    o.words = 4;
    KipGame game(o);
    KipGameController& c = game.Controller();
    EXPECT_TRUE(c.WordMode());
    // Only the image is switched off. The icon's node has to stay, because the word is its child.
    EXPECT_FALSE(game.h->Find("Game/ObjectIcon/Icon")->Get<Image>()->IsEnabled());
    EXPECT_EQ(game.Label("Game/ObjectIcon/Icon/Text"), (*c.textsList)[0]);
    // The label and the voice use the scene's own picture on the target icon.
    EXPECT_EQ(game.TargetLabel(), "scene-picture ×1");
    for (Node* cell : game.Cells()) EXPECT_FALSE(cell->Child("Icon")->ActiveSelf());
    ASSERT_EQ(game.Targets().size(), 1u);
    game.WaitUntilReady();
    Node* target = game.Targets().front();
    game.h.Tap(target);
    EXPECT_EQ(target->Child("Text")->Get<Text>()->color.a, 0.5f);
    game.h.StepSeconds(1.1);
    EXPECT_EQ(c.currentLevel, 1);
}

TEST(KipLevel, WithoutPicturesOrWordsNothingStarts) {
    KipFixtureOptions o;
    o.pictures = 0;
    KipGame game(o);
    game.h.StepSeconds(1);
    EXPECT_TRUE(game.h.log.Contains(
        "No images/texts list found, please add a KipImages or KipTexts component to the gamecontroller"));
    EXPECT_TRUE(game.Cells().empty());
    EXPECT_FALSE(game.Controller().TimeRunning());
    // Still the full time after a second of stepping, as the clock was never started.
    EXPECT_EQ(game.Controller().TimeLeft(), 10);
}

TEST(KipLevel, ATooSmallGridOrListStillGivesAPlayableTarget) {
    struct Case {
        const char* what;
        int pictures;
        Vec2 grid;
        int copies;
    };
    for (const Case& k :
         {Case{"one picture", 1, {300, 400}, 2}, Case{"grid of one cell", 5, {100, 100}, 3}}) {
        SCOPED_TRACE(k.what);
        KipFixtureOptions o = Copies(k.copies, k.pictures);
        o.gridSize = k.grid;
        KipGame game(o);
        // The copies come before the grid's capacity: 100 x 100 has room for one cell, yet all
        // three are placed. With a single picture, nothing else exists to fill cells with.
        EXPECT_EQ(int(game.Targets().size()), k.copies);
        EXPECT_TRUE(game.Fillers().empty());
        FinishLevel(game);
        EXPECT_EQ(game.Controller().Score(), 100);
    }
}

// The keys start on the top-left cell; after that each new grid's focus is
// the cell nearest where it stood when the level ended, so a child on keys
// never walks back from the corner. The cursor never stays on a gone cell.
TEST(KipLevel, KeyboardPlayStartsTopLeftThenStaysWhereItWasAndTheCursorNeverStaysOnAGoneCell) {
    KipGame game(Copies(1));
    FocusManager* focus = game.h->CurrentFocus();
    Node* cursor = game.h->ResolvePath("Cursor");
    game.WaitUntilReady();
    // The top-left cell, named "00", has the focus: Enter acts at once.
    EXPECT_EQ(game.Grid().ChildAt(0)->name, "00");
    EXPECT_EQ(focus->Selected(), game.Grid().ChildAt(0));
    for (int level = 0; level < 2; ++level) {
        SCOPED_TRACE(level);
        game.h.PressAndRelease("Right");
        EXPECT_TRUE(cursor->ActiveSelf());

        // Keyboard only: the copy is picked with Enter.
        Node* copy = game.Targets().front();
        // Copied now, because the cell is destroyed once the level is finished.
        const Vec2 where = copy->WorldCenter();
        focus->SetSelected(copy);
        game.h.PressAndRelease("Submit");
        game.h.StepSeconds(0.9);  // the cells are gone, nothing has the focus
        EXPECT_EQ(focus->Selected(), nullptr);
        EXPECT_FALSE(cursor->ActiveSelf());

        game.WaitUntilReady();
        game.h.Step();
        Node* nearest = nullptr;
        float best = 0;
        for (Node* cell : game.Grid().Children()) {
            const Vec2 d = cell->WorldCenter() - where;
            // A later cell must be strictly closer to win, so on a tie the earlier child is kept.
            // Squared distances are enough for comparing.
            if (!nearest || d.x * d.x + d.y * d.y < best) nearest = cell, best = d.x * d.x + d.y * d.y;
        }
        ASSERT_NE(focus->Selected(), nullptr);
        EXPECT_EQ(focus->Selected(), nearest);
        EXPECT_TRUE(cursor->ActiveSelf());
        EXPECT_EQ(cursor->WorldPosition().x, focus->Selected()->WorldPosition().x);
    }
}
