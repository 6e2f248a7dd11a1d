// The puzzle by keyboard and gamepad: the focus walks only the buttons that
// are on screen (the page shown, the bar's areas in sight, the popup while it
// is up), each page starts the keys where its play starts, and on the grid a
// cursor opens, extends and closes a line of letters.
#include <gtest/gtest.h>

#include <set>

#include "PuzzleScene.h"
#include "platform/ads/SimulatedAds.h"
#include "app/kit/PuzzleKit.h"
#include "platform/ui/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusManager.h"
#include "tarvo/CharacterGrid.h"
#include "tarvo/CharacterGridItem.h"
#include "tarvo/OptionButton.h"
#include "tarvo/Popup.h"

namespace nadi {
namespace {

using namespace nadi::testing;

Node* Focused(PuzzleScene& p) {
    const FocusManager* focus = p.h->CurrentFocus();
    return focus ? focus->SelectedUsable() : nullptr;
}

bool OnScreen(const Node& n) {
    const Vec2 c = n.WorldCenter();
    return c.x > 0 && c.x < kit::puzzle::kReferenceSize.x && c.y > 0 && c.y < kit::puzzle::kReferenceSize.y;
}

// Presses the arrows in a long walk over the page and collects where the focus lands.
std::set<Node*> Walk(PuzzleScene& p) {
    std::set<Node*> seen;
    for (const char* key : {"Up", "Up", "Up", "Left", "Left", "Down", "Down", "Down", "Down", "Right",
                            "Right", "Right", "Down", "Down", "Left", "Up", "Up", "Up", "Up", "Up", "Right"}) {
        p.h.PressAndRelease(key);
        if (Node* n = Focused(p)) seen.insert(n);
    }
    return seen;
}

void ExpectAllReachable(const std::set<Node*>& seen, const char* page) {
    for (Node* n : seen) {
        EXPECT_TRUE(n->ActiveInHierarchy()) << page << ": " << n->name;
        EXPECT_TRUE(OnScreen(*n)) << page << ": " << n->name << " lies out of sight";
        const Button* b = n->Get<Button>();
        EXPECT_TRUE(b && b->IsInteractable()) << page << ": " << n->name;
    }
}

TEST(PuzzleKeys, TheArrowsWalkOnlyTheButtonsInSightOnEachPage) {
    PuzzleScene p;
    p.h.ads->fillInterstitials = false;
    p.Load();
    p.Wait(1);
    std::set<Node*> main = Walk(p);
    ExpectAllReachable(main, "main");
    // The modes, the difficulties, a category and the bar's sound switch are all within reach.
    const auto reached = [&](const std::string& path) { return main.count(p.At(path)) > 0; };
    EXPECT_TRUE(reached(std::string(kMain) + "ModeButtons/OptionButton#0"));
    EXPECT_TRUE(reached(std::string(kMain) + "DifficultyButtons/OptionButton#0"));
    EXPECT_TRUE(reached("TopBar/MusicButtonBack/MusicButton"));

    // Enter on a difficulty chooses it, as a tap does.
    p.h->CurrentFocus()->SetSelected(p.At(std::string(kMain) + "DifficultyButtons/OptionButton#1"));
    p.h.PressAndRelease("Enter");
    EXPECT_EQ(p.Controller().selectedDifficultyIndex, 1);
    EXPECT_TRUE(p.At(std::string(kMain) + "DifficultyButtons/OptionButton#1")->Get<OptionButton>()->IsSelected());
    // Each option is told apart by its marks: one to three stars for the
    // difficulties, a clock on the timed mode.
    for (int i = 0; i < 3; ++i) {
        Node* marks =
            p.At(std::string(kMain) + "DifficultyButtons/OptionButton#" + std::to_string(i) + "/Marks");
        ASSERT_TRUE(marks);
        int shown = 0;
        for (Node* mark : marks->Children())
            if (mark->ActiveSelf()) {
                ++shown;
                EXPECT_EQ(mark->Get<Image>()->PictureName(), "star");
            }
        EXPECT_EQ(shown, i + 1);
    }
    Node* timed = p.At(std::string(kMain) + "ModeButtons/OptionButton#1/Marks/Mark0");
    ASSERT_TRUE(timed && timed->ActiveSelf());
    EXPECT_EQ(timed->Get<Image>()->PictureName(), "timer");
    // Chosen and focused, it keeps the chosen colour (the ring shows the focus).
    p.h.Step();
    {
        Node* chosen = p.At(std::string(kMain) + "DifficultyButtons/OptionButton#1");
        EXPECT_EQ(chosen->Get<Image>()->stateTint, chosen->Get<OptionButton>()->bkgSelectedColor);
    }

    p.Controller().SetSelectedDifficulty(0);
    p.Controller().StartCategory(0);
    p.Screens().Show("game");
    ASSERT_TRUE(p.StepUntil([&] { return p.Controller().ActiveBoardState == BoardState::BoardActive; }));
    p.Wait(0.5);
    const std::set<Node*> game = Walk(p);
    ExpectAllReachable(game, "game");
    EXPECT_TRUE(game.count(p.At("TopBar/BackButton")));  // the way back to the main page
    // ...and to the sound, up from the last letter of the top row.
    CharacterGrid& grid = *p.At(std::string(kGame) + "Grid")->Get<CharacterGrid>();
    p.h->CurrentFocus()->SetSelected(&grid.characterItems[0].back()->GetNode());
    p.h.PressAndRelease("Up");
    EXPECT_EQ(Focused(p), p.At("TopBar/MusicButtonBack/MusicButton"));
}

TEST(PuzzleKeys, TabStepsFromOneGroupOfControlsToTheNext) {
    PuzzleScene p;
    p.h.ads->fillInterstitials = false;
    p.Load();
    p.Wait(1);
    p.Controller().SetSelectedDifficulty(0);
    p.At(std::string(kMain) + "DifficultyButtons/OptionButton#0")->Get<OptionButton>()->SetIsSelected(true);
    const auto tab = [&] {
        p.h.PressAndRelease("Tab");
        return Focused(p);
    };
    // From the first category: the bar's way out, the chosen mode, the chosen difficulty, the categories.
    EXPECT_EQ(tab(), p.At("TopBar/MainContent/MainMenuButton"));
    EXPECT_EQ(tab(), p.At(std::string(kMain) + "ModeButtons/OptionButton#0"));
    EXPECT_EQ(tab(), p.At(std::string(kMain) + "DifficultyButtons/OptionButton#0"));
    EXPECT_EQ(tab(), p.At(std::string(kMain) + "CategoryScroll/CategoryList/CategoryListItem#0"));

    p.h.PressAndRelease("Enter");
    ASSERT_TRUE(p.StepUntil([&] { return p.Controller().ActiveBoardState == BoardState::BoardActive; }));
    p.Wait(0.5);
    const CharacterGrid& grid = *p.At(std::string(kGame) + "Grid")->Get<CharacterGrid>();
    ASSERT_EQ(Focused(p), grid.FirstCell());
    // The letters, the word list, the way back, and round again.
    Node* word = tab();
    ASSERT_TRUE(word);
    EXPECT_TRUE(word->IsDescendantOf(p.At(std::string(kGame) + "WordListPanel")));
    EXPECT_EQ(tab(), p.At("TopBar/BackButton"));
    EXPECT_EQ(tab(), grid.FirstCell());
    // While a line is open, Tab leaves the keys on the letters.
    p.h.PressAndRelease("Enter");
    EXPECT_EQ(tab(), grid.FirstCell());
}

struct KeyBoard {
    PuzzleScene p{TimedGameInPlay(100)};
    CharacterGrid* grid = nullptr;
    KeyBoard() {
        p.Load();
        p.h.Step();
        p.Controller().FoundWords.clear();
        p.Screens().Show("game");
        p.Wait(0.5);
        grid = p.At(std::string(kGame) + "Grid")->Get<CharacterGrid>();
    }
    Node* CellAt(int r, int c) { return &grid->characterItems[r][c]->GetNode(); }
};

TEST(PuzzleKeys, ALineRunsFromItsFirstLetterToTheCursorAndTheArrowsStayOnTheGridWhileItIsOpen) {
    KeyBoard k;
    PuzzleScene& p = k.p;
    ASSERT_EQ(Focused(p), k.CellAt(0, 0));  // the game page starts the keys on the first letter
    p.h.PressAndRelease("Enter");
    EXPECT_TRUE(k.grid->IsKeySelecting());
    p.h.PressAndRelease("Up");  // no way off the grid while the line is open
    EXPECT_EQ(Focused(p), k.CellAt(0, 0));
    // Two presses make a diagonal: down, then right, snap the line from (0, 0) to (1, 1).
    p.h.PressAndRelease("Down");
    EXPECT_EQ(k.grid->lastEndCharacter.Get(), k.CellAt(1, 0)->Get<CharacterGridItem>());
    p.h.PressAndRelease("Right");
    EXPECT_EQ(k.grid->lastEndCharacter.Get(), k.CellAt(1, 1)->Get<CharacterGridItem>());
    // A cursor off the eight directions snaps as a drag would: (0, 0) to (2, 1) takes the diagonal to (2, 2).
    p.h.PressAndRelease("Down");
    EXPECT_EQ(k.grid->lastEndCharacter.Get(), k.CellAt(2, 2)->Get<CharacterGridItem>());
    p.h.PressAndRelease("Left");  // to (2, 0): down the first column, 老兔子 is no word
    EXPECT_EQ(k.grid->lastEndCharacter.Get(), k.CellAt(2, 0)->Get<CharacterGridItem>());
    p.h.PressAndRelease("Space");
    EXPECT_FALSE(k.grid->IsKeySelecting());
    EXPECT_TRUE(p.Controller().FoundWords.empty());

    // The back key drops an open line, and leaves the board as the bar's back button does.
    p.h.PressAndRelease("Enter");
    ASSERT_TRUE(k.grid->IsKeySelecting());
    p.h.PressAndRelease("Right");
    p.h.PressAndRelease("Escape");
    EXPECT_FALSE(k.grid->IsKeySelecting());
    EXPECT_FALSE(k.grid->selectingHighlight->GetNode().ActiveSelf());
    EXPECT_TRUE(p.Controller().FoundWords.empty());
    p.Wait(0.5);
    EXPECT_EQ(p.Screens().CurrentScreenId(), "main");
}

TEST(PuzzleKeys, AWordFoundByKeysIsMarkedLikeADraggedOneAndTheLastOneHandsTheKeysToThePopup) {
    KeyBoard k;
    PuzzleScene& p = k.p;
    const std::size_t before = k.grid->highlights.size();
    // 兔子 upwards: from (2, 0) to (1, 0).
    k.p.h->CurrentFocus()->SetSelected(k.CellAt(2, 0));
    p.h.PressAndRelease("PadSouth");
    p.h.PressAndRelease("Up");
    p.h.PressAndRelease("PadSouth");
    EXPECT_EQ(p.Controller().FoundWords, (std::set<std::u16string>{u"兔子"}));
    EXPECT_EQ(k.grid->highlights.size(), before + 1);
    // 老虎 along the top row ends the board; the popup takes the keys.
    p.h->CurrentFocus()->SetSelected(k.CellAt(0, 0));
    p.h.PressAndRelease("Enter");
    p.h.PressAndRelease("Right");
    p.h.PressAndRelease("Enter");
    EXPECT_EQ(p.Controller().ActiveBoardState, BoardState::Completed);
    const std::string card = std::string(kGame) + "CompletePopup/Card/";
    EXPECT_EQ(Focused(p), p.At(card + "NewGameButton"));
    p.h.PressAndRelease("Left");  // the letters beneath are out of reach
    p.h.PressAndRelease("Up");
    EXPECT_TRUE(Focused(p) == p.At(card + "NewGameButton") || Focused(p) == p.At(card + "MainMenuButton"));
    // A new board by Enter: the keys wait on the way back, then start on its first letter.
    p.h->CurrentFocus()->SetSelected(p.At(card + "NewGameButton"));
    p.h.PressAndRelease("Enter");
    ASSERT_TRUE(p.StepUntil([&] { return p.Controller().ActiveBoardState == BoardState::BoardActive; }));
    EXPECT_EQ(Focused(p), k.CellAt(0, 0));
}

// The level start's interstitial brings its own focus manager: while it is
// up the keys are its own, and once it is closed they are back on the board.
TEST(PuzzleKeys, AfterTheLevelStartsAdTheKeysAreOnTheBoard) {
    auto ads = std::make_shared<SimulatedAds>(7);
    Services services = test::RealAssets();
    services.ads = ads;
    Harness h(services);
    ads->SetEngine(&h.engine());
    RegisterAllScenes(h.engine());
    h->LoadSceneNow("Nadi_Puzzle");
    h.StepSeconds(1.5);  // the interstitial has loaded
    h.PressAndRelease("Enter");  // the first category
    const auto* controller = TarvoController::Instance(h.engine());
    ASSERT_TRUE(controller->IsAdShowing);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (controller->ActiveBoardState != BoardState::BoardActive && std::chrono::steady_clock::now() < giveUp)
        h.Step();
    ASSERT_EQ(controller->ActiveBoardState, BoardState::BoardActive);
    h.StepSeconds(0.5);
    h.PressAndRelease("Enter");  // on the ad's close button
    h.Step();
    EXPECT_FALSE(controller->IsAdShowing);
    const FocusManager* focus = h->CurrentFocus();
    ASSERT_TRUE(focus);
    const CharacterGrid& grid = *h->Find(std::string(kGame) + "Grid")->Get<CharacterGrid>();
    EXPECT_EQ(focus->SelectedUsable(), grid.FirstCell());
}

}  // namespace
}  // namespace nadi
