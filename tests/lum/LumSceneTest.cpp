// The real "Nadi_Lum" scene with the real pictures, played from outside
// through the control mode, the way a new player would.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "app/SceneRegistry.h"
#include "app/program/ControlMode.h"
#include "app/scenes/LumScenes.h"
#include "lum/LumGameController.h"
#include "platform/fakes/Harness.h"
#include "tests/RealAssets.h"
#include "platform/ui/Image.h"

using namespace nadi;
using nadi::test::RealAssets;

namespace {

// Sends text commands to the real scene and checks the replies against the node tree. The
// fixture's constructor registers the scenes, loads one by name and steps a frame, so a test
// starts with a running scene. Run passes one line to the control mode and returns what it wrote,
// while the helpers read the grid afresh on each call. The second test does without the fixture
// and builds a level from a hand-made entry.
struct LumScene {
    LumScene() {
        RegisterAllScenes(h.engine());
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return from the function, which
        // a constructor does not allow.
        EXPECT_TRUE(h->LoadSceneNow("Nadi_Lum"));
        h.Step();
    }
    std::string Run(const std::string& line) {
        std::ostringstream out;
        control.Execute(line, out);
        return out.str();
    }
    LumGameController& Controller() { return *h->Find("GameController")->Get<LumGameController>(); }
    std::vector<Node*> Cells() { return h->Find("GridObject")->Children(); }
    // Cells by the picture they show.
    std::map<std::string, std::vector<Node*>> ByPicture() {
        std::map<std::string, std::vector<Node*>> out;
        for (Node* cell : Cells()) out[cell->Get<Image>()->PictureName()].push_back(cell);
        return out;
    }
    Node* Intruder() {
        // Two pictures over nine cells, eight and one, give the group of one. The node outlives
        // the temporary map, which holds pointers only.
        for (auto& [picture, cells] : ByPicture())
            if (cells.size() == 1) return cells.front();
        return nullptr;
    }

    // Declared before the control mode, which is built from the harness and its log.
    Harness h{RealAssets()};
    ControlMode control{h, h.log};
};

}  // namespace

TEST(LumScene, PlaysThroughTheControlModeFromFirstGridToGameOver) {
    LumScene game;
    EXPECT_EQ(game.Run("step 1"), "ok\n");
    EXPECT_FALSE(game.h.log.Contains(LogLevel::Error, ""));
    EXPECT_EQ(game.Controller().imageGroups.size(), 20u);

    // One picture and exactly one other.
    auto pictures = game.ByPicture();
    ASSERT_EQ(pictures.size(), 2u);
    Node* intruder = game.Intruder();
    ASSERT_NE(intruder, nullptr);
    const size_t firstCells = game.Cells().size();
    const float firstSide = intruder->Size().x;

    // A wrong cell only plays its animation.
    Node* wrong = game.Cells()[intruder->SiblingIndex() == 0 ? 1 : 0];
    EXPECT_EQ(game.Run("tap " + ControlMode::PathOf(*wrong)), "ok\n");
    EXPECT_EQ(game.Run("dump ScoreBox/ScoreText"), "ScoreBox/ScoreText active=1 visible=1 components=Text text=\"0\" "
                                          "colour=0.1764706,0.2,0.2901961,1 rect=1020,622,132,76\nok\n");
    EXPECT_EQ(game.Cells().size(), firstCells);

    // The intruder scores 100 and the next grid has smaller cells. The
    // cells that no longer take taps keep their colours.
    EXPECT_EQ(game.Run("tap " + ControlMode::PathOf(*intruder)), "ok\n");
    EXPECT_EQ(game.Run("step 0.1"), "ok\n");
    // Looked at a tenth of a second after the tap, while the old grid's cell can still be read.
    EXPECT_EQ(wrong->Get<Image>()->stateTint, Color::White());
    EXPECT_EQ(game.Run("step 2"), "ok\n");
    EXPECT_NE(game.Run("dump ScoreBox/ScoreText").find("text=\"100\""), std::string::npos);
    ASSERT_EQ(game.ByPicture().size(), 2u);
    EXPECT_LT(game.Cells().front()->Size().x, firstSide);
    EXPECT_GE(game.Cells().size(), firstCells);

    // Time up: the notice, then the end screen and the stored score.
    for (int i = 0; i < 40 && !game.Controller().IsGameOver(); ++i) EXPECT_EQ(game.Run("step 0.5"), "ok\n");
    EXPECT_NE(game.Run("dump LevelText").find("active=1 visible=1 components=Text,Animation text=\"時間到, 請稍等\""),
              std::string::npos);
    // The end screen must still be away while the notice shows; it is expected only after the next
    // 2.1 seconds.
    EXPECT_EQ(game.Run("dump GameOverCanvas").find("GameOverCanvas active=1"), std::string::npos);
    EXPECT_EQ(game.Run("step 2.1"), "ok\n");
    EXPECT_NE(game.Run("dump GameOverCanvas").find("GameOverCanvas active=1"), std::string::npos);
    // One right tap makes 100, and the wrong tap took nothing off.
    EXPECT_EQ(game.Run("pref Nadi_LumHighScore"), "100\nok\n");
}

TEST(LumScene, LevelPlaysItsCategorysGroupsOrTheDefaultSet) {
    struct Case {
        const char* category;
        size_t groups;
        bool warned;
    };
    for (const Case& k : {Case{"運動", 16, false}, Case{"食物", 17, false}, Case{"水果", 20, true}}) {
        SCOPED_TRACE(k.category);
        // A new harness for each case, so a warning logged by one category cannot count for the
        // next.
        Harness h{RealAssets()};
        const LevelEntry level{2, "Nadi_Game2", k.category, "Lum"};
        h->LoadFixture("Nadi_Game2", [&](Node& root) { BuildLumLevel(root, level); });
        h.Step();
        EXPECT_EQ(h->Find("GameController")->Get<LumGameController>()->imageGroups.size(), k.groups);
        EXPECT_EQ(h.log.Contains(LogLevel::Warning, "it plays the default set"), k.warned);
        EXPECT_FALSE(h.log.Contains(LogLevel::Error, ""));
    }
}
