// A player from outside: the control mode drives the real puzzle scene line
// by line, reads the letters and the words from `dump`, drags across each
// word and sees the board end; then a new start on the same data folder
// offers the board left unfinished.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "PuzzleScene.h"
#include "app/program/ControlMode.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/FocusRing.h"
#include "tarvo/TextCodec.h"

namespace nadi {
namespace {

using namespace nadi::testing;

const std::string kGrid = std::string(kGame) + "Grid/grid_container";

struct Session {
    PuzzleScene p;
    LogCapture log;
    ControlMode control{p.h, log, {}};

    std::string Run(const std::string& line) {
        std::ostringstream out;
        control.Execute(line, out);
        return out.str();
    }
    // The answer without its closing "ok"; fails the test on an error.
    std::string Ask(const std::string& line) {
        const std::string answer = Run(line);
        EXPECT_TRUE(answer.size() >= 3 && answer.compare(answer.size() - 3, 3, "ok\n") == 0)
            << line << ": " << answer;
        return answer;
    }
    bool DumpHas(const std::string& path, const std::string& part) {
        return Run("dump " + path).find(part) != std::string::npos;
    }
    // One press of a key, as a player makes it: down for a frame, then up.
    void Key(const std::string& name) {
        Ask("press " + name);
        Ask("step 0.02");
        Ask("release " + name);
        Ask("step 0.02");
    }
    // What the keys act on, and the ring drawn round it.
    Node* Focused() {
        const FocusManager* focus = p.h->CurrentFocus();
        return focus ? focus->SelectedUsable() : nullptr;
    }
    // Steps until the dump of `path` holds `part` (the worker needs real time too).
    bool WaitFor(const std::string& path, const std::string& part) {
        return p.StepUntil([&] { return DumpHas(path, part); });
    }
};

struct Cell {
    std::string path;
    float x = 0, y = 0;
    std::string letter;
};

// One line of a dump: its path, whether it is on screen, its text and the
// left and bottom of its rectangle.
struct DumpLine {
    std::string path;
    bool visible = false;
    std::string text;
    float left = 0, bottom = 0;
};

DumpLine Parse(const std::string& line) {
    DumpLine out;
    out.path = line.substr(0, line.find(' '));
    out.visible = line.find(" active=1 visible=1 ") != std::string::npos;
    if (const std::size_t t = line.find(" text=\""); t != std::string::npos) {
        const std::size_t from = t + 7;
        out.text = line.substr(from, line.find('"', from) - from);
    }
    if (const std::size_t r = line.rfind(" rect="); r != std::string::npos) {
        std::istringstream numbers(line.substr(r + 6));
        char comma = 0;
        numbers >> out.left >> comma >> out.bottom;
    }
    return out;
}

std::vector<DumpLine> Lines(const std::string& dump) {
    std::vector<DumpLine> lines;
    std::istringstream in(dump);
    for (std::string text; std::getline(in, text);)
        if (text != "ok") lines.push_back(Parse(text));
    return lines;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The letters on the grid, row by row from the top, read from the dump.
std::vector<std::vector<Cell>> ReadGrid(const std::string& dump) {
    std::map<float, std::map<float, Cell>, std::greater<>> byRow;
    for (const DumpLine& line : Lines(dump)) {
        if (!line.visible || !EndsWith(line.path, "/character_text")) continue;
        const std::string cell =
            line.path.substr(0, line.path.size() - std::string("/character_text").size());
        byRow[line.bottom][line.left] = Cell{cell, line.left, line.bottom, line.text};
    }
    std::vector<std::vector<Cell>> grid;
    for (auto& [y, row] : byRow) {
        grid.emplace_back();
        for (auto& [x, cell] : row) grid.back().push_back(cell);
    }
    return grid;
}

std::vector<std::string> ReadWords(const std::string& dump) {
    std::vector<std::string> words;
    for (const DumpLine& line : Lines(dump))
        if (line.visible && EndsWith(line.path, "/Word") &&
            line.path.find("/WordListItem#") != std::string::npos && !line.text.empty())
            words.push_back(line.text);
    return words;
}

// The first and last cell of `word` on the grid, in any of the eight directions.
std::optional<std::pair<Cell, Cell>> Locate(const std::vector<std::vector<Cell>>& grid,
                                            const std::u16string& word) {
    const int rows = int(grid.size());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < int(grid[r].size()); ++c)
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    if (!dr && !dc) continue;
                    int k = 0;
                    for (; k < int(word.size()); ++k) {
                        const int rr = r + k * dr, cc = c + k * dc;
                        if (rr < 0 || rr >= rows || cc < 0 || cc >= int(grid[rr].size())) break;
                        if (ToUtf16(grid[rr][cc].letter) != std::u16string(1, word[k])) break;
                    }
                    if (k == int(word.size())) {
                        const int last = k - 1;
                        return std::make_pair(grid[r][c], grid[r + last * dr][c + last * dc]);
                    }
                }
    return std::nullopt;
}

TEST(PuzzleControlMode, APlayerReadsTheBoardDragsAcrossEveryWordAndFinishesIt) {
    Session s;
    s.Ask("load Nadi_Puzzle");
    s.Ask("tap " + std::string(kMain) + "DifficultyButtons/OptionButton#0");  // the small board
    s.Ask("tap " + std::string(kMain) + "CategoryScroll/CategoryList/CategoryListItem#1");
    ASSERT_TRUE(s.WaitFor("TopBar/GameContent/WordsFound", "已尋得: 0/"));
    s.Ask("step 0.5");  // the page has slid in

    const auto grid = ReadGrid(s.Ask("dump " + kGrid));
    ASSERT_EQ(grid.size(), 6u);
    ASSERT_EQ(grid[0].size(), 6u);
    const auto words = ReadWords(s.Ask("dump " + std::string(kGame) + "WordListPanel"));
    ASSERT_EQ(words.size(), 5u);
    for (std::size_t i = 0; i < words.size(); ++i) {
        const auto ends = Locate(grid, ToUtf16(words[i]));
        ASSERT_TRUE(ends) << words[i];
        s.Ask("drag " + ends->first.path + " " + ends->second.path);
        EXPECT_TRUE(s.DumpHas("TopBar/GameContent/WordsFound",
                              "已尋得: " + std::to_string(i + 1) + "/" + std::to_string(words.size())))
            << words[i];
    }
    // Every word is marked in the list, and each has its capsule on the grid.
    const std::string list = s.Ask("dump " + std::string(kGame) + "WordListPanel");
    std::size_t marks = 0;
    for (std::size_t at = 0; (at = list.find("/Found active=1 visible=1", at)) != std::string::npos; ++at)
        ++marks;
    EXPECT_EQ(marks, words.size());
    const std::string overlay = s.Ask("dump " + std::string(kGame) + "Grid/grid_overlay_container");
    std::size_t capsules = 0;
    for (std::size_t at = 0; (at = overlay.find("/highlight#", at)) != std::string::npos; ++at)
        if (overlay.compare(overlay.find(' ', at), 20, " active=1 visible=1 ") == 0) ++capsules;
    EXPECT_EQ(capsules, words.size());
    EXPECT_TRUE(s.DumpHas(std::string(kGame) + "CompletePopup/Card/Title", "text=\"全部找到了!\""));
}

// The same board by keys alone: Enter on the first category, the arrows walk
// a cursor over the letters, Enter opens a line at a word's first letter and
// Enter closes it at its last; then the popup's 回主選單 and Escape to the menu.
TEST(PuzzleControlMode, APlayerWithOnlyAKeyboardPlaysABoardToItsEndAndLeavesForTheMenu) {
    Session s;
    s.p.h.ads->fillInterstitials = false;
    s.Ask("load Nadi_Puzzle");
    s.Ask("step 1");
    const std::string firstCategory = std::string(kMain) + "CategoryScroll/CategoryList/CategoryListItem#0";
    ASSERT_EQ(s.Focused(), s.p.At(firstCategory));  // the page starts the keys on its first category
    // The first arrow press only shows the ring round it (a tap or click hides it again).
    s.Key("Down");
    ASSERT_EQ(s.Focused(), s.p.At(firstCategory));
    s.Key("Enter");
    ASSERT_TRUE(s.WaitFor("TopBar/GameContent/WordsFound", "已尋得: 0/"));
    s.Ask("step 0.5");

    const auto grid = ReadGrid(s.Ask("dump " + kGrid));
    ASSERT_EQ(grid.size(), 6u);
    const auto words = ReadWords(s.Ask("dump " + std::string(kGame) + "WordListPanel"));
    ASSERT_EQ(words.size(), 5u);
    // The cursor starts on the top-left letter, and the ring is drawn round it.
    int row = 0, col = 0;
    ASSERT_EQ(s.Focused(), s.p.At(grid[0][0].path));
    const FocusRing& ring = *s.p.h->PersistentRoot().Child(FocusRing::kNodeName)->Get<FocusRing>();
    ASSERT_EQ(ring.Target(), s.p.At(grid[0][0].path));
    const Vec2 ringCentre = ring.GetNode().WorldCenter(), cellCentre = s.p.At(grid[0][0].path)->WorldCenter();
    EXPECT_NEAR(ringCentre.x, cellCentre.x, 0.5f);
    EXPECT_NEAR(ringCentre.y, cellCentre.y, 0.5f);
    EXPECT_GT(ring.GetNode().Size().x, s.p.At(grid[0][0].path)->Size().x);

    const auto walkTo = [&](int r, int c) {
        for (; row < r; ++row) s.Key("Down");
        for (; row > r; --row) s.Key("Up");
        for (; col < c; ++col) s.Key("Right");
        for (; col > c; --col) s.Key("Left");
    };
    const auto at = [&](const Cell& cell) {
        for (int r = 0; r < int(grid.size()); ++r)
            for (int c = 0; c < int(grid[r].size()); ++c)
                if (grid[r][c].path == cell.path) return std::make_pair(r, c);
        return std::make_pair(-1, -1);
    };
    for (std::size_t i = 0; i < words.size(); ++i) {
        const auto ends = Locate(grid, ToUtf16(words[i]));
        ASSERT_TRUE(ends) << words[i];
        const auto [r0, c0] = at(ends->first);
        const auto [r1, c1] = at(ends->second);
        walkTo(r0, c0);
        ASSERT_EQ(s.Focused(), s.p.At(ends->first.path)) << words[i];
        s.Key("Enter");
        walkTo(r1, c1);  // a diagonal takes its rows first, then its columns
        ASSERT_EQ(s.Focused(), s.p.At(ends->second.path)) << words[i];
        s.Key(i % 2 ? "Space" : "Enter");
        EXPECT_TRUE(s.DumpHas("TopBar/GameContent/WordsFound",
                              "已尋得: " + std::to_string(i + 1) + "/" + std::to_string(words.size())))
            << words[i];
    }
    EXPECT_TRUE(s.DumpHas(std::string(kGame) + "CompletePopup/Card/Title", "text=\"全部找到了!\""));
    // The popup holds the keys, starting on 再玩一次; down to 回主選單.
    const std::string card = std::string(kGame) + "CompletePopup/Card/";
    EXPECT_EQ(s.Focused(), s.p.At(card + "NewGameButton"));
    s.Key("Down");
    EXPECT_EQ(s.Focused(), s.p.At(card + "MainMenuButton"));
    s.Key("Enter");
    s.Ask("step 0.5");
    EXPECT_EQ(s.Ask("scene"), "Nadi_Puzzle\nok\n");
    EXPECT_EQ(s.p.Screens().CurrentScreenId(), "main");
    s.Key("Escape");  // out of the puzzle, as the bar's home button leads
    s.Ask("step 1");
    const std::string menu = s.p.h->HasScene("KipMenu") ? "KipMenu\nok\n" : "Nadi_StartMenu\nok\n";
    EXPECT_EQ(s.Ask("scene"), menu);
}

TEST(PuzzleControlMode, QuittingMidBoardAndStartingAgainOffersTheSameBoard) {
    std::map<std::string, std::string> files;
    std::string board, word;
    {
        Session s;
        s.p.h.ads->fillInterstitials = false;  // no ad holds the clock at the level start
        s.Ask("load Nadi_Puzzle");
        s.Ask("tap " + std::string(kMain) + "ModeButtons/OptionButton#1");  // timed
        s.Ask("tap " + std::string(kMain) + "CategoryScroll/CategoryList/CategoryListItem#6");
        ASSERT_TRUE(s.WaitFor("TopBar/GameContent/WordsFound", "已尋得: 0/"));
        s.Ask("step 0.5");
        board = s.Ask("dump " + kGrid);
        const auto words = ReadWords(s.Ask("dump " + std::string(kGame) + "WordListPanel"));
        ASSERT_FALSE(words.empty());
        word = words[0];
        const auto ends = Locate(ReadGrid(board), ToUtf16(word));
        ASSERT_TRUE(ends);
        s.Ask("drag " + ends->first.path + " " + ends->second.path);
        s.Ask("step 10");
        s.Run("quit");
        files = s.p.h.storage->files;
    }
    Session again;
    again.p.h.storage->files = files;
    again.Ask("load Nadi_Puzzle");
    again.Ask("step 1");
    const std::string panel = std::string(kMain) + "ContinuePanel";
    EXPECT_TRUE(again.DumpHas(panel, panel + " active=1 visible=1"));
    EXPECT_TRUE(again.DumpHas(panel + "/Category", "text=\"運動\""));
    EXPECT_TRUE(again.DumpHas(panel + "/WordsFound", "text=\"已尋得: 1/"));
    const float left = again.p.Controller().TimeLeft;
    // The easy board's 180 s and the word's bonus of 10 s, less the ten and a bit seconds played.
    EXPECT_LT(left, 180.f);
    EXPECT_GT(left, 178.f);
    again.Ask("tap " + panel + "/ContinueButton");
    again.Ask("step 0.5");
    // The same letters in the same places.
    const std::string restored = again.Ask("dump " + kGrid);
    const auto a = ReadGrid(board), b = ReadGrid(restored);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t r = 0; r < a.size(); ++r)
        for (std::size_t c = 0; c < a[r].size(); ++c)
            EXPECT_EQ(a[r][c].letter, b[r][c].letter) << r << "," << c;
    EXPECT_TRUE(again.DumpHas("TopBar/GameContent/WordsFound", "已尋得: 1/"));
}

}  // namespace
}  // namespace nadi
