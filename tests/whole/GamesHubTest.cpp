// The games hub: every game one tap away whatever the level progress, the
// portrait game's best score beside its button, and each level button of the
// menu marked with the game it plays.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/SceneRegistry.h"
#include "platform/fakes/Harness.h"
#include "tests/RealAssets.h"
#include "platform/services/AssetResources.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/LevelTable.h"

using namespace nadi;
using nadi::test::RealAssets;

TEST(GamesHub, EveryButtonOpensItsGameWithNoLevelOpen) {
    const std::map<std::string, std::string> opens{
        {"ButtonKip", "Nadi_Kip"},         {"ButtonLum", "Nadi_Lum"},           {"ButtonDov", "Nadi_DovPictures"},
        {"ButtonVek", "VekStartMenu"},     {"ButtonQuiz", "Nadi_Quiz"},         {"ButtonWheel", "Nadi_QuizWheel"},
        {"ButtonPuzzle", "Nadi_Puzzle"},   {"ButtonVertical", "Nadi_GameVertical"},
    };
    for (const auto& [button, scene] : opens) {
        SCOPED_TRACE(button);
        Harness h(RealAssets());
        RegisterAllScenes(h.engine());
        ASSERT_TRUE(h->LoadSceneNow("Nadi_StartMenu"));
        h.Step();
        ASSERT_TRUE(h.Tap("ButtonExtra"));
        h.StepSeconds(0.6);
        ASSERT_EQ(h->ActiveSceneName(), "KipMenu");
        ASSERT_TRUE(h.Tap("Games/" + button));
        h.StepSeconds(0.6);
        EXPECT_EQ(h->ActiveSceneName(), scene);
        EXPECT_FALSE(h.log.Contains(LogLevel::Error, ""));
    }
}

TEST(GamesHub, ShowsThePortraitGamesBestScore) {
    Harness h(RealAssets());
    h.settings->SetFloat("Nadi_GameVerticalHighScore", 1700);
    RegisterAllScenes(h.engine());
    ASSERT_TRUE(h->LoadSceneNow("KipMenu"));
    h.Step();
    EXPECT_EQ(h->Find("HighScore")->Get<Text>()->text, "1700");
    // Beside the game's picture, not over it, and on its button.
    auto box = [](const Node& n) {
        const Vec2 c = n.WorldCenter(), size = n.Size();
        return Rect{c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
    };
    const Rect badge = box(*h->Find("ButtonVertical/Best")), picture = box(*h->Find("ButtonVertical/Icon")),
               button = box(*h->Find("ButtonVertical"));
    EXPECT_FALSE(badge.x < picture.Max().x && picture.x < badge.Max().x && badge.y < picture.Max().y &&
                 picture.y < badge.Max().y);
    EXPECT_TRUE(badge.x >= button.x && badge.y >= button.y && badge.Max().x <= button.Max().x &&
                badge.Max().y <= button.Max().y);
}

TEST(GamesHub, EachLevelButtonShowsTheGameItPlays) {
    Harness h(RealAssets());
    RegisterAllScenes(h.engine());
    ASSERT_TRUE(h->LoadSceneNow("Nadi_StartMenu"));
    h.Step();
    const std::map<std::string, std::string> icons{
        {"Kip", "眼鏡"}, {"Lum", "狐狸"}, {"Dov", "蘋果"}, {"Vek", "大象"}};
    AssetResources assets(NADI_TEST_ASSETS);
    for (const LevelEntry& level : LevelTable::Read(assets)) {
        Node* icon = h->Find("Levels/Button" + std::to_string(level.number) + "/GameIcon");
        ASSERT_TRUE(icon) << level.scene;
        EXPECT_EQ(icon->Get<Image>()->PictureName(), icons.at(level.game)) << level.scene;
    }
}

// The hub's button of a level game wears the picture that marks its levels.
TEST(GamesHub, ALevelGamesButtonShowsThePictureOfItsLevels) {
    Harness h(RealAssets());
    RegisterAllScenes(h.engine());
    ASSERT_TRUE(h->LoadSceneNow("KipMenu"));
    h.Step();
    const std::map<std::string, std::string> buttons{
        {"ButtonKip", "眼鏡"}, {"ButtonLum", "狐狸"}, {"ButtonDov", "蘋果"}, {"ButtonVek", "大象"}};
    for (const auto& [button, picture] : buttons) {
        Node* icon = h->Find("Games/" + button + "/Icon");
        ASSERT_TRUE(icon) << button;
        EXPECT_EQ(icon->Get<Image>()->PictureName(), picture) << button;
    }
}

// A game opened from the hub leaves for the hub, from its pause screen and
// from its end card (the reveal game for its own menu, which the hub opens).
TEST(GamesHub, ItsGamesLeadBackToItFromThePauseScreenAndTheEndCard) {
    for (const char* scene : {"Nadi_Kip", "Nadi_Lum", "Nadi_DovPictures", "Nadi_GameVertical", "Nadi_Vek"}) {
        for (const char* way : {"PauseCanvas/Card/ButtonMenu", "GameOverCanvas/Card/ButtonMenu"}) {
            SCOPED_TRACE(std::string(scene) + " " + way);
            Harness h(RealAssets());
            h.ads->fillInterstitials = false;
            RegisterAllScenes(h.engine());
            ASSERT_TRUE(h->LoadSceneNow(scene));
            h.Step();
            if (Node* start = h->Find("StartCanvas/Card/ButtonStart")) {
                ASSERT_TRUE(h.Tap(start));
            }
            h.StepSeconds(1);
            if (std::string(way).rfind("Pause", 0) == 0) ASSERT_TRUE(h.Tap("PauseButton"));
            else h.StepSeconds(80);  // the time runs out
            h.Step();
            ASSERT_TRUE(h.Tap(way));
            h.StepSeconds(0.6);
            EXPECT_EQ(h->ActiveSceneName(), std::string(scene) == "Nadi_Vek" ? "VekStartMenu" : "KipMenu");
        }
    }
}

// Back in the level menu after a level, the focus is on that level, and
// after the hub on the hub's button.
TEST(GamesHub, BackInTheMenuTheFocusIsWhereThePlayerCameFrom) {
    struct Case {
        const char* from;
        const char* focused;
    };
    for (const Case& c : {Case{"Nadi_Game3", "Button3"}, Case{"Nadi_Game1", "Button1"}, Case{"KipMenu", "ButtonExtra"}}) {
        SCOPED_TRACE(c.from);
        Harness h(RealAssets());
        h.settings->SetFloat("Nadi_Game2HighScore", 1400);
        RegisterAllScenes(h.engine());
        ASSERT_TRUE(h->LoadSceneNow(c.from));
        h.StepSeconds(0.5);
        ASSERT_TRUE(h->LoadSceneNow("Nadi_StartMenu"));
        h.Step();
        EXPECT_EQ(h->CurrentFocus()->Selected(), h->Find(c.focused));
        h.PressAndRelease("Submit");  // Enter goes straight back in
        h.StepSeconds(0.6);
        EXPECT_EQ(h->ActiveSceneName(), c.from);
    }
}
