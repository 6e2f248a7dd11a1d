// The real menu and level scenes played with the keyboard and gamepad alone,
// the way a child without a mouse plays: the arrows walk the focus, Enter
// presses, Escape (or the east button) goes back. Nothing here taps.
#include <gtest/gtest.h>

#include <cmath>

#include "app/SceneRegistry.h"
#include "kip/KipGameController.h"
#include "platform/fakes/Harness.h"
#include "platform/services/AssetResources.h"
#include "shell/LevelTable.h"
#include "tests/RealAssets.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace nadi;
using nadi::test::RealAssets;

namespace {

struct KeyboardPlayer {
    Harness h{RealAssets()};

    explicit KeyboardPlayer(const char* scene) {
        RegisterAllScenes(h.engine());
        EXPECT_TRUE(h->LoadSceneNow(scene));
        h.StepSeconds(1);
    }
    void Key(const char* name) { h.PressAndRelease(name); }
    Node* Focused() {
        FocusManager* focus = h.engine().CurrentFocus();
        return focus ? focus->SelectedUsable() : nullptr;
    }
    bool FocusedUnder(const char* path) {
        Node* screen = h->Find(path);
        Node* focused = Focused();
        return screen && focused && (focused == screen || focused->IsDescendantOf(screen));
    }
    // Arrow keys until the focus is on `target`, as a child would steer.
    bool WalkTo(Node* target) {
        for (int presses = 0; presses < 80; ++presses) {
            Node* at = Focused();
            if (at == target) return true;
            if (!at) {
                Key("Right");
                continue;
            }
            const Vec2 d = target->WorldCenter() - at->WorldCenter();
            if (std::fabs(d.x) > std::fabs(d.y)) Key(d.x > 0 ? "Right" : "Left");
            else Key(d.y > 0 ? "Up" : "Down");
        }
        return Focused() == target;
    }
    KipGameController* Game() {
        Node* n = h->Find("GameController");
        return n ? n->Get<KipGameController>() : nullptr;
    }
    // The copies of the target still to find, once the level takes answers.
    std::vector<Node*> CopiesLeft() {
        std::vector<Node*> out;
        Node* grid = h->Find("GridObject");
        const Node* icon = h->Find("ObjectIcon/Icon");
        if (!grid || !icon) return out;
        const std::string target = icon->Get<Image>()->PictureName();
        for (Node* cell : grid->Children())
            if (cell->Child("Icon")->Get<Image>()->PictureName() == target && cell->Get<Button>()->IsInteractable())
                out.push_back(cell);
        return out;
    }
    // The interstitial over a good end screen, closed as the child would
    // close the real panel.
    void CloseAds() {
        for (auto& ad : h.ads->interstitials)
            if (ad->shows > 0 && ad->onClosed) ad->onClosed();
        h.Step();
    }
    // Finds every copy of every target with the arrows and Enter until the
    // game ends; true when it ended in victory.
    bool PlayPerfectly() {
        for (int frames = 0; frames < 60 * 600; ++frames) {
            KipGameController* game = Game();
            if (!game || game->IsGameOver()) break;
            std::vector<Node*> copies = CopiesLeft();
            if (copies.empty()) {
                h.Step();
                continue;
            }
            if (!WalkTo(copies.front())) return false;
            Key("Enter");
        }
        h.StepSeconds(2);
        CloseAds();
        return h->Find("VictoryCanvas") != nullptr;
    }
};

}  // namespace

TEST(KeyboardPlay, EscapeOnTheEndScreenLeavesForTheMenuWithoutClosingTheApp) {
    for (const char* key : {"Escape", "PadEast"}) {
        SCOPED_TRACE(key);
        KeyboardPlayer p("Nadi_Game1");
        p.h.StepSeconds(15);  // the time runs out
        ASSERT_TRUE(p.h->Find("GameOverCanvas"));
        p.h.Press(key);
        p.h.StepFrames(3);  // held while the menu loads
        ASSERT_EQ(p.h->ActiveSceneName(), "Nadi_StartMenu");
        p.h.Release(key);
        p.h.StepFrames(3);
        EXPECT_FALSE(p.h->QuitRequested());
        p.Key(key);  // a fresh press in the menu is the menu's own: it asks before quitting
        EXPECT_TRUE(p.h->Find("QuitDialog"));
        EXPECT_FALSE(p.h->QuitRequested());
    }
}

TEST(KeyboardPlay, OnACoveringScreenTheArrowsStayOnItsButtons) {
    struct Case {
        const char* screen;
        bool pause;
    };
    for (const Case& c : {Case{"GameOverCanvas", false}, Case{"PauseCanvas", true}}) {
        SCOPED_TRACE(c.screen);
        KeyboardPlayer p("Nadi_Game1");
        if (c.pause) p.Key("Escape");
        else p.h.StepSeconds(15);
        ASSERT_TRUE(p.h->Find(c.screen));
        for (const char* arrow : {"Left", "Left", "Up", "Up", "Right", "Right", "Right", "Down", "Down", "Down", "Left"}) {
            p.Key(arrow);
            EXPECT_TRUE(p.FocusedUnder(c.screen)) << arrow;
        }
    }
}

