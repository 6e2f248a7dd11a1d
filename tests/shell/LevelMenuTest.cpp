// The level menu's unlocking, the high-score label and the back key.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/kit/MenuKit.h"
#include "platform/fakes/Harness.h"
#include "shell/HandlingBack.h"
#include "shell/HighScore.h"
#include "shell/LevelScript.h"

using namespace nadi;

namespace {

// The category each button shows once open (button 2 … 10).
const char* const kLabels[] = {"運動", "水果", "蔬菜", "動物", "食物", "交通工具", "味道", "小動物", "地方場所"};

// The menu reads its levels from the table in the assets.
void UseLevelTable(Harness& h) {
    // Reads the whole file into the fake resources under the path the menu asks for. A file that
    // cannot be opened gives an empty text here and no failure, so the trouble shows up only in
    // the expectations of the calling test.
    std::ifstream file(std::string(NADI_TEST_ASSETS) + "/" + LevelTable::kPath);
    h.resources->texts[LevelTable::kPath] = std::string(std::istreambuf_iterator<char>(file), {});
}

// Builds a row of ten buttons with only the first open and labelled, then steps once so the menu
// script can unlock the rest. Scores must be in the settings before this call, because the tests
// read the buttons straight after it. The table goes in first for the same reason.
void LoadMenuFixture(Harness& h) {
    UseLevelTable(h);
    h->LoadFixture("Menu", [](Node& root) {
        for (int n = 1; n <= 10; ++n)
            kit::LevelButton(root, n, n == 1 ? "日常用品" : "", n == 1, "Nadi_Game" + std::to_string(n), {0.5f, 0.5f},
                             {float(n) * 100 - 550, 0}, {90, 90});
        root.AddChild("Menu")->AddComponent<LevelScript>();
    });
    h.Step();
}

}  // namespace

// Each case stores some scores, builds the menu and compares every button with one number,
// lastOpen. That number is the highest level with at least 1400, plus one: with 100 on level 7 and
// 1400 on level 3 it is 4. With no such level it stays 1.
TEST(LevelScript, UnlocksFromTheHighestLevelThatReachedTheScore) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, float>> stored;  // level, high score
        int lastOpen;                               // highest open button
    };
    const Case cases[] = {
        {"nothing stored", {}, 1},
        {"level 1 exactly 1400", {{1, 1400}}, 2},
        {"level 1 just below", {{1, 1399.99f}}, 1},
        {"level 9 alone opens all", {{9, 1400}}, 10},
        {"level 5 alone opens 2 to 6", {{5, 5000}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}, 6},
        {"a low higher level does not stop the search", {{7, 100}, {3, 1400}}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        // The key is the scene name followed by HighScore, so level 1 is stored as
        // Nadi_Game1HighScore.
        for (auto [level, score] : c.stored) h.settings->SetFloat("Nadi_Game" + std::to_string(level) + "HighScore", score);
        LoadMenuFixture(h);
        // Starts at 2 because the fixture itself opens button 1. The labels start at button 2 as
        // well, so button 2 reads index 0 and button 10 reads index 8.
        for (int n = 2; n <= 10; ++n) {
            SCOPED_TRACE("Button" + std::to_string(n));
            Node* node = h->Find("Button" + std::to_string(n));
            const bool open = n <= c.lastOpen;
            EXPECT_EQ(node->Get<Button>()->interactable, open);
            EXPECT_EQ(node->Child("Text")->Get<Text>()->text, open ? kLabels[n - 2] : "");
            EXPECT_EQ(node->Child("Number")->Get<Text>()->text, std::to_string(n));  // only the first label changes
            EXPECT_EQ(node->Child("Lock")->ActiveSelf(), !open);
        }
        // The first label must come through unlocking unchanged, whatever the scores are.
        EXPECT_EQ(h->Find("Button1/Text")->Get<Text>()->text, "日常用品");
    }
}

