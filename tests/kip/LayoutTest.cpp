// What the level scenes draw stays inside the panel it belongs to: turned
// pictures inside their cells, the time bonus inside the grid panel, the
// victory card's stars inside the card and the card clear of the top bar.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <algorithm>

#include "app/SceneRegistry.h"
#include "kip/KipGameController.h"
#include "platform/fakes/Harness.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/Image.h"
#include "tests/RealAssets.h"

using namespace nadi;
using nadi::test::RealAssets;

namespace {

// The outline of a node as drawn, turned and scaled: the box round its corners.
Rect DrawnBox(const Node& node) {
    const Rect local = node.LocalRect();
    const Affine2 m = node.WorldMatrix();
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec2 c : {local.Min(), local.Max(), Vec2{local.x, local.Max().y}, Vec2{local.Max().x, local.y}}) {
        const Vec2 w = m.Apply(c);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack && inner.Max().x <= outer.Max().x + kSlack &&
           inner.Max().y <= outer.Max().y + kSlack;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.Max().x && b.x < a.Max().x && a.y < b.Max().y && b.y < a.Max().y;
}

struct Level1 {
    Harness h{RealAssets()};
    explicit Level1(float cellSize = 0) {
        RegisterAllScenes(h.engine());
        EXPECT_TRUE(h->LoadSceneNow("Nadi_Game1"));
        if (cellSize > 0) Controller().imageSize = cellSize;
        h.StepSeconds(1);
    }
    KipGameController& Controller() { return *h->Find("GameController")->Get<KipGameController>(); }
};

}  // namespace

TEST(KipLayout, TurnedPicturesStayInsideTheirCellsAtTheLargestSizes) {
    for (float cellSize : {110.0f, 105.0f, 100.0f}) {
        SCOPED_TRACE(cellSize);
        Level1 level(cellSize);
        const auto cells = level.h->Find("GridObject")->Children();
        ASSERT_GT(cells.size(), 1u);
        for (Node* cell : cells) {
            Node* icon = cell->Child("Icon");
            EXPECT_TRUE(Inside(DrawnBox(*icon), DrawnBox(*cell))) << "as dealt, turned " << icon->rect.rotation;
            icon->EditRect().rotation = 45;  // the turn that reaches furthest
            EXPECT_TRUE(Inside(DrawnBox(*icon), DrawnBox(*cell))) << "at 45 degrees";
        }
    }
}

// The bonus rises at the foot of the target card (upright: in the band's free
// corner), never over a cell of the grid, all the way through its rise.
TEST(KipLayout, TheTimeBonusRisesOffTheCellsInsideTheTargetCard) {
    for (const char* scene : {"Nadi_Game1", "Nadi_GameVertical"}) {
        SCOPED_TRACE(scene);
        Harness h{RealAssets()};
        RegisterAllScenes(h.engine());
        ASSERT_TRUE(h->LoadSceneNow(scene));
        h.StepSeconds(1);
        ASSERT_EQ(h->Find("TimeBonusText"), nullptr);  // hidden until a level is done
        const Rect card = DrawnBox(*h->Find("TargetCard"));
        std::vector<Rect> cells;
        for (Node* cell : h->Find("GridObject")->Children()) cells.push_back(DrawnBox(*cell));
        const std::string target = h->Find("ObjectIcon/Icon")->Get<Image>()->PictureName();
        for (Node* cell : h->Find("GridObject")->Children())
            if (cell->Child("Icon")->Get<Image>()->PictureName() == target) {
                ASSERT_TRUE(h.Tap(cell));
            }
        int framesShown = 0;
        for (int frame = 0; frame < 150; ++frame) {
            h.Step();
            Node* shown = h->Find("TimeBonusText");
            if (!shown) continue;
            ++framesShown;
            const Rect box = DrawnBox(*shown);
            EXPECT_TRUE(Inside(box, card)) << "frame " << frame;
            for (const Rect& cell : cells) EXPECT_FALSE(Overlap(box, cell)) << "frame " << frame;
        }
        EXPECT_GT(framesShown, 30);
    }
}

// One marker of the keys, level after level: the platform's ring round the
// focused cell, and no cursor of the game's own inside it.
TEST(KipLayout, TheRingAloneMarksTheFocusedCell) {
    Level1 level;
    level.h.PressAndRelease("Right");
    EXPECT_EQ(level.h->Find("Cursor"), nullptr);
    FocusRing& ring = FocusRing::Ensure(level.h.engine());
    ASSERT_NE(ring.Target(), nullptr);
    EXPECT_EQ(ring.Target(), level.h->CurrentFocus()->Selected());
    const std::string target = level.h->Find("ObjectIcon/Icon")->Get<Image>()->PictureName();
    for (Node* cell : level.h->Find("GridObject")->Children())
        if (cell->Child("Icon")->Get<Image>()->PictureName() == target) {
            ASSERT_TRUE(level.h.Tap(cell));
        }
    level.h.StepSeconds(2.5);  // the next level, with smaller cells
    ASSERT_EQ(level.Controller().currentLevel, 1);
    level.h.PressAndRelease("Right");
    level.h.Step();
    EXPECT_EQ(ring.Target(), level.h->CurrentFocus()->Selected());
    EXPECT_EQ(level.h->Find("Cursor"), nullptr);
}

TEST(KipLayout, TheVictoryCardHoldsItsStarsAndClearsTheTopBar) {
    Level1 level;
    level.Controller().ChangeScore(1400);  // a pass: the victory card, with its stars
    level.Controller().StartRoutine(level.Controller().Victory(0));
    level.h.Step();
    Node* card = level.h->Find("VictoryCanvas/Card");
    ASSERT_TRUE(card);
    const Rect cardBox = DrawnBox(*card);
    for (const char* topBar : {"LevelText", "TimerIcon", "ScoreBox", "PauseButton"})
        EXPECT_FALSE(Overlap(cardBox, DrawnBox(*level.h->Find(topBar)))) << topBar;
    // All through the stars' twinkle.
    for (int frame = 0; frame < 100; ++frame) {
        for (Node* star : card->Children())
            if (star->name == "Star") {
                EXPECT_TRUE(Inside(DrawnBox(*star), cardBox)) << "frame " << frame;
            }
        level.h.Step();
    }
}
