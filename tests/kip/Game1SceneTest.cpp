// The real level-1 scene with the real pictures, played the way a new player
// (or the control mode) would: read the target, tap its copies, tap a wrong
// one, and let the time run out.
#include <gtest/gtest.h>

#include "app/SceneRegistry.h"
#include "kip/KipGameController.h"
#include "platform/fakes/Harness.h"
#include "platform/services/AssetResources.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/LevelTable.h"
#include "tests/RealAssets.h"

using namespace nadi;
using nadi::test::RealAssets;

namespace {

// Plays the real first level on a harness that is stepped by hand, and checks what the player
// sees, hears and has stored. Building a Game1 registers the scenes, loads the level and steps one
// second, so a test starts with the grid in place. The helpers look nodes up afresh at each call,
// because a finished level replaces the cells and a restart replaces the scene. The last two tests
// load their scenes in harnesses of their own, one per level or volume.
struct Game1 {
    Harness h{RealAssets()};
    explicit Game1(bool smallestCells = false) {
        RegisterAllScenes(h.engine());
        EXPECT_TRUE(h->LoadSceneNow("Nadi_Game1"));
        // Set after the load, which creates the controller, and before the first step, so that the
        // first grid is laid out at this size.
        if (smallestCells) Controller().imageSize = Controller().minimumImageSize;
        h.StepSeconds(1);
    }
    KipGameController& Controller() { return *h->Find("GameController")->Get<KipGameController>(); }
    std::string Text(std::string_view path) {
        Node* n = h.Resolve(path);
        // A missing node or text gives a value that matches no expected label, so the check fails
        // readably instead of reading through null.
        return n && n->Get<nadi::Text>() ? n->Get<nadi::Text>()->text : "<missing>";
    }
    std::string TargetName() { return h->Find("ObjectIcon/Icon")->Get<Image>()->PictureName(); }
    std::vector<Node*> Cells() { return h->Find("GridObject")->Children(); }
    // With true this returns the copies of the target, with false the other cells.
    std::vector<Node*> CellsShowing(bool target) {
        std::vector<Node*> out;
        for (Node* cell : Cells())
            if ((cell->Child("Icon")->Get<Image>()->PictureName() == TargetName()) == target)
                out.push_back(cell);
        return out;
    }
};

}  // namespace

TEST(Game1Scene, LoadsEveryPictureOfItsCategoryWithItsName) {
    Game1 game;
    const auto& pictures = *game.Controller().imagesList;
    EXPECT_EQ(pictures.size(), 28u);
    for (const Picture& p : pictures) {
        ASSERT_TRUE(p);
        EXPECT_FALSE(p->name.empty());
        EXPECT_NE(p->filePath.find("Images/" + p->name), std::string::npos);
    }
    EXPECT_FALSE(game.h.log.Contains(LogLevel::Warning, "missing"));
    EXPECT_FALSE(game.h.log.Contains(LogLevel::Error, ""));
    // The voice is started and the banner asked for, also when the level is opened directly.
    EXPECT_EQ(game.h.speech->calls.front(), "init zh-TW");
    EXPECT_EQ(game.h.ads->banners.size(), 1u);
}

TEST(Game1Scene, PlaysLikeANewPlayerTriesIt) {
    Game1 game;
    KipGameController& c = game.Controller();
    const std::string name = game.TargetName();
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(game.Text("ObjectIcon/Text"), name + " ×" + std::to_string(c.numberOfHiddenObjects));
    EXPECT_EQ(game.h.speech->Queued().back(), name);
    // The round of the menu's level (第 1 題 through the catalogue), not a second level number.
    EXPECT_EQ(game.Text("LevelText"), "第 1");
    EXPECT_EQ(game.Text("ScoreText"), "0");

    // A wrong cell changes nothing but plays its animation.
    Node* wrong = game.CellsShowing(false).front();
    const std::string label = game.Text("ObjectIcon/Text");
    ASSERT_TRUE(game.h.Tap(wrong));
    EXPECT_TRUE(wrong->Get<Animation>()->IsPlaying("ImageWrong"));
    EXPECT_EQ(game.Text("ObjectIcon/Text"), label);
    EXPECT_EQ(c.Score(), 0);
    EXPECT_EQ(game.h.audio->CountOf("wrong"), 1);

    // Every copy of the target: 100 points and the next, smaller grid.
    const size_t firstCells = game.Cells().size();
    // Kept as a value, because the level-up changes imageSize itself.
    const float firstSize = c.imageSize;
    for (Node* cell : game.CellsShowing(true)) ASSERT_TRUE(game.h.Tap(cell));
    game.h.StepSeconds(2.5);
    EXPECT_EQ(game.Text("ScoreText"), "100");
    EXPECT_EQ(game.Text("LevelText"), "第 2");
    EXPECT_LT(c.imageSize, firstSize);
    EXPECT_EQ(c.imageSize, firstSize + c.imageSizeChange);
    // Not strictly more: only whole columns and rows count, so a small step may add none. In 300 x
    // 400, cells of 100 and of 95 both give 3 by 4.
    EXPECT_GE(game.Cells().size(), firstCells);
    EXPECT_EQ(game.Cells().front()->Size().x, c.imageSize);

    // The time runs out.
    game.h.StepSeconds(30);
    EXPECT_TRUE(game.h->Find("GameOverCanvas"));
    EXPECT_EQ(game.Text("GameOverCanvas/Card/TextTitle"), "遊戲結束");
    EXPECT_EQ(game.Text("GameOverCanvas/Card/ScoreTexts/TextScore"), "分數 100");
    EXPECT_EQ(game.Text("GameOverCanvas/Card/ScoreTexts/TextHighScore"), "最高得分 100");
    EXPECT_EQ(game.h.settings->Find("Nadi_Game1HighScore"), 100.0f);

    // "再玩一次" starts over.
    ASSERT_TRUE(game.h.Tap("GameOverCanvas/Card/ButtonRestart"));
    game.h.Step();
    EXPECT_EQ(game.h->ActiveSceneName(), "Nadi_Game1");
    // Looked up again, because c belongs to the scene that the restart replaced. The scene name is
    // the same before and after, so the zero score is what shows a new game.
    EXPECT_EQ(game.Controller().Score(), 0);
}