TEST(LevelScript, AMissingButtonIsReportedAndTheOthersStillOpen) {
    Harness h;
    // A score of 1400 on level 2 opens buttons 2 and 3, but the fixture holds only button 3. The
    // script has to report the gap and carry on to the next button.
    h.settings->SetFloat("Nadi_Game2HighScore", 1400);
    UseLevelTable(h);
    h->LoadFixture("Menu", [](Node& root) {
        kit::LevelButton(root, 3, "", false, "Nadi_Game3", {0.5f, 0.5f}, {0, 0}, {90, 90});
        root.AddChild("Menu")->AddComponent<LevelScript>();
    });
    h.Step();
    EXPECT_TRUE(h.log.Contains(LogLevel::Warning, "Button2"));
    EXPECT_TRUE(h->Find("Button3")->Get<Button>()->interactable);
}

TEST(HighScore, ShowsTheStoredScoreInShortestForm) {
    // A stored value of -1 means that nothing is written to the settings. The whole number must
    // show without a decimal part, and 1234.5 keeps its one digit.
    for (auto [stored, shown] : {std::pair<float, const char*>{-1, "0"}, {1400, "1400"}, {1234.5f, "1234.5"}}) {
        Harness h;
        if (stored >= 0) h.settings->SetFloat("Nadi_GameVerticalHighScore", stored);
        h->LoadFixture("Vertical", [](Node& root) {
            // The label starts as a dash, so reading 0 proves that the text is written even when
            // no score is stored.
            kit::Label(root, "HighScore", "-", {0.5f, 0.5f}, {0, 0}, {200, 60});
            root.AddChild("Score")->AddComponent<HighScore>();
        });
        h.Step();
        EXPECT_EQ(h->Find("HighScore")->Get<Text>()->text, shown);
    }
}

// Each key change gets its own step before the check. A quit on the press would show after the
// first step, and one that repeats while the key is held would show within the ten frames.
TEST(HandlingBack, QuitsWhenTheBackKeyIsReleasedNotPressed) {
    Harness h;
    h->LoadFixture("Menu", [](Node& root) { root.AddChild("Back")->AddComponent<HandlingBack>(); });
    h.Step();
    h.Press("Escape");
    h.Step();
    EXPECT_FALSE(h->QuitRequested());
    h.StepFrames(10);  // held
    EXPECT_FALSE(h->QuitRequested());
    h.Release("Escape");
    h.Step();
    EXPECT_TRUE(h->QuitRequested());
}

TEST(LevelScript, OpensTheNextRowOfItsTableEvenPastAGapInTheNumbers) {
    Harness h;
    // Stored under the scene name in the table row, Level_Two, while the button is built with
    // Level_2. The score therefore has to be looked up through the row.
    h.settings->SetFloat("Level_TwoHighScore", 1400);
    h->LoadFixture("Menu", [](Node& root) {
        for (int n : {2, 5, 6})
            kit::LevelButton(root, n, "", false, "Level_" + std::to_string(n), {0.5f, 0.5f},
                             {float(n) * 100 - 400, 0}, {90, 90});
        // The rows are set on the component while the scene is being built, before the first step,
        // so no table text is put in the resources here.
        root.AddChild("Menu")->AddComponent<LevelScript>()->levels = {
            {1, "Level_One", "日常用品", "Kip"}, {2, "Level_Two", "運動", "Kip"}, {5, "Level_Five", "水果", "Kip"},
            {6, "Level_Six", "蔬菜", "Kip"}};
    });
    h.Step();
    EXPECT_TRUE(h->Find("Button2")->Get<Button>()->interactable);
    // Level 2 reached the score and the row after it is number 5, so button 5 opens with that
    // row's category. Counting 2 + 1 would look for a button 3 that does not exist. Level 5 has no
    // score, so button 6 stays locked.
    EXPECT_TRUE(h->Find("Button5")->Get<Button>()->interactable);
    EXPECT_EQ(h->Find("Button5/Text")->Get<Text>()->text, "水果");
    EXPECT_FALSE(h->Find("Button6")->Get<Button>()->interactable);
}
