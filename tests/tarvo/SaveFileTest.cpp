// The save file: its exact form on a fresh install, a round trip of a board
// (a quote and a backslash in a word included), the restore of a sequential
// game, broken files set aside, and saving at the right moments.
#include <gtest/gtest.h>

#include <set>

#include "TarvoFixture.h"
#include "platform/ui/FadeGroup.h"
#include "tarvo/SaveFile.h"
#include "platform/tools/Tween.h"

namespace nadi {
namespace {

using namespace nadi::testing;

// These tests run saving and restoring through a Harness whose storage is a plain map of file name
// to text, so a test can plant a save before the scene loads and read back what was written.
// Loading the scene reads the save; leaving it, going to the background or calling Save writes it.
// A restart is played by a second Harness that is given the first one's files. SaveFile::Write and
// SaveFile::Read are also used alone, to check the text form and to build saves. The setup below
// is shared, and the indices in the saves are positions in its lists, so its order and lengths
// matter to the tests.
TarvoSetup ThreeModes() {
    TarvoSetup setup;
    // The last two flags are timed and sequential, so index 0 is neither, 1 is timed and 2 is
    // sequential.
    setup.modes = {{"一般", SortType::Alphabetical, false, false},
                   {"限時", SortType::Alphabetical, true, false},
                   {"依序", SortType::Alphabetical, false, true}};
    // Both boards must stay under eleven rows, because a later case counts on an 11-row board
    // being larger than either difficulty allows.
    setup.difficulties = {{"簡單", 8, 8, 6, 8, 60, 5}, {"困難", 10, 10, 8, 8, 90, 3}};
    // Two categories make index 2 the first one out of range, which the stale category case relies
    // on. The saved boards below use words that are in neither list: a restore does not compare a
    // board's words with its category.
    setup.categories = {{"動物", nullptr, "cat\ndog"}, {"水果", nullptr, "fig"}};
    return setup;
}

// The whole text is compared, so key order, spacing and defaults are all fixed here. Having
// nothing in play is written as -1 for the three active indices, while the selections start at 0,
// and a missing board is the string "null", not a JSON null.
TEST(SaveFile, AFreshInstallWritesDefaultsAndNoBoard) {
    Harness h;
    LoadTarvoScene(h, ThreeModes());
    EXPECT_FALSE(h.storage->Exists(SaveFile::FileName));  // nothing is saved before a word is found
    // Loading any other scene will do; the empty fixture is there to make the game scene close.
    h->LoadFixture("Elsewhere", [](Node&) {});            // leaving the scene saves
    EXPECT_EQ(
        h.storage->files.at(SaveFile::FileName),
        "{\"SelectedModeIndex\":0,\"SelectedDifficultyIndex\":0,\"ActiveModeIndex\":-1,"
        "\"ActiveDifficultyIndex\":-1,\"ActiveCategoryIndex\":-1,\"ActiveBoardState\":0,\"ActiveSeqIndex\":0,"
        "\"TimeLeft\":0,\"LevelsToStartBeforeAd\":0,\"FoundWords\":[],\"ActiveBoard\":\"null\"}");
}

TEST(SaveFile, BoardsAreWrittenAsRowsOfCodeUnitsAndPlacementsAsRowDashColumn) {
    SaveFile::Contents contents;
    // The second row mixes in a character outside ASCII: 老 is U+8001, which is 32769 in decimal.
    // The placement gives the word, its start as row and column, then the vertical and horizontal
    // step, so "ab" covers (0,0) and (0,1).
    Board board = MakeBoard({u"abc", u"d老f"}, {{u"ab", {0, 0}, 0, 1}});
    contents.activeBoard = board;
    const std::string text = SaveFile::Write(contents);
    EXPECT_NE(text.find("\"boardCharacters\":[[97,98,99],[100,32769,102]]"), std::string::npos) << text;
    EXPECT_NE(
        text.find("\"wordPlacements\":[{\"word\":\"ab\",\"startingPosition\":\"0-0\",\"verticalDirection\":0,"
                  "\"horizontalDirection\":1}]"),
        std::string::npos);
    std::string problem;
    const auto read = SaveFile::Read(text, problem);
    ASSERT_TRUE(read) << problem;
    // Comparing the whole board catches a field that is written but not read back, which the text
    // searches above would miss.
    EXPECT_EQ(read->activeBoard, board);

    // Twelve rows give a start with a two-digit row. Row 10, column 2 must come out as "10-2", the
    // dash keeping it apart from row 1, column 02.
    std::vector<std::u16string> rows(12, u"...");
    rows[10] = u"..x";
    contents.activeBoard = MakeBoard(rows, {{u"x", {10, 2}, 1, 0}});
    EXPECT_NE(SaveFile::Write(contents).find("\"startingPosition\":\"10-2\""), std::string::npos);
}

TEST(SaveFile, AGameInPlayComesBackWholeWithAQuoteAndABackslashInAWord) {
    // Five code units: a, a quote, b, a backslash, c. On the board they fill columns 0 to 4 of row
    // 0.
    const std::u16string odd = u"a\"b\\c";
    Harness first;
    TarvoScene a = LoadTarvoScene(first, ThreeModes());
    // The selected mode (1) is made to differ from the active one (0), so a save or restore that
    // mixed up the two fields would fail the checks below.
    a.controller->SetSelectedMode(1);
    a.controller->SetSelectedDifficulty(1);
    a.controller->activeModeIndex = 0;  // untimed, so the time left stays as saved
    a.controller->activeDifficultyIndex = 1;
    a.controller->activeCategoryIndex = 1;
    // Rows must be equally long: 5 + 3 dots, 3 + 5 dots and 8 dots all make 8 columns.
    std::vector<std::u16string> rows = {odd + u"...", u"dog.....", u"........"};
    a.controller->SetActiveBoard(MakeBoard(rows, {{odd, {0, 0}, 0, 1}, {u"dog", {1, 0}, 0, 1}}));
    a.controller->TimeLeft = 42.75f;
    a.controller->LevelsToStartBeforeAd = 2;
    // One of the two words is found and "dog" is left, so the board is still in play when it is
    // saved.
    ASSERT_TRUE(a.controller->OnWordSelected({0, 4}, {0, 0}));  // the odd word, read backwards
    first->SendToBackground(true);                              // going to the background saves
    const std::string saved = first.storage->files.at(SaveFile::FileName);
    // The text parses only if the quote and the backslash were escaped, so a failure here points
    // at the writer rather than at the restore.
    ASSERT_TRUE(JsonValue::Parse(saved)) << saved;

    Harness second;
    // The files must be in place before the scene loads, since loading is what reads them.
    second.storage->files = first.storage->files;
    TarvoScene b = LoadTarvoScene(second, ThreeModes());
    second.Step();  // the restore marks the found words at the end of the next frame
    TarvoController& c = *b.controller;
    EXPECT_EQ(c.selectedModeIndex, 1);
    EXPECT_EQ(c.selectedDifficultyIndex, 1);
    EXPECT_EQ(c.ActiveMode()->modeName, "一般");
    EXPECT_EQ(c.ActiveDifficulty()->difficultyName, "困難");
    EXPECT_EQ(c.ActiveCategory()->categoryName, "水果");
    EXPECT_EQ(c.ActiveBoardState, BoardState::BoardActive);
    EXPECT_FLOAT_EQ(c.TimeLeft, 42.75f);
    EXPECT_EQ(c.LevelsToStartBeforeAd, 2);
    EXPECT_EQ(c.FoundWords, std::set<std::u16string>{odd});
    ASSERT_TRUE(c.ActiveBoard);
    // The first Harness is still alive, so the restored board can be compared with the original
    // itself rather than with a copy built by hand.
    EXPECT_EQ(*c.ActiveBoard, *a.controller->ActiveBoard);
    // Shown again, with its found word marked and its capsule drawn.
    EXPECT_EQ(b.grid->characterItems.size(), 3u);
    // One highlight for the one found word; the three items counted above are the board's rows.
    EXPECT_EQ(b.grid->highlights.size(), 1u);
    EXPECT_TRUE(b.list->wordListItems.at(odd)->FoundIndicator()->ActiveSelf());
    EXPECT_FALSE(b.list->wordListItems.at(u"dog")->FoundIndicator()->ActiveSelf());
    // Finding "dog" completes the board only if the restored word counts towards the total: 1
    // restored + 1 new = 2 placed.
    EXPECT_EQ(c.OnWordSelected({1, 0}, {1, 2}), std::optional<std::u16string>(u"dog"));
    EXPECT_EQ(c.ActiveBoardState, BoardState::Completed);
}

TEST(SaveFile, ASequentialGameRestoresOnTheFirstWordNotYetFoundWithoutSliding) {
    SaveFile::Contents contents;
    contents.activeModeIndex = 2;  // sequential
    contents.activeDifficultyIndex = 0;
    contents.activeCategoryIndex = 0;
    contents.activeBoardState = BoardState::BoardActive;
    // Position 2 in the placements below is "C", the one word missing from the found words.
    contents.activeSeqIndex = 2;
    contents.foundWords = {u"B", u"A"};  // in no particular order
    contents.activeBoard =
        MakeBoard({u"ABC"}, {{u"A", {0, 0}, 0, 1}, {u"B", {0, 1}, 0, 1}, {u"C", {0, 2}, 0, 1}});
    Harness h;
    h.storage->files[SaveFile::FileName] = SaveFile::Write(contents);
    TarvoScene s = LoadTarvoScene(h, ThreeModes());
    h.Step();
    EXPECT_EQ(s.list->currentSequentialWord, u"C");
    // "C" is the last word, so once it is current nothing waits behind it.
    EXPECT_TRUE(s.list->sequentialWords.empty());
    Node& shown = s.list->wordListItems.at(u"C")->GetNode();
    EXPECT_TRUE(shown.ActiveSelf());
    EXPECT_EQ(shown.rect.anchoredPosition, Vec2(0, 0));
    // Resting at (0, 0) with no tween on its x position means the entry was put there directly,
    // not caught at the end of a slide.
    EXPECT_EQ(Tween::GetTween(shown, TweenType::PositionX), nullptr);
    // The pool may hold hidden entries as well, so the active ones are counted instead of the
    // pool's size.
    int shownEntries = 0;
    for (const Handle<Node>& entry : s.list->sequentialItemPool.instantiatedObjects)
        shownEntries += entry->ActiveSelf();
    EXPECT_EQ(shownEntries, 1);
    EXPECT_EQ(s.grid->highlights.size(), 2u);
    // A one-letter word starts and ends on the same cell. Getting it back shows that the restored
    // word can be played, not just seen.
    EXPECT_EQ(s.controller->OnWordSelected({0, 2}, {0, 2}), std::optional<std::u16string>(u"C"));
}

TEST(SaveFile, ABrokenFileIsSetAsideWithAWarningAndTheGameStartsFresh) {
    // Everything up to the board is valid, so the cases that append to this fail because of their
    // board alone. The appended text must also close the outer object. The selected mode is 1 so
    // that the 0 expected later proves that nothing from the refused file was taken over.
    const std::string goodStart =
        "{\"SelectedModeIndex\":1,\"ActiveBoardState\":2,\"ActiveModeIndex\":0,\"ActiveDifficultyIndex\":0,"
        "\"ActiveCategoryIndex\":0,\"ActiveBoard\":";
    // The cases go from text that does not parse, through values of the wrong kind or range, to
    // boards that contradict themselves. In the placement case "ab" runs right from 0-0 and needs
    // column 1, but a board one column wide ends at column 0.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"not JSON", "{\"SelectedModeIndex\":1,"},
        {"empty", ""},
        {"not an object", "[1,2]"},
        {"a number of the wrong kind", "{\"SelectedModeIndex\":\"one\"}"},
        {"an unknown state", "{\"ActiveBoardState\":7}"},
        {"fewer rows than its size", goodStart + "{\"rowSize\":2,\"columnSize\":1,\"usedWords\":[],"
                                                 "\"boardCharacters\":[[97]],\"wordPlacements\":[]}}"},
        {"a row of the wrong length", goodStart + "{\"rowSize\":1,\"columnSize\":2,\"usedWords\":[],"
                                                  "\"boardCharacters\":[[97]],\"wordPlacements\":[]}}"},
        {"a placement off the board",
         goodStart +
             "{\"rowSize\":1,\"columnSize\":1,\"usedWords\":[\"ab\"],\"boardCharacters\":[[97]],"
             "\"wordPlacements\":[{\"word\":\"ab\",\"startingPosition\":\"0-0\",\"verticalDirection\":0,"
             "\"horizontalDirection\":1}]}}"},
        {"a start that is not row-column",
         goodStart +
             "{\"rowSize\":1,\"columnSize\":1,\"usedWords\":[\"a\"],\"boardCharacters\":[[97]],"
             "\"wordPlacements\":[{\"word\":\"a\",\"startingPosition\":\"-1-0\",\"verticalDirection\":0,"
             "\"horizontalDirection\":1}]}}"},
    };
    for (const auto& c : cases) {
        Harness h;
        h.storage->files[SaveFile::FileName] = c.text;
        TarvoScene s = LoadTarvoScene(h, ThreeModes());
        EXPECT_TRUE(h.log.Contains(LogLevel::Warning, "[TarvoController] The save file is not used because"))
            << c.name;
        // The file is moved, not copied: its old name is gone, and the same text, byte for byte,
        // is under the new one.
        EXPECT_EQ(h.storage->files.count(SaveFile::FileName), 0u) << c.name;
        EXPECT_EQ(h.storage->files.at("save_data.json.broken-1"), c.text) << c.name;
        EXPECT_EQ(s.controller->selectedModeIndex, 0) << c.name;
        EXPECT_EQ(s.controller->ActiveBoardState, BoardState::None) << c.name;
        EXPECT_FALSE(s.controller->ActiveBoard) << c.name;
        // Leaving the scene writes a new save under the usual name, which must parse and must not
        // touch the file set aside.
        h->LoadFixture("Elsewhere", [](Node&) {});
        EXPECT_TRUE(JsonValue::Parse(h.storage->files.at(SaveFile::FileName))) << c.name;
        EXPECT_EQ(h.storage->files.at("save_data.json.broken-1"), c.text) << c.name;  // still there
    }
}

TEST(SaveFile, MissingKeysReadAsZeroAndASelectionOutsideItsListFallsBackToTheFirst) {
    Harness h;
    // Index 7 is past the three modes, while difficulty 1 exists. Each selection is judged by
    // itself, so the bad one does not cost the good one.
    h.storage->files[SaveFile::FileName] = "{\"SelectedModeIndex\":7,\"SelectedDifficultyIndex\":1}";
    TarvoScene s = LoadTarvoScene(h, ThreeModes());
    EXPECT_EQ(s.controller->selectedModeIndex, 0);  // unset, then the first mode
    EXPECT_EQ(s.controller->selectedDifficultyIndex, 1);
    EXPECT_EQ(s.controller->activeCategoryIndex, 0);  // missing reads as 0, a valid position
    // Absent keys and a selection out of range are put right quietly, unlike the active values
    // that do not fit in the next test, which are logged.
    EXPECT_FALSE(h.log.Contains(LogLevel::Warning, "save file"));
}

// A save made for other content, or from before the parents edited the
// difficulties, never reaches a mode, difficulty or category that is not
// there; only what does not fit is left out, and the rest plays on.
TEST(SaveFile, WhatDoesNotFitTheConfigurationIsLeftOutAndTheRestIsKept) {
    // One row "abcd" with "ab" on columns 0 and 1 and "cd" on 2 and 3. No case marks "cd" as
    // found, so it is free to be selected at the end.
    const std::string board =
        "\"ActiveBoard\":{\"rowSize\":1,\"columnSize\":4,\"usedWords\":[\"ab\",\"cd\"],"
        "\"boardCharacters\":[[97,98,99,100]],\"wordPlacements\":[{\"word\":\"ab\",\"startingPosition\":\"0-0\","
        "\"verticalDirection\":0,\"horizontalDirection\":1},{\"word\":\"cd\",\"startingPosition\":\"0-2\","
        "\"verticalDirection\":0,\"horizontalDirection\":1}]}";
    // Mode 1, difficulty 0 and category 1 all exist in the setup, so whatever is dropped in the
    // cases that start with this is dropped for another reason.
    const std::string timed = "\"ActiveModeIndex\":1,\"ActiveDifficultyIndex\":0,\"ActiveCategoryIndex\":1,";
    // This board agrees with itself, with eleven rows of one cell and a word that fits, so it
    // reads without a problem and only its size is against it.
    std::string big = "\"ActiveBoard\":{\"rowSize\":11,\"columnSize\":1,\"usedWords\":[\"a\"],\"boardCharacters\":[";
    // The comma goes before every row but the first, giving [97],[97] and so on without a trailing
    // comma.
    for (int r = 0; r < 11; ++r) big += std::string(r ? "," : "") + "[97]";
    big += "],\"wordPlacements\":[{\"word\":\"a\",\"startingPosition\":\"0-0\",\"verticalDirection\":1,"
           "\"horizontalDirection\":0}]}";
    // The 16 is the length of the cell list being replaced. The row becomes "accd", so the
    // placement of "ab" now spells "ac" while "cd" is still right: one bad placement is enough to
    // lose the board. The text is copied first because replace changes the string it is called on.
    const std::string misspelt = std::string(board).replace(board.find("[[97,98,99,100]]"), 16, "[[97,99,99,100]]");
    const struct {
        const char* name;
        std::string text;
        bool boardKept;
        const char* mode;  // nullptr: no active mode
        const char* difficulty;
        const char* category;
        std::set<std::u16string> found;
        float timeLeft;
    } cases[] = {
        // A countdown shortened in the difficulties: the board stays, with the most time it can now have
        // (the difficulty's 70 s, half as much again for a board begun with 慢慢玩 on).
        {"more time than the difficulty gives",
         "{" + timed + "\"ActiveBoardState\":2,\"TimeLeft\":1000,\"FoundWords\":[\"ab\"]," + board + "}", true,
         "限時", "簡單", "水果", {u"ab"}, 105},
        {"one found word not on the board",
         "{" + timed + "\"ActiveBoardState\":2,\"TimeLeft\":30,\"FoundWords\":[\"zz\",\"ab\"]," + board + "}",
         true, "限時", "簡單", "水果", {u"ab"}, 30},
        {"word index past the words",
         "{" + timed + "\"ActiveBoardState\":2,\"TimeLeft\":30,\"ActiveSeqIndex\":5," + board + "}", true, "限時",
         "簡單", "水果", {}, 30},
        // No board in play: the mode and difficulty stay chosen.
        {"stale category without a board",
         "{\"ActiveModeIndex\":1,\"ActiveDifficultyIndex\":1,\"ActiveCategoryIndex\":2,\"TimeLeft\":30}", false,
         "限時", "困難", nullptr, {}, 30},
        {"mode out of range", "{\"ActiveModeIndex\":9,\"ActiveDifficultyIndex\":0,\"ActiveCategoryIndex\":0}",
         false, nullptr, "簡單", "動物", {}, 0},
        // A timed board whose difficulty is gone cannot run its clock (its first found word used to crash).
        {"difficulty out of range",
         "{\"ActiveModeIndex\":1,\"ActiveDifficultyIndex\":7,\"ActiveBoardState\":2,\"FoundWords\":[\"ab\"]," +
             board + "}",
         false, "限時", nullptr, "動物", {}, 0},
        {"board without its settings", "{\"ActiveBoardState\":2,\"ActiveModeIndex\":-1," + board + "}", false,
         nullptr, "簡單", "動物", {}, 0},
        {"board larger than any difficulty", "{" + timed + "\"ActiveBoardState\":2,\"TimeLeft\":30," + big + "}",
         false, "限時", "簡單", "水果", {}, 30},
        {"placement the cells do not spell", "{" + timed + "\"ActiveBoardState\":2,\"TimeLeft\":30," + misspelt + "}",
         false, "限時", "簡單", "水果", {}, 30},
        {"found words without a board", "{\"FoundWords\":[\"x\"],\"ActiveModeIndex\":0}", false, "一般", "簡單",
         "動物", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        h.storage->files[SaveFile::FileName] = c.text;
        TarvoScene s = LoadTarvoScene(h, ThreeModes());
        // The restore finishes its marking at the end of a frame, so the checks wait for it.
        h.StepFrames(2);
        TarvoController& t = *s.controller;
        EXPECT_TRUE(h.log.Contains(LogLevel::Warning, "does not fit"));
        // A file that reads well but does not fit is not set aside as broken; its usable parts
        // stay in use.
        EXPECT_EQ(h.storage->files.count("save_data.json.broken-1"), 0u);
        // The lookups give null for an index that is not there, so both sides turn null into
        // "none" and can be compared as text.
        EXPECT_EQ(t.ActiveMode() ? t.ActiveMode()->modeName : "none", c.mode ? c.mode : "none");
        EXPECT_EQ(t.ActiveDifficulty() ? t.ActiveDifficulty()->difficultyName : "none",
                  c.difficulty ? c.difficulty : "none");
        EXPECT_EQ(t.ActiveCategory() ? t.ActiveCategory()->categoryName : "none", c.category ? c.category : "none");
        EXPECT_EQ(t.FoundWords, c.found);
        EXPECT_NEAR(t.TimeLeft, c.timeLeft, 0.1);  // two frames of a running clock at most
        if (c.boardKept) {
            ASSERT_TRUE(t.ActiveBoard);
            EXPECT_EQ(t.ActiveBoardState, BoardState::BoardActive);
            EXPECT_EQ(s.grid->characterItems.size(), 1u);  // its one row shown again
            // The word not yet found can still be selected, so the kept board is really in play.
            EXPECT_EQ(t.OnWordSelected({0, 2}, {0, 3}), std::optional<std::u16string>(u"cd"));
        } else {
            EXPECT_FALSE(t.ActiveBoard);
            EXPECT_NE(t.ActiveBoardState, BoardState::BoardActive);
            EXPECT_FALSE(t.OnWordSelected({0, 0}, {0, 1}));  // and nothing breaks
        }
        // What was kept is what the next save holds.
        h->LoadFixture("Elsewhere", [](Node&) {});
        std::string problem;
        const auto saved = SaveFile::Read(h.storage->files.at(SaveFile::FileName), problem);
        ASSERT_TRUE(saved) << problem;
        // The next save must agree with what was kept, or a dropped board would come back at the
        // following start.
        EXPECT_EQ(saved->activeBoard.has_value(), c.boardKept);
    }
}

TEST(SaveFile, SavingWhileTheWorkerGeneratesStoresStateOneAndNoBoardWhichIsNotRestored) {
    Harness first;
    TarvoScene a = LoadTarvoScene(first, ThreeModes());
    a.controller->StartCategory(0);
    // No frame has been stepped since StartCategory, so no board has arrived when this save is
    // made.
    first->SendToBackground(true);  // before the worker is back
    const std::string saved = first.storage->files.at(SaveFile::FileName);
    EXPECT_NE(saved.find("\"ActiveBoardState\":1"), std::string::npos);
    EXPECT_NE(saved.find("\"ActiveBoard\":\"null\""), std::string::npos);

    Harness second;
    second.storage->files = first.storage->files;
    TarvoScene b = LoadTarvoScene(second, ThreeModes());
    // A few frames give a board time to appear if one were restored by mistake.
    second.StepFrames(3);
    // The state comes back as it was saved, but with no board and no rows in the grid.
    EXPECT_EQ(b.controller->ActiveBoardState, BoardState::Generating);
    EXPECT_FALSE(b.controller->ActiveBoard);
    EXPECT_TRUE(b.grid->characterItems.empty());
}

TEST(SaveFile, AFailedWriteKeepsTheFileBeforeIt) {
    Harness h;
    TarvoScene s = LoadTarvoScene(h, ThreeModes());
    // A good save has to exist first, so that there is something for the failed write to spoil.
    ASSERT_TRUE(s.controller->Save());
    const std::string before = h.storage->files.at(SaveFile::FileName);
    // This makes the next save differ from the one on disk; with equal contents the last check
    // would pass even if the file had been overwritten.
    s.controller->SetSelectedMode(2);
    h.storage->failWrites = true;  // a full disk
    EXPECT_FALSE(s.controller->Save());
    EXPECT_TRUE(h.log.Contains(LogLevel::Warning, "[TarvoController] The save file could not be written"));
    EXPECT_EQ(h.storage->files.at(SaveFile::FileName), before);
}

}  // namespace
}  // namespace nadi
