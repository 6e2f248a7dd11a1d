// The letter grid on a fixture scene: cells laid out from the board, drags
// snapped to the eight directions, capsules placed along the found words, and
// the highlight colours.
#include <gtest/gtest.h>

#include <cmath>

#include "TarvoFixture.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/tools/Tween.h"

namespace nadi {
namespace {

using namespace nadi::testing;

// An 8 x 8 board of dots with a few words on it.
Board DotBoard() {
    // "cat" runs right from (0,0). "dog" steps one row down and one column right per letter, so
    // its cells are (3,3), (4,4) and (5,5). "x" is a single cell whose direction has no effect.
    // The words stay lower case here, whatever the cells show.
    std::vector<std::u16string> rows(8, u"........");
    rows[0] = u"cat.....";
    rows[2] = u"..x.....";
    rows[3] = u"...d....";
    rows[4] = u"....o...";
    rows[5] = u".....g..";
    return MakeBoard(rows, {{u"cat", {0, 0}, 0, 1}, {u"x", {2, 2}, 0, 1}, {u"dog", {3, 3}, 1, 1}});
}

// The harness is declared before the scene because LoadTarvoScene needs it already built. Members
// are destroyed in reverse, so it also outlives the scene handles.
struct GridScene {
    Harness h;
    TarvoScene s;
    explicit GridScene(TarvoSetup setup = {}) {
        s = LoadTarvoScene(h, setup);
        s.controller->SetActiveBoard(DotBoard());
        h.Step();
    }
    // Performs a whole drag and returns the cell it snapped to, or (-1,-1) if no end cell was
    // recorded. Each pointer event gets its own frame. The final step lets the release finish, so
    // the next drag on the same scene starts clean.
    Position EndOfDrag(Position from, Position to) {
        h.PointerDown(CellCentre(*s.grid, from.row, from.col));
        h.Step();
        h.PointerMove(CellCentre(*s.grid, to.row, to.col));
        h.Step();
        // Read while the pointer is still down, so this is the snapped end of the live drag and
        // not whatever the release leaves behind.
        const CharacterGridItem* end = s.grid->lastEndCharacter.Get();
        h.PointerUp(CellCentre(*s.grid, to.row, to.col));
        h.Step();
        return end ? Position{end->Row, end->Col} : Position{-1, -1};
    }
};

TEST(CharacterGrid, ShowsTheBoardInUpperCaseCellsFromThePool) {
    GridScene g;
    ASSERT_EQ(g.s.grid->characterItems.size(), 8u);
    ASSERT_EQ(g.s.grid->characterItems[0].size(), 8u);
    // The board holds a lower case "a" at (0,1); the upper case exists in the cell's text alone.
    EXPECT_EQ(Cell(*g.s.grid, 0, 1)->CharacterText()->text, "A");
    EXPECT_EQ(Cell(*g.s.grid, 5, 5)->Row, 5);
    EXPECT_EQ(Cell(*g.s.grid, 5, 5)->Col, 5);
    // The 64 cells are 25 pooled copies and 39 more, all under the cell layer.
    EXPECT_EQ(g.s.grid->characterPool.instantiatedObjects.size(), 64u);
    EXPECT_EQ(g.s.grid->gridContainer->ChildCount(), 64);
    EXPECT_EQ(Cell(*g.s.grid, 0, 0)->GetNode().Parent(), g.s.grid->gridContainer.Get());
    // Row 0 is the top row, columns run left to right.
    EXPECT_GT(CellCentre(*g.s.grid, 0, 0).y, CellCentre(*g.s.grid, 1, 0).y);
    EXPECT_LT(CellCentre(*g.s.grid, 0, 0).x, CellCentre(*g.s.grid, 0, 1).x);
    // Setting up another board takes the same cells back.
    g.s.controller->SetActiveBoard(DotBoard());
    // The count staying at 64 shows reuse: a second board that made new cells would raise it to
    // 128.
    EXPECT_EQ(g.s.grid->characterPool.instantiatedObjects.size(), 64u);
}

TEST(CharacterGrid, TheFirstBoardHasNoGapsAndLaterOnesScaleTheGapByTheBoardBefore) {
    // The gap is the configured spacing times the scale left by the previous board, and the scale
    // is the cell size over maxCellSize. A change to that order would change the sizes below.
    TarvoSetup setup;
    setup.maxCellSize = 100;
    setup.spacing = {10, 10};
    GridScene g(setup);  // 640 / 8 = 80 per cell, scale 0.8
    const GridLayout* layout = g.s.grid->gridContainer->Get<GridLayout>();
    EXPECT_FLOAT_EQ(layout->cellSize.x, 80);
    EXPECT_FLOAT_EQ(layout->spacing.x, 0);
    EXPECT_FLOAT_EQ(g.s.grid->currentScale, 0.8f);
    g.s.controller->SetActiveBoard(DotBoard());  // gap 10 x 0.8 = 8: (640 - 7 x 8) / 8 = 73
    EXPECT_FLOAT_EQ(layout->spacing.x, 8);
    EXPECT_FLOAT_EQ(layout->cellSize.x, 73);
    // The new scale, 73 / 100, is stored after the gap has been worked out with the old 0.8. The
    // two can therefore differ on the same board.
    EXPECT_FLOAT_EQ(g.s.grid->currentScale, 0.73f);
    EXPECT_EQ(layout->constraintCount, 8);
}

TEST(CharacterGrid, DragsSnapToTheNearestOfTheEightDirectionsAndStayOnTheBoard) {
    struct Case {
        Position from, to, end;
    };
    const Case cases[] = {
        {{2, 2}, {5, 3}, {5, 2}},  // steep: vertical
        {{2, 2}, {4, 5}, {4, 4}},  // flat diagonal keeps its rows
        {{2, 2}, {3, 5}, {2, 5}},  // flat: horizontal
        {{2, 2}, {5, 4}, {5, 5}},  // steep diagonal keeps its rows and takes as many columns
        {{2, 2}, {3, 4}, {3, 3}},  // flat tie: twice as far across as down goes to the diagonal
        {{2, 2}, {4, 3}, {4, 4}},  // steep tie: the same
        {{2, 2}, {5, 5}, {5, 5}},  // already straight
        {{5, 5}, {2, 2}, {2, 2}},
        {{2, 5}, {5, 2}, {5, 2}},  // the other diagonal snaps onto itself
        {{2, 5}, {4, 2}, {4, 3}},
        {{1, 1}, {3, 0}, {2, 0}},  // a diagonal past column 0 is shortened along itself
        {{1, 6}, {3, 7}, {2, 7}},  // and one past the last column
        {{3, 3}, {3, 3}, {3, 3}},
    };
    GridScene g;
    for (const Case& c : cases) {
        const Position end = g.EndOfDrag(c.from, c.to);
        EXPECT_EQ(end, c.end) << "from (" << c.from.row << "," << c.from.col << ") to (" << c.to.row << ","
                              << c.to.col << ") ended at (" << end.row << "," << end.col << ")";
    }
}

TEST(CharacterGrid, ADragThatLeavesTheCellsKeepsItsLastEndAndAPressOutsideStartsNone) {
    GridScene g;
    g.h.PointerDown(CellCentre(*g.s.grid, 3, 3));
    g.h.Step();
    g.h.PointerMove(CellCentre(*g.s.grid, 5, 5));
    g.h.Step();
    // With no cell under the pointer there is nothing to snap to, so the end set by the previous
    // move has to survive both this move and the release below.
    g.h.PointerMove(CellCentre(*g.s.grid, 5, 5) + Vec2{2000, 0});  // far off the grid
    g.h.Step();
    ASSERT_TRUE(g.s.grid->lastEndCharacter);
    EXPECT_EQ(g.s.grid->lastEndCharacter->Row, 5);
    g.h.PointerUp(CellCentre(*g.s.grid, 5, 5) + Vec2{2000, 0});
    g.h.Step();
    EXPECT_TRUE(g.s.controller->FoundWords.count(u"dog"));  // (3,3)-(5,5) spells it

    // A press in the grid's margin, outside every cell.
    TarvoSetup small;
    // The cells now reach 160 either side of the centre while the grid reaches 320, so a point 300
    // to the left is still within the grid's width but on no cell.
    small.maxCellSize = 40;  // 8 x 40 = 320 of the 640 wide grid
    GridScene m(small);
    const Vec2 corner = m.s.grid->GetNode().WorldCenter() + Vec2{-300, 300};
    EXPECT_EQ(m.s.grid->GetCharacterItemAtPosition(corner), nullptr);
    m.h.PointerDown(corner);
    m.h.Step();
    EXPECT_FALSE(m.s.grid->isSelecting);
}

TEST(CharacterGrid, AFoundWordLeavesACapsuleInTheDragColourAndAFloatingTextThatRisesAndGoes) {
    GridScene g;
    g.h.Drag(CellCentre(*g.s.grid, 0, 0), CellCentre(*g.s.grid, 0, 2));
    ASSERT_EQ(g.s.grid->highlights.size(), 1u);
    EXPECT_FALSE(g.s.grid->selectingHighlight->GetNode().ActiveSelf());
    const Image& capsule = *g.s.grid->highlights[0];
    // The permanent capsule copies the colour of the drag capsule, which is hidden by now but
    // keeps its colour until the next one is assigned.
    EXPECT_EQ(capsule.color, g.s.grid->selectingHighlight->color);
    EXPECT_FLOAT_EQ(capsule.color.a, 0.5f);

    Node* text = g.s.grid->gridOverlayContainer->Child("found_word_floating_text");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Get<Text>()->text, "cat");
    // Taken before more time is stepped, since the rise is measured from here.
    const float startY = text->rect.anchoredPosition.y;
    EXPECT_FLOAT_EQ(startY, Cell(*g.s.grid, 0, 1)->GetNode().rect.anchoredPosition.y);  // the middle cell
    g.h.StepSeconds(0.5);
    // The tolerance of 2 units absorbs the rounding of time to whole frames.
    EXPECT_NEAR(text->rect.anchoredPosition.y, startY + 37.5f, 2.0f);
    EXPECT_LT(text->Get<Text>()->color.a, 1.0f);
    // 1.1 seconds have now passed since the drag. The node has left the layer, so it is looked up
    // by name again and the earlier pointer is not used past this point.
    g.h.StepSeconds(0.6);
    EXPECT_EQ(g.s.grid->gridOverlayContainer->Child("found_word_floating_text"), nullptr);

