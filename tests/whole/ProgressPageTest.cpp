// The 學習進度 page against what the child did, with the history in a real
// SQLite file: the puzzle's boards count, a game left midway counts, every
// level and game shows with totals on pages, 清除 empties it at once, and a
// missed word with no picture shows large with its 注音.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "app/SceneRegistry.h"
#include "app/scenes/ParentsScene.h"
#include "platform/fakes/Harness.h"
#include "platform/history/SqliteHistory.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tarvo/CategoryListItem.h"
#include "tarvo/TarvoController.h"
#include "tests/RealAssets.h"
#include "tests/history/TempFolder.h"

using namespace nadi;

namespace {

struct Played {
    test::TempFolder dir;
    std::shared_ptr<SqliteHistory> history = std::make_shared<SqliteHistory>(dir.str());
    std::unique_ptr<Harness> h;
    Played() {
        Services s = test::RealAssets();
        s.history = history;
        h = std::make_unique<Harness>(s, 3);
        RegisterAllScenes(h->engine());
    }
    void Load(const char* scene) {
        ASSERT_TRUE((*h)->LoadSceneNow(scene));
        h->Step();
    }
    std::string TextAt(const std::string& path) {
        Node* n = h->Resolve(path);
        Text* t = n ? n->Get<Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    const SceneProgress* Of(const std::string& scene) {
        static std::vector<SceneProgress> rows;
        rows = history->Progress();
        for (const SceneProgress& p : rows)
            if (p.scene == scene) return &p;
        return nullptr;
    }
    // Starts a board of the first category and waits for the worker to build it.
    TarvoController& NewBoard() {
        TarvoController& c = *TarvoController::Instance(h->engine());
        h->Resolve("Pages/MainScreen/screen_content/CategoryScroll/CategoryList/CategoryListItem#0")
            ->Get<CategoryListItem>()
            ->OnClicked();
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (c.ActiveBoardState != BoardState::BoardActive && std::chrono::steady_clock::now() < giveUp) {
            std::this_thread::yield();
            h->Step();
        }
        EXPECT_EQ(c.ActiveBoardState, BoardState::BoardActive);
        return c;
    }
    static void Find(TarvoController& c, const WordPlacement& w) {
        const int n = int(w.word.size()) - 1;
        const Position end{w.startingPosition.row + n * w.verticalDirection,
                           w.startingPosition.col + n * w.horizontalDirection};
        EXPECT_TRUE(c.OnWordSelected(w.startingPosition, end));
    }
};

}  // namespace

TEST(ProgressPage, APuzzleBoardSolvedOrLeftMidwayIsAGameInTheHistory) {
    Played p;
    p.Load("Nadi_Puzzle");
    TarvoController& c = p.NewBoard();
    const Board board = *c.ActiveBoard;
    for (const WordPlacement& w : board.wordPlacements) Played::Find(c, w);
    EXPECT_EQ(c.ActiveBoardState, BoardState::Completed);
    ASSERT_NE(p.Of("Nadi_Puzzle"), nullptr);
    EXPECT_EQ(p.Of("Nadi_Puzzle")->gamesPlayed, 1);
    EXPECT_EQ(p.Of("Nadi_Puzzle")->bestScore, float(board.usedWords.size()));  // the words found

    // A second board, one word found, and the child goes back to the menu.
    TarvoController& again = p.NewBoard();
    Played::Find(again, again.ActiveBoard->wordPlacements[0]);
    p.Load("Nadi_StartMenu");
    EXPECT_EQ(p.Of("Nadi_Puzzle")->gamesPlayed, 2);
}

TEST(ProgressPage, AGameLeftMidwayCountsAndOneLeftUntouchedDoesNot) {
    Played p;
    p.Load("Nadi_Game1");
    p.Load("Nadi_StartMenu");  // opened and left: nothing was played
    EXPECT_EQ(p.Of("Nadi_Game1"), nullptr);

    p.Load("Nadi_Game1");
    p.h->StepSeconds(1);
    Node* grid = p.h->Resolve("GridObject");
    ASSERT_NE(grid, nullptr);
    for (Node* cell : grid->Children())
        if (cell->ActiveInHierarchy() && p.h->Tap(cell)) break;
    p.h->StepSeconds(1);
    p.Load(kParentsScene);
    ASSERT_NE(p.Of("Nadi_Game1"), nullptr);
    EXPECT_EQ(p.Of("Nadi_Game1")->gamesPlayed, 1);
    ASSERT_TRUE(p.h->Tap("TabProgress"));
    EXPECT_EQ(p.TextAt("Pages/PageProgress/Games/Row0/Column2"), "1次");
}

TEST(ProgressPage, EveryGameShowsOnPagesWithTotalsAndClearingEmptiesItAtOnce) {
    Played p;
    // Twelve scenes, each played once.
    std::vector<std::string> scenes;
    for (int i = 1; i <= 10; ++i) scenes.push_back("Nadi_Game" + std::to_string(i));
    scenes.push_back("Nadi_Quiz");
    scenes.push_back("Nadi_Puzzle");
    for (const std::string& scene : scenes) p.history->RecordGame({scene, 90, 100});
    p.Load(kParentsScene);
    ASSERT_TRUE(p.h->Tap("TabProgress"));
    const std::string games = "Pages/PageProgress/Games/";
    // Twelve rows in all, seven on the first page, the rest behind 下一頁.
    int shown = 0;
    for (int i = 0; i < 12; ++i) {
        Node* row = p.h->Resolve(games + "Row" + std::to_string(i));
        ASSERT_NE(row, nullptr) << i;
        shown += row->ActiveInHierarchy() ? 1 : 0;
    }
    EXPECT_EQ(shown, 7);
    EXPECT_EQ(p.TextAt(games + "PageNumber"), "1 / 2 頁");
    EXPECT_EQ(p.TextAt(games + "Total/Column2"), "12次");
    EXPECT_EQ(p.TextAt(games + "Total/Column3"), "18分鐘");
    ASSERT_TRUE(p.h->Tap(games + "ButtonNext"));
    EXPECT_EQ(p.TextAt(games + "PageNumber"), "2 / 2 頁");
    EXPECT_FALSE(p.h->Resolve(games + "Row0")->ActiveInHierarchy());
    EXPECT_TRUE(p.h->Resolve(games + "Row11")->ActiveInHierarchy());

    // 清除, and the page is empty before the corner is left.
    ASSERT_TRUE(p.h->Tap("TabStartOver"));
    ASSERT_TRUE(p.h->Tap("Pages/PageStartOver/ButtonClear"));
    ASSERT_TRUE(p.h->Tap("Pages/PageStartOver/Confirm/ButtonYes"));
    p.h->Step();
    ASSERT_TRUE(p.h->Tap("TabProgress"));
    EXPECT_EQ(p.TextAt(games + "Empty"), "還沒有玩過");
    EXPECT_EQ(p.h->Resolve(games + "Row0"), nullptr);
}

TEST(ProgressPage, AMissedWordWithoutAPictureShowsLargeWithItsZhuyin) {
    Played p;
    p.history->RecordAnswer({"Nadi_Quiz", 1, "兩隻", false, 2});
    p.history->RecordAnswer({"Nadi_Quiz", 1, "兩隻", false, 2});
    p.history->RecordAnswer({"Nadi_Game1", 1, "蘋果", false, 2});
    p.history->RecordGame({"Nadi_Quiz", 60, 100});
    p.Load(kParentsScene);
    ASSERT_TRUE(p.h->Tap("TabProgress"));
    const std::string missed = "Pages/PageProgress/Missed/";
    ASSERT_EQ(p.TextAt(missed + "Word0/Text"), "兩隻");
    EXPECT_EQ(p.h->Resolve(missed + "Word0/Icon"), nullptr);
    EXPECT_TRUE(p.h->Resolve(missed + "Word0/Text")->Get<Text>()->zhuyin);
    ASSERT_EQ(p.TextAt(missed + "Word1/Text"), "蘋果");
    ASSERT_NE(p.h->Resolve(missed + "Word1/Icon"), nullptr);  // a word with a picture keeps it
}
