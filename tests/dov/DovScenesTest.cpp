// The two real pair-matching scenes with the real content, played the way a
// new player would: by finger, and by keyboard through the focus manager.
#include <gtest/gtest.h>

#include <cmath>

#include "app/SceneRegistry.h"
#include "app/scenes/DovScenes.h"
#include "dov/DovGameController.h"
#include "platform/core/Numbers.h"
#include "platform/fakes/Harness.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/LevelTable.h"
#include "tests/RealAssets.h"

using namespace nadi;
using nadi::test::RealAssets;

namespace {

std::string TextOf(Node* n, std::string_view child = {}) {
    Node* t = n && !child.empty() ? n->Child(child) : n;
    return t && t->Get<Text>() ? t->Get<Text>()->text : "<missing>";
}

struct DovScene {
    Harness h{RealAssets()};
    explicit DovScene(const char* scene) {
        RegisterAllScenes(h.engine());
        EXPECT_TRUE(h->LoadSceneNow(scene));
        h.Step();
    }
    DovGameController& Controller() { return *h->Find("GameController")->Get<DovGameController>(); }
    std::vector<Node*> Buttons(const char* group) {
        std::vector<Node*> out;
        for (Node* b : h->Find(group)->Children())
            if (b->ActiveSelf()) out.push_back(b);
        return out;
    }
    // The key a button is matched by: its picture's name or its word's key.
    std::string Key(Node* b) {
        if (Controller().PairsType() == "ImageText")
            return b->Child("Image")->ActiveSelf() ? b->Child("Image")->Get<Image>()->PictureName()
                                                   : TextOf(b, "Text");
        return TextOf(b, "Text2");
    }
    Node* PartnerOf(Node* first) {
        for (Node* b : Buttons("SecondGroup"))
            if (b->Get<Button>()->interactable && Key(b) == Key(first)) return b;
        return nullptr;
    }
    Node* NotPartnerOf(Node* first) {
        for (Node* b : Buttons("SecondGroup"))
            if (Key(b) != Key(first)) return b;
        return nullptr;
    }
    void ClearBoard() {
        for (Node* first : Buttons("FirstGroup")) {
            if (!first->Get<Button>()->interactable) continue;
            ASSERT_TRUE(h.Tap(first));
            ASSERT_TRUE(h.Tap(PartnerOf(first)));
        }
    }
};

class DovScenes : public ::testing::TestWithParam<const char*> {};

}  // namespace

INSTANTIATE_TEST_SUITE_P(BothModes, DovScenes, ::testing::Values("Nadi_DovPictures", "Nadi_DovWords"));

TEST_P(DovScenes, PlaysLikeANewPlayerTriesIt) {
    DovScene game(GetParam());
    DovGameController& c = game.Controller();
    EXPECT_FALSE(game.h.log.Contains(LogLevel::Warning, ""));
    EXPECT_EQ(c.PairsType(), std::string(GetParam()) == "Nadi_DovPictures" ? "ImageText" : "TextText");
    EXPECT_EQ(TextOf(game.h->Find("LevelText")), "關卡 1");
    ASSERT_EQ(game.Buttons("FirstGroup").size(), 4u);
    ASSERT_EQ(game.Buttons("SecondGroup").size(), 4u);
    EXPECT_EQ(game.h.speech->calls.front(), "init zh-TW");

    // A wrong partner matches nothing.
    Node* first = game.Buttons("FirstGroup")[0];
    ASSERT_TRUE(game.h.Tap(first));
    ASSERT_TRUE(game.h.Tap(game.NotPartnerOf(first)));
    EXPECT_EQ(c.Score(), 0);
    EXPECT_EQ(c.PairsLeft(), 4);

    // Its partner matches, and the word is spoken.
    ASSERT_TRUE(game.h.Tap(first));
    ASSERT_TRUE(game.h.Tap(game.PartnerOf(first)));
    EXPECT_EQ(c.Score(), c.bonusPerLevel);
    EXPECT_EQ(c.PairsLeft(), 3);
    EXPECT_FALSE(game.h.speech->Queued().empty());
    game.h.StepSeconds(1);
    EXPECT_EQ(TextOf(game.h->Find("ScoreText")), ShortestDecimal(c.bonusPerLevel));

    // The rest of the board, then the next one with more pairs.
    game.ClearBoard();
    game.h.StepSeconds(0.6);
    EXPECT_EQ(TextOf(game.h->Find("LevelText")), "關卡 2");
    EXPECT_EQ(game.Buttons("FirstGroup").size(), 6u);

    // The time runs out.
    game.h.StepSeconds(c.TimeLeft() + 1);
    ASSERT_TRUE(game.h->Find("GameOverCanvas"));
    EXPECT_EQ(TextOf(game.h->Find("GameOverCanvas/Card/TextTitle")), "遊戲結束");
    const float score = 4 * c.bonusPerLevel;
    EXPECT_EQ(TextOf(game.h->Find("GameOverCanvas/Card/ScoreTexts/TextScore")),
              "分數 " + ShortestDecimal(score));
    EXPECT_EQ(game.h.settings->Find(std::string(GetParam()) + "HighScore"), score);
}