    // A line that spells nothing leaves nothing.
    g.h.Drag(CellCentre(*g.s.grid, 7, 0), CellCentre(*g.s.grid, 7, 3));
    EXPECT_EQ(g.s.grid->highlights.size(), 1u);
    EXPECT_EQ(g.s.grid->gridOverlayContainer->Child("found_word_floating_text"), nullptr);
}

TEST(CharacterGrid, APressAndReleaseOnOneCellFindsAOneLetterWord) {
    GridScene g;
    // Press and release share a cell, so the selection starts and ends at (2,2) and reads "x".
    g.h.TapAt(CellCentre(*g.s.grid, 2, 2));
    EXPECT_TRUE(g.s.controller->FoundWords.count(u"x"));
    EXPECT_EQ(g.s.grid->highlights.size(), 1u);
}

TEST(CharacterGrid, CapsulesLieAlongTheirCellsInEveryDirection) {
    struct Case {
        Position from, to;
        float rotation;
    };
    // Rotation is the angle of the line from first to last cell, in degrees. Rows count downwards
    // while y grows upwards, so a word going down has -90 and one going down and right has -45. A
    // single cell has no direction and takes 0.
    const Case cases[] = {
        {{1, 1}, {1, 4}, 0},   {{1, 4}, {1, 1}, 180}, {{1, 1}, {4, 1}, -90}, {{4, 1}, {1, 1}, 90},
        {{1, 1}, {4, 4}, -45}, {{4, 4}, {1, 1}, 135}, {{4, 1}, {1, 4}, 45},  {{2, 2}, {2, 2}, 0},
    };
    GridScene g;  // cells of 80, extra size 10 at scale 1: capsules 90 thick
    for (const Case& c : cases) {
        // Calling this directly skips the word check, so the cells need not spell anything. The
        // capsules pile up over the loop, which is why the newest is taken from the back.
        g.s.grid->HighlightWord(c.from, c.to, false);
        const Node& capsule = g.s.grid->highlights.back()->GetNode();
        const Vec2 a = Cell(*g.s.grid, c.from.row, c.from.col)->GetNode().rect.anchoredPosition;
        const Vec2 b = Cell(*g.s.grid, c.to.row, c.to.col)->GetNode().rect.anchoredPosition;
        const float length = (b - a).Length();
        EXPECT_NEAR(capsule.rect.rotation, c.rotation, 1e-3f);
        EXPECT_NEAR(capsule.rect.anchoredPosition.x, (a.x + b.x) / 2, 1e-3f);
        EXPECT_NEAR(capsule.rect.anchoredPosition.y, (a.y + b.y) / 2, 1e-3f);
        // Size and scale are multiplied because the visible length is what counts. From (1,1) to
        // (1,4) the centres are 3 x 80 = 240 apart, so the capsule is 330 long: half its
        // thickness, 45, reaches past each end centre. A single cell gives 90 by 90.
        EXPECT_NEAR(capsule.rect.sizeDelta.x * capsule.rect.localScale.x, length + 90, 1e-2f);  // on screen
        EXPECT_NEAR(capsule.rect.sizeDelta.y * capsule.rect.localScale.y, 90, 1e-3f);
    }
    // The capsule being dragged stays above the permanent ones.
    EXPECT_EQ(g.s.grid->gridOverlayContainer->ChildAt(g.s.grid->gridOverlayContainer->ChildCount() - 1),
              &g.s.grid->selectingHighlight->GetNode());
}

TEST(CharacterGrid, HighlightColoursFollowTheirType) {
    TarvoSetup setup;
    setup.highlightType = HighlightType::Range;
    GridScene g(setup);
    CharacterGrid& grid = *g.s.grid;
    // The range is given in 0 to 255 and the colour in 0 to 1. Equal bounds leave one possible
    // value per channel, which makes the random pick predictable: 255 becomes 1.
    grid.redMin = grid.redMax = grid.greenMin = grid.greenMax = grid.blueMin = grid.blueMax = 255;
    Image& capsule = *grid.selectingHighlight;
    grid.AssignHighlighColor(capsule);
    EXPECT_EQ(capsule.color, Color(1, 1, 1, 0.5f));

    grid.highlightType = HighlightType::Custom;
    // A list of one leaves nothing to chance. The alpha still comes out as 0.5, whatever the
    // listed colour carries.
    grid.customColors = {Color(1, 0, 0)};
    grid.AssignHighlighColor(capsule);
    EXPECT_EQ(capsule.color, Color(1, 0, 0, 0.5f));
    // An empty list has nothing to pick from, so the colour falls back to white and the mistake is
    // logged.
    grid.customColors.clear();
    grid.AssignHighlighColor(capsule);
    EXPECT_EQ(capsule.color, Color(1, 1, 1, 0.5f));
    EXPECT_TRUE(g.h.log.Contains(LogLevel::Error, "[CharacterGrid] Custom Colors is empty."));

    grid.highlightType = HighlightType::Random;
    grid.AssignHighlighColor(capsule);
    // The pick is random, so the channels can be checked for their bounds but not for a value.
    for (float channel : {capsule.color.r, capsule.color.g, capsule.color.b}) {
        EXPECT_GE(channel, 0);
        EXPECT_LE(channel, 1);
    }
}

TEST(CharacterGrid, DragsOnlyCountWhileTheBoardIsActiveAndClearHidesTheCells) {
    GridScene g;
    g.h.PointerDown(CellCentre(*g.s.grid, 0, 0));
    g.h.Step();
    g.h.PointerMove(CellCentre(*g.s.grid, 0, 2));
    g.h.Step();
    // The state changes between the move and the release. The line already covers "cat", so the
    // release itself must check the state before it submits the word.
    g.s.controller->SetActiveBoardState(BoardState::TimesUp);  // the time ran out mid-drag
    g.h.PointerUp(CellCentre(*g.s.grid, 0, 2));
    g.h.Step();
    EXPECT_TRUE(g.s.controller->FoundWords.empty());
    // The drag is dropped, yet its capsule must still be hidden or it would stay on the grid.
    EXPECT_FALSE(g.s.grid->selectingHighlight->GetNode().ActiveSelf());
    g.h.Drag(CellCentre(*g.s.grid, 0, 0), CellCentre(*g.s.grid, 0, 2));
    EXPECT_TRUE(g.s.controller->FoundWords.empty());

    // Drags no longer leave capsules in this state, so one is placed directly to give Clear
    // something to remove.
    g.s.grid->HighlightWord({0, 0}, {0, 2}, false);
    g.s.grid->Clear();
    g.h.Step();
    EXPECT_EQ(g.s.grid->gridContainer->ChildCount(), 0);
    EXPECT_TRUE(g.s.grid->characterItems.empty());
    EXPECT_TRUE(g.s.grid->highlights.empty());
    EXPECT_FLOAT_EQ(g.s.grid->gridContainer->Get<FadeGroup>()->alpha, 0);
}

}  // namespace
}  // namespace nadi
