// A game played through the engine leaves its answers and its game row in
// the history file, with the word each answer was about.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "app/SceneRegistry.h"
#include "platform/fakes/Harness.h"
#include "platform/history/SqliteHistory.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/TimedGameController.h"
#include "tests/RealAssets.h"
#include "tests/history/TempFolder.h"

using namespace nadi;

namespace {

std::string PictureOf(Node* n) {
    Node* icon = n ? n->Child("Icon") : nullptr;
    Image* image = icon ? icon->Get<Image>() : nullptr;
    return image ? image->PictureName() : "";
}

}  // namespace

TEST(PlayedGame, AFindThePictureGameLeavesItsAnswersAndItsRow) {
    test::TempFolder dir;
    auto history = std::make_shared<SqliteHistory>(dir.str());
    Services s = test::RealAssets();
    s.history = history;
    Harness h(s, 11);
    RegisterAllScenes(h.engine());
    ASSERT_TRUE(h->LoadSceneNow("Nadi_Game1"));
    h.StepSeconds(1);
    const std::string target = PictureOf(h->Find("ObjectIcon"));
    ASSERT_FALSE(target.empty());
    Node* right = nullptr;
    Node* wrong = nullptr;
    for (Node* cell : h->Find("GridObject")->Children()) {
        if (!cell->ActiveInHierarchy()) continue;
        Node*& slot = PictureOf(cell) == target ? right : wrong;
        if (!slot) slot = cell;
    }
    ASSERT_TRUE(right && wrong);
    ASSERT_TRUE(h.Tap(wrong));
    h.StepSeconds(0.5);
    ASSERT_TRUE(h.Tap(right));
    auto* controller = h->Find("GameController")->Get<TimedGameController>();
    for (int i = 0; i < 60 * 120 && !controller->IsGameOver(); ++i) h.Step();
    ASSERT_TRUE(controller->IsGameOver());
    EXPECT_EQ(history->Queued(), 0u);  // written when the game ended

    const auto progress = history->Progress();
    ASSERT_EQ(progress.size(), 1u);
    EXPECT_EQ(progress[0].scene, "Nadi_Game1");
    EXPECT_EQ(progress[0].gamesPlayed, 1);
    EXPECT_FLOAT_EQ(progress[0].bestScore, controller->Score());
    EXPECT_GT(progress[0].secondsPlayed, 9);  // at least the ten seconds of the countdown, less the first
    const auto missed = history->MostMissed(3);
    ASSERT_EQ(missed.size(), 1u);
    EXPECT_EQ(missed[0].word, target);
    EXPECT_EQ(missed[0].misses, 1);
}