// 640 x 360 shows the 1280 x 720 scene at half size: every button of the
// fullest board stays a finger's width, inside its own panel, clear of the
// banner strip.
TEST_P(DovScenes, TheFullestBoardFitsAndStaysTappableOnAPhone) {
    DovScene game(GetParam());
    DovGameController& c = game.Controller();
    c.GetCountdown().SetTimeLeft(1000);
    while (c.pairsCount < c.pairsMaximum) {
        game.ClearBoard();
        game.h.StepSeconds(0.6);
    }
    for (const char* group : {"FirstGroup", "SecondGroup"}) {
        SCOPED_TRACE(group);
        Node* panel = game.h->Find(std::string(group) + "Panel");
        // The word set ends with a short board; the categories fill all eight.
        const size_t n = game.Buttons(group).size();
        EXPECT_TRUE(n == size_t(c.pairsMaximum) || (c.PairsType() == "TextText" && n > 0)) << n;
        for (Node* b : game.Buttons(group)) {
            EXPECT_GE(b->Size().x * 0.5f, 48);
            EXPECT_GE(b->Size().y * 0.5f, 48);
            const Vec2 lower = b->LocalToWorld(b->LocalRect().Min());
            const Vec2 upper = b->LocalToWorld(b->LocalRect().Max());
            EXPECT_GE(lower.y, 90);
            EXPECT_TRUE(panel->ContainsWorldPoint(lower) && panel->ContainsWorldPoint(upper));
        }
    }
}

// The arrow keys walk the focus to a pair and Enter picks each button.
TEST_P(DovScenes, AKeyboardPlayerMatchesAPair) {
    DovScene game(GetParam());
    DovGameController& c = game.Controller();
    FocusManager* focus = game.h->CurrentFocus();
    ASSERT_TRUE(focus && focus->Selected());
    auto walkTo = [&](Node* target) {
        for (int presses = 0; presses < 20 && focus->Selected() != target; ++presses) {
            const Vec2 d = target->WorldCenter() - focus->Selected()->WorldCenter();
            const char* key =
                std::abs(d.x) > std::abs(d.y) ? (d.x > 0 ? "Right" : "Left") : (d.y > 0 ? "Up" : "Down");
            game.h.PressAndRelease(key);
        }
        ASSERT_EQ(focus->Selected(), target);
        game.h.PressAndRelease("Submit");
    };
    Node* first = game.Buttons("FirstGroup")[1];
    Node* partner = game.PartnerOf(first);
    walkTo(first);
    EXPECT_EQ(c.FirstObject(), first);
    walkTo(partner);
    EXPECT_EQ(c.Score(), c.bonusPerLevel);
    // The platform's ring, and no cursor of the game's own, marks the focused button.
    EXPECT_EQ(game.h->Find("Cursor"), nullptr);
    EXPECT_EQ(FocusRing::Ensure(game.h.engine()).Target(), focus->Selected());
}

// A level row that names this game plays the word-pair set of its category
// when there is one, and the category's pictures otherwise.
TEST(DovLevelScene, PlaysTheSetNamedByTheCategoryOrElseItsPictures) {
    struct Case {
        const char* category;
        const char* mode;
    };
    for (const Case& k : {Case{"食物的味道", "TextText"}, Case{"動物", "ImageText"}}) {
        SCOPED_TRACE(k.category);
        Harness h{RealAssets()};
        LevelEntry level{8, "Nadi_Game8", k.category, "Dov"};
        h->RegisterScene("Nadi_Game8", [level](Node& root) { BuildDovLevel(root, level); });
        ASSERT_TRUE(h->LoadSceneNow("Nadi_Game8"));
        h.Step();
        EXPECT_EQ(h->Find("GameController")->Get<DovGameController>()->PairsType(), k.mode);
        EXPECT_FALSE(h.log.Contains(LogLevel::Error, ""));
    }
    EXPECT_TRUE(LevelGames().count("Dov"));
}