TEST(KeyboardPlay, EndScreenButtonsChosenWithTheArrowsDoWhatTheySay) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case& c : {Case{"ButtonMenu", "Nadi_StartMenu"}, Case{"ButtonRestart", "Nadi_Game1"}}) {
        SCOPED_TRACE(c.button);
        KeyboardPlayer p("Nadi_Game1");
        p.h.StepSeconds(15);
        Node* button = p.h->Find(std::string("GameOverCanvas/Card/") + c.button);
        ASSERT_TRUE(button);
        ASSERT_TRUE(p.WalkTo(button));
        p.Key("Enter");
        p.h.StepSeconds(1);
        EXPECT_EQ(p.h->ActiveSceneName(), c.scene);
        EXPECT_EQ(p.h->TimeScale(), 1.0f);
        EXPECT_FALSE(p.h->QuitRequested());
    }
}

TEST(KeyboardPlay, ARestartFromThePauseScreenIsNotFrozen) {
    KeyboardPlayer p("Nadi_Game1");
    KipGameController* game = p.Game();
    ASSERT_TRUE(game);
    game->Pause(true);
    ASSERT_EQ(p.h->TimeScale(), 0.0f);
    game->Restart();  // as an end-screen key or button does
    p.h.Step();
    EXPECT_EQ(p.h->TimeScale(), 1.0f);
    p.h.StepSeconds(1);
    EXPECT_LT(p.Game()->TimeLeft(), p.Game()->time);  // the clock runs in the new game
}

TEST(KeyboardPlay, TheBackKeyLeavesTheGamesHubForTheMenuAndQuitsFromTheMenu) {
    for (const char* key : {"Escape", "PadEast"}) {
        SCOPED_TRACE(key);
        KeyboardPlayer p("KipMenu");
        p.Key(key);
        p.h.Step();
        EXPECT_EQ(p.h->ActiveSceneName(), "Nadi_StartMenu");
        EXPECT_FALSE(p.h->QuitRequested());
        p.Key(key);
        EXPECT_TRUE(p.h->Find("QuitDialog"));
        p.Key("Left");  // from 繼續玩 to 離開
        p.Key("Submit");
        EXPECT_TRUE(p.h->QuitRequested());
    }
}

// The whole path as a new player takes it: Enter on level 1, a whole game
// with the arrows and Enter, the end screen, back to the menu, where the
// next level is open.
TEST(KeyboardPlay, AWholeGameOfLevelOneOpensLevelTwo) {
    KeyboardPlayer p("Nadi_StartMenu");
    ASSERT_TRUE(p.WalkTo(p.h->Find("Levels/Button1")));
    p.Key("Enter");
    p.h.StepSeconds(1.5);
    ASSERT_EQ(p.h->ActiveSceneName(), "Nadi_Game1");
    p.h.StepSeconds(1);

    EXPECT_TRUE(p.PlayPerfectly());
    EXPECT_GE(p.h.settings->GetFloat("Nadi_Game1HighScore", 0), 1400.0f);
    EXPECT_EQ(p.h->Find("VictoryCanvas/Card/TextNextLevel")->Get<Text>()->text, "下一關已開啟");
    ASSERT_TRUE(p.WalkTo(p.h->Find("VictoryCanvas/Card/ButtonMenu")));
    p.Key("Enter");
    p.h.StepSeconds(1);
    ASSERT_EQ(p.h->ActiveSceneName(), "Nadi_StartMenu");
    EXPECT_FALSE(p.h->QuitRequested());
    EXPECT_TRUE(p.h->Find("Levels/Button2")->Get<Button>()->interactable);
}

TEST(EndCards, SayWhetherTheNextLevelIsOpen) {
    struct Case {
        const char* scene;
        const char* storedKey;
        float stored;
        const char* line;
    };
    const Case cases[] = {
        {"Nadi_Game1", nullptr, 0, "還差 1400 分開啟下一關"},
        {"Nadi_Game1", "Nadi_Game1HighScore", 950, "還差 450 分開啟下一關"},
        {"Nadi_Game1", "Nadi_Game1HighScore", 1450, "下一關已開啟"},
        {"Nadi_Game5", "Nadi_Game7HighScore", 1400, "下一關已開啟"},  // a later level opened it already
        {"Nadi_Game10", "Nadi_Game10HighScore", 1400, ""},           // the last level has no next
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + c.line);
        Harness h{RealAssets()};
        if (c.storedKey) h.settings->SetFloat(c.storedKey, c.stored);
        RegisterAllScenes(h.engine());
        ASSERT_TRUE(h->LoadSceneNow(c.scene));
        h.StepSeconds(16);  // the time runs out with no points
        Node* line = h->Find("GameOverCanvas/Card/TextNextLevel");
        ASSERT_TRUE(line);
        EXPECT_EQ(line->Get<Text>()->text, c.line);
    }
}

// Every find-the-picture level can be played through by keyboard to the
// score that opens the next one, which then opens in the menu. (Every level
// of every game, by taps, is the whole-game level-path test.)
TEST(KeyboardPlay, EveryFindThePictureLevelOpensTheNextOneWhenPlayedThrough) {
    AssetResources assets(NADI_TEST_ASSETS);
    for (const LevelEntry& entry : LevelTable::Read(assets)) {
        if (entry.game != "Kip" || entry.number == 1) continue;
        const int level = entry.number;
        const std::string scene = entry.scene;
        SCOPED_TRACE(scene);
        KeyboardPlayer p(scene.c_str());
        EXPECT_TRUE(p.PlayPerfectly());
        EXPECT_GE(p.h.settings->GetFloat(scene + "HighScore", 0), 1400.0f);
        if (level == 10) continue;  // the last level opens nothing
        p.Key("Escape");
        p.h.StepSeconds(0.5);
        ASSERT_EQ(p.h->ActiveSceneName(), "Nadi_StartMenu");
        EXPECT_TRUE(p.h->Find("Levels/Button" + std::to_string(level + 1))->Get<Button>()->interactable);
    }
}