TEST(Game1Scene, PauseScreenResumesRestartsAndLeaves) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case& k : {Case{"ButtonResume", "Nadi_Game1"}, Case{"ButtonRestart", "Nadi_Game1"},
                          Case{"ButtonMenu", "Nadi_StartMenu"}}) {
        SCOPED_TRACE(k.button);
        Game1 game;
        // The handle turns false once its node is destroyed, which a plain pointer could not tell.
        Handle<Node> oldScene(game.h->Find("GameController"));
        KipGameController& c = game.Controller();
        ASSERT_TRUE(game.h.Tap("PauseButton"));
        EXPECT_TRUE(c.IsPaused());
        EXPECT_FALSE(oldScene->ActiveSelf());  // the play area is hidden behind the pause screen
        EXPECT_EQ(game.h->TimeScale(), 0.0f);
        ASSERT_TRUE(game.h.Tap(std::string("PauseCanvas/Card/") + k.button));
        game.h.StepSeconds(1);
        EXPECT_EQ(game.h->ActiveSceneName(), k.scene);
        EXPECT_EQ(game.h->TimeScale(), 1.0f);  // a new scene never starts frozen
        // Resume and restart both end in Nadi_Game1, so only the survival of the old node tells
        // them apart.
        EXPECT_EQ(bool(oldScene), std::string(k.button) == "ButtonResume");
    }
}

TEST(Game1Scene, SmallestCellsStayTappableOnAPhoneSizedWindow) {
    Game1 game(true);
    KipGameController& c = game.Controller();
    // 640 x 360 shows the 1280 x 720 scene at half size.
    const float phoneScale = 0.5f;
    // At half size, 32 pixels on the window need a cell of at least 64 scene units.
    EXPECT_GE(c.imageSize * phoneScale, 32);
    Node* gridNode = game.h->Find("GridObject");
    // Only the corner is converted; width and height are used as they are, which holds while the
    // grid is not scaled.
    const Vec2 corner = gridNode->LocalToWorld(gridNode->LocalRect().Min());
    const Rect grid{corner.x, corner.y, gridNode->Size().x, gridNode->Size().y};
    for (Node* cell : game.Cells()) {
        const Vec2 centre = cell->WorldCenter();
        // y grows upwards, so this is the cell's lower edge: a cell of 64 needs its centre at 122
        // or higher.
        EXPECT_GE(centre.y - c.imageSize * 0.5f, 90);  // clear of the banner
        EXPECT_TRUE(grid.Contains(centre));
    }
    for (Node* cell : game.CellsShowing(true)) ASSERT_TRUE(game.h.Tap(cell));
    game.h.StepSeconds(2);
    EXPECT_EQ(c.Score(), 100);
}

TEST(KipLevelScenes, EveryFindThePictureLevelOpensAPlayableGridOfItsCategory) {
    AssetResources assets(NADI_TEST_ASSETS);
    for (const LevelEntry& level : LevelTable::Read(assets)) {
        if (level.game != "Kip") continue;
        Harness h{RealAssets()};
        RegisterAllScenes(h.engine());
        const std::string scene = level.scene;
        // A failed assert ends the whole test, not just this level, so the message names the
        // scene.
        ASSERT_TRUE(h->LoadSceneNow(scene)) << scene;
        h.StepSeconds(1);
        const Node* icon = h->Find("ObjectIcon/Icon");
        ASSERT_NE(icon, nullptr) << scene;
        EXPECT_FALSE(icon->Get<Image>()->PictureName().empty()) << scene;
        EXPECT_GT(h->Find("GridObject")->ChildCount(), 1) << scene;
        EXPECT_FALSE(h.log.Contains(LogLevel::Error, "")) << scene;
    }
}

TEST(KipLevelScenes, TheTargetIsSpokenOnlyWhileTheSoundIsOn) {
    for (const float volume : {1.0f, 0.0f}) {
        Harness h{RealAssets()};
        // Stored before the load, because the first target is announced during the second stepped
        // below.
        h.settings->SetFloat("SoundVolume", volume);
        RegisterAllScenes(h.engine());
        ASSERT_TRUE(h->LoadSceneNow("Nadi_Game1"));
        h.StepSeconds(1);
        const std::string target = h->Find("ObjectIcon/Icon")->Get<Image>()->PictureName();
        const auto queued = h.speech->Queued();
        // At full volume the name is queued exactly once, not repeated while the second runs.
        if (volume == 1.0f)
            EXPECT_EQ(queued, std::vector<std::string>{target});
        else
            EXPECT_TRUE(queued.empty());
    }
}
