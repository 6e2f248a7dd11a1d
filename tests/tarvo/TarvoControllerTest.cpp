// The puzzle controller: the word-file checks, the word choice, judging a
// line in both reading directions, found words and completion, the
// countdown, the interstitial count, and whole boards made on the worker.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "TarvoFixture.h"
#include "platform/core/Random.h"
#include "platform/services/AssetResources.h"
#include "tarvo/AdsController.h"
#include "tarvo/TextCodec.h"

namespace nadi {
namespace {

using namespace nadi::testing;

// An ads controller whose interstitials the test loads and closes.
class ScriptedAds : public AdsController {
    NADI_COMPONENT(ScriptedAds)
public:
    // While this is false a show is refused, with neither the count nor the stored callback
    // touched.
    bool loaded = false;
    int shows = 0;
    // Holds the callback from the last successful show. The test calls it to play the part of the
    // player closing the ad, and it stays set afterwards.
    std::function<void()> onClosed;
    bool IsInterstitialAdsEnabled() const override { return true; }
    bool ShowInterstitialAd(std::function<void()> closed) override {
        if (!loaded) return false;
        ++shows;
        onClosed = std::move(closed);
        return true;
    }
};

// The middle field is left null, as these tests need only the name and the words.
CategoryInfo Category(std::string name, std::string words) {
    return {std::move(name), nullptr, std::move(words)};
}

TEST(TarvoControllerWords, TheWordFileChecksKeepUsableWordsInFileOrder) {
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::u16string> filters;
        std::vector<std::u16string> words;
        std::vector<std::string> warnings;
    };
    // Whole warning lines are compared, so the category in these prefixes must match the one
    // passed to CheckCategoryWords below.
    const std::string invalid =
        "[TarvoController] A category word is invalid and will not be used. Category: 動物, Word: ";
    const std::string filtered =
        "[TarvoController] A category word contains a filter word, it cannot be placed on a board. Category: "
        "動物, Word: ";
    const Case cases[] = {
        {"line feeds", "cat\ndog", {}, {u"cat", u"dog"}, {}},
        {"carriage returns too", "cat\r\ndog\r", {}, {u"cat", u"dog"}, {}},
        {"the last copy is kept", "cat\ndog\ncat", {}, {u"dog", u"cat"}, {invalid + "cat"}},
        {"too long or with a space",
         "tiger\nbig cat\nelephants",
         {},
         {u"tiger"},
         {invalid + "big cat", invalid + "elephants"}},
        {"the first filter word is named",
         "abc\nxyz",
         {u"ab", u"bc"},
         {u"xyz"},
         {filtered + "abc, Filter Word: ab"}},
        {"an empty filter word filters nothing", "abc", {u""}, {u"abc"}, {}},
        // The board reads both ways, so the reverse would be refused on every placement.
        {"a word whose reverse holds a filter word", "abc\nxyz", {u"cb"}, {u"xyz"}, {filtered + "abc, Filter Word: cb"}},
        // Two code units would land in two cells.
        {"a character outside the basic plane", "𠮷野\n貓", {}, {u"貓"}, {invalid + "𠮷野"}},
        {"a final line feed adds no empty word", "貓\n狗\n", {}, {u"貓", u"狗"}, {}},
        {"blank lines are skipped quietly", "\n貓\n\r\n", {}, {u"貓"}, {}},
        {"an editor's byte-order mark is not part of a word", "\xEF\xBB\xBF貓", {}, {u"貓"}, {}},
        {"a word that reads like a placeholder is logged as it is",
         "a{2}b\nx",
         {u"b"},
         {u"x"},
         {filtered + "a{2}b, Filter Word: b"}},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // Eight is the length limit. "elephants" has nine letters and is refused for that, while
        // "big cat" has only seven characters and fails for its space alone.
        const auto words = TarvoController::CheckCategoryWords("動物", c.file, 8, c.filters);
        EXPECT_EQ(words, c.words) << c.name;
        std::vector<std::string> warnings;
        // Other log levels are passed over, but the warnings must match in number and order as
        // well as text.
        for (const LogLine& line : log.Lines())
            if (line.level == LogLevel::Warning) warnings.push_back(line.text);
        EXPECT_EQ(warnings, c.warnings) << c.name;
    }
}

TEST(TarvoControllerWords, ShortWordsFillMoreOfTheBoardThanLongOnes) {
    // Seven lengths, five words each: one pass takes 1, 1, 2, 2, 3, 3 and 4 words.
    std::vector<std::u16string> words;
    // Each word is one letter repeated, so length and letter together make all 35 distinct. The
    // check for repeated words further down relies on that.
    for (int length = 1; length <= 7; ++length)
        for (int i = 0; i < 5; ++i) words.push_back(std::u16string(std::size_t(length), char16_t(u'a' + i)));
    Random random(7);
    // The 16 words asked for are exactly one pass: 1 + 1 + 2 + 2 + 3 + 3 + 4. The random draw may
    // change which words are taken, but not how many of each length.
    const auto chosen =
        TarvoController::ChooseWords(words, 16, 7, TarvoController::WordLengthChoiceDivider, random);
    std::map<std::size_t, int> perLength;
    for (const auto& w : chosen) ++perLength[w.size()];
    EXPECT_EQ(perLength,
              (std::map<std::size_t, int>{{7, 1}, {6, 1}, {5, 2}, {4, 2}, {3, 3}, {2, 3}, {1, 4}}));

    // Words too long for the difficulty go first; asking for more than there
    // are takes every usable word once.
    const auto all = TarvoController::ChooseWords(words, 100, 5, 3, random);
    // Lengths 1 to 5 with five words each leave 25 usable words, well short of the 100 asked for.
    EXPECT_EQ(all.size(), 25u);
    EXPECT_TRUE(std::all_of(all.begin(), all.end(), [](const auto& w) { return w.size() <= 5; }));
    // std::unique only notices equal neighbours, so the copy is sorted first.
    auto sorted = all;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());

    // Without the divider the draw ignores lengths.
    EXPECT_EQ(TarvoController::ChooseWords(words, 10, 7, 0, random).size(), 10u);
    EXPECT_TRUE(TarvoController::ChooseWords({}, 10, 7, 3, random).empty());
    EXPECT_TRUE(TarvoController::ChooseWords(words, 0, 7, 3, random).empty());
}

// A loaded puzzle scene with counters on two of the controller's events. The harness is declared
// before the scene, so it is built first and destroyed last.
struct PlayScene {
    Harness h;
    TarvoScene s;
    int stateChanges = 0;
    int wordsFound = 0;
    explicit PlayScene(TarvoSetup setup = {}, std::vector<ModeInfo> modes = {}) {
        // An empty mode list leaves the setup's own modes alone, so a test that wants no modes at
        // all has to clear them in the setup.
        if (!modes.empty()) setup.modes = modes;
        s = LoadTarvoScene(h, setup);
        // Both handlers capture this, so a PlayScene must stay where it was constructed and not be
        // copied.
        s.controller->OnBoardStateChanged.Subscribe(*s.grid, [this] { ++stateChanges; });
        s.controller->OnWordFound.Subscribe(*s.grid, [this] { ++wordsFound; });
    }
    // A 5 x 5 board with "cat" across the top, "dog" down the left, and "tac"
    // reading "cat" backwards along row 4.
    void PlayBoard() {
        s.controller->TimeLeft = 60;  // a timed mode would otherwise run out at once
        // The board is handed over directly, without StartCategory, so the mode and difficulty are
        // selected here by hand.
        s.controller->activeModeIndex = 0;
        s.controller->activeDifficultyIndex = 0;
        std::vector<std::u16string> rows = {u"cat..", u"o....", u"g....", u".....", u"..tac"};
        // The last two numbers of a placement are the row step and the column step: "cat" moves 0,
        // 1 along row 0 and "cog" moves 1, 0 down column 0, sharing the corner c. The "tac" in row
        // 4 is left out of the placements on purpose.
        s.controller->SetActiveBoard(MakeBoard(rows, {{u"cat", {0, 0}, 0, 1}, {u"cog", {0, 0}, 1, 0}}));
        h.Step();
        // Activating the board raises state changes of its own. Clearing the count lets a test see
        // only those that follow.
        stateChanges = 0;
    }
};

TEST(TarvoController, ALineCountsInEitherDirectionWhereverTheWordLiesButOnlyOnce) {
    PlayScene p;
    p.PlayBoard();
    TarvoController& c = *p.s.controller;
    // Positions are row, then column. The line reads "tac", yet the result is the word as it is
    // listed, not as it was dragged.
    EXPECT_EQ(c.OnWordSelected({0, 2}, {0, 0}), std::optional<std::u16string>(u"cat"));  // backwards
    EXPECT_EQ(c.OnWordSelected({0, 0}, {0, 2}), std::nullopt);                           // found already
    EXPECT_EQ(c.OnWordSelected({4, 4}, {4, 2}), std::nullopt);  // also "cat", but it is found
    // This diagonal reads "c.", which is no word in either direction.
    EXPECT_EQ(c.OnWordSelected({0, 0}, {1, 1}), std::nullopt);
    EXPECT_EQ(p.wordsFound, 1);
    // One of the two words is still missing, so the board stays active.
    EXPECT_EQ(c.ActiveBoardState, BoardState::BoardActive);
    EXPECT_EQ(c.OnWordSelected({0, 0}, {2, 0}), std::optional<std::u16string>(u"cog"));
    EXPECT_EQ(c.ActiveBoardState, BoardState::Completed);
    EXPECT_EQ(p.wordsFound, 2);
    // Finding "cat" raised no state change. The single one counted here comes from completion.
    EXPECT_EQ(p.stateChanges, 1);
}

// The test above gets nothing from these same cells because "cat" was already found there. Here it
// is still open, so the unplaced copy is accepted.
TEST(TarvoController, AWordLyingOnTheBoardByChanceCountsToo) {
    PlayScene p;
    p.PlayBoard();
    // "tac" along the bottom row was never placed, but it reads "cat" backwards.
    EXPECT_EQ(p.s.controller->OnWordSelected({4, 2}, {4, 4}), std::optional<std::u16string>(u"cat"));
}

TEST(TarvoController, ASequentialModeOnlyAcceptsTheNextWord) {
    // The two flags are timed, then sequential.
    PlayScene p({}, {{"依序", SortType::Alphabetical, false, true}});
    p.PlayBoard();
    TarvoController& c = *p.s.controller;
    EXPECT_EQ(c.OnWordSelected({0, 0}, {2, 0}), std::nullopt);  // "cog" comes second
    // A refused word must not move the index, or the mode would skip "cat" and could not be
    // finished.
    EXPECT_EQ(c.ActiveSeqIndex, 0);
    EXPECT_EQ(c.OnWordSelected({0, 0}, {0, 2}), std::optional<std::u16string>(u"cat"));
    EXPECT_EQ(c.ActiveSeqIndex, 1);
    EXPECT_EQ(c.OnWordSelected({0, 0}, {2, 0}), std::optional<std::u16string>(u"cog"));
    EXPECT_EQ(c.ActiveSeqIndex, 2);
    EXPECT_EQ(c.ActiveBoardState, BoardState::Completed);
    // The index is now 2, past the last word, so a further selection has to be refused rather than
    // looked up.
    EXPECT_EQ(c.OnWordSelected({0, 0}, {0, 2}), std::nullopt);
}

TEST(TarvoController, TheCountdownRunsOnlyOnTheGameScreenWithoutAnAdAndFoundWordsAddTime) {
    PlayScene p({}, {{"限時", SortType::Alphabetical, true, false}});
    p.PlayBoard();
    TarvoController& c = *p.s.controller;
    c.TimeLeft = 10;
    // Only "cat" is found, which adds 5 seconds. "cog" is left open so that the board stays active
    // and the clock can still run.
    ASSERT_TRUE(c.OnWordSelected({0, 0}, {0, 2}));
    EXPECT_FLOAT_EQ(c.TimeLeft, 15);

    // The other screen, the ad and the pause are tried one at a time, each undone before the next,
    // so each must stop the clock by itself.
    c.shownScreenId = "main";
    p.h.StepSeconds(2);
    EXPECT_FLOAT_EQ(c.TimeLeft, 15);
    c.shownScreenId = TarvoController::GameScreenId;
    c.IsAdShowing = true;
    p.h.StepSeconds(2);
    EXPECT_FLOAT_EQ(c.TimeLeft, 15);
    c.IsAdShowing = false;
    p.h->SetTimeScale(0);  // paused
    p.h.StepSeconds(2);
    EXPECT_FLOAT_EQ(c.TimeLeft, 15);
    p.h->SetTimeScale(1);
    p.h.StepSeconds(1);
    // The time is taken off frame by frame, so the sum is compared with a tolerance.
    EXPECT_NEAR(c.TimeLeft, 14, 1e-3);

    p.stateChanges = 0;
    // This is longer than the 14 seconds left. The last frame may carry the time a little below
    // zero, hence the check for at most zero.
    p.h.StepSeconds(14.5);
    EXPECT_EQ(c.ActiveBoardState, BoardState::TimesUp);
    EXPECT_LE(c.TimeLeft, 0);
    EXPECT_EQ(p.stateChanges, 1);
    p.h.StepSeconds(1);
    EXPECT_EQ(p.stateChanges, 1);  // stopped

    // Part of a second still shows as a whole one, so 13.2 gives 14 while an exact 14.0 stays 14.
    // An overshoot of -0.5 rounds up to 0, so no negative time is shown.
    for (const auto& [left, shown] : {std::pair{13.2f, 14L}, {14.0f, 14L}, {-0.5f, 0L}}) {
        c.TimeLeft = left;
        EXPECT_EQ(c.TimeLeftInSeconds(), shown) << left;  // rounded up
    }
}

TEST(TarvoControllerCreateBoard, TheInterstitialIsTriedAtTheFirstStartAndEveryNthAfterOneWasShown) {
    TarvoSetup setup;
    setup.numLevelStartBeforeAdShown = 3;
    setup.categories = {Category("動物", "cat\ndog")};
    PlayScene p(setup);
    TarvoController& c = *p.s.controller;

    // Without an ads controller the count stands still.
    c.StartCategory(0);
    EXPECT_EQ(c.LevelsToStartBeforeAd, 0);
    EXPECT_FALSE(c.IsAdShowing);

    // The ads controller is added only now, so the start above ran without one.
    auto* ads = p.h->SceneRoot().AddChild("Ads")->AddComponent<ScriptedAds>();
    ASSERT_TRUE(AdsController::Exists(p.h.engine()));
    c.StartCategory(0);  // nothing loaded yet: no ad, and the next start tries again
    EXPECT_EQ(ads->shows, 0);
    // The start took the count from 0 to -1. A refused show does not reset it, so it stays due and
    // the next start asks again.
    EXPECT_EQ(c.LevelsToStartBeforeAd, -1);
    ads->loaded = true;
    c.StartCategory(0);
    EXPECT_EQ(ads->shows, 1);
    EXPECT_TRUE(c.IsAdShowing);
    // Only a shown ad sets the count back to the configured 3.
    EXPECT_EQ(c.LevelsToStartBeforeAd, 3);
    ads->onClosed();
    EXPECT_FALSE(c.IsAdShowing);
    std::vector<int> shownAt;
    // From 3 the count falls to 2, 1 and 0, so the third start shows an ad and resets it. The same
    // steps lead to the sixth.
    for (int start = 1; start <= 6; ++start) {
        c.StartCategory(0);
        if (c.IsAdShowing) {
            shownAt.push_back(start);
            // Without closing the ad, IsAdShowing would stay true and the following starts would
            // be recorded as well.
            ads->onClosed();
        }
    }
    EXPECT_EQ(shownAt, (std::vector<int>{3, 6}));
}

TEST(TarvoController, StartingWithoutASelectionOrWithoutListsIsLoggedAndDoesNothing) {
    TarvoSetup setup;
    setup.modes.clear();
    setup.difficulties.clear();
    setup.categories = {Category("動物", "cat")};
    // Loading reports both empty lists but still completes, so the controller is there to be
    // started.
    PlayScene p(setup);
    EXPECT_TRUE(
        p.h.log.Contains(LogLevel::Error, "[TarvoController] There are no Mode Infos set in the inspector."));
    EXPECT_TRUE(p.h.log.Contains(LogLevel::Error,
                                 "[TarvoController] There are no Difficulty Infos set in the inspector."));
    EXPECT_TRUE(
        p.h.log.Contains(LogLevel::Info, "[TarvoController] Save file location: memory:/save_data.json"));
    p.s.controller->StartCategory(0);
    EXPECT_TRUE(p.h.log.Contains(
        LogLevel::Error,
        "[TarvoController] Cannot start a category because there is no selected difficult."));
    EXPECT_EQ(p.s.controller->ActiveBoardState, BoardState::None);
    // The node called AsyncTask exists while a board is being made. Its absence shows that the
    // refused start never reached the worker.
    EXPECT_EQ(p.h->SceneRoot().Child("AsyncTask"), nullptr);
}

TEST(TarvoControllerCreateBoard, AStartedCategoryGeneratesOnTheWorkerAndBecomesActiveInTheModesOrder) {
    TarvoSetup setup;
    setup.modes = {{"長短", SortType::Length, false, false}};
    setup.difficulties = {{"簡單", 8, 8, 6, 6, 60, 5}};
    setup.categories = {Category("水果", "apple\nfig\nbanana\nkiwi\nlime\nplum\ntoolongword")};
    PlayScene p(setup);
    TarvoController& c = *p.s.controller;
    // Seven words are in the file, but "toolongword" has eleven letters and the board is only
    // eight cells each way.
    EXPECT_EQ(c.allCategoryWords.at("水果").size(), 6u);

    c.StartCategory(0);
    // The state changes within the call itself, while the board arrives only after later frames
    // have been stepped.
    EXPECT_EQ(c.ActiveBoardState, BoardState::Generating);
    EXPECT_EQ(p.stateChanges, 1);
    EXPECT_FALSE(c.ActiveBoard);
    // The wait ends on any state other than Generating, so a failure stops it too. That is why the
    // state is asserted separately next.
    ASSERT_TRUE(StepUntil(p.h, [&] { return c.ActiveBoardState != BoardState::Generating; }));
    ASSERT_EQ(c.ActiveBoardState, BoardState::BoardActive);
    EXPECT_EQ(p.stateChanges, 2);
    ASSERT_TRUE(c.ActiveBoard);
    const auto& used = c.ActiveBoard->usedWords;
    EXPECT_EQ(used.size(), 6u);
    // Only lengths are compared, so "kiwi", "lime" and "plum" may stand in any order among
    // themselves.
    EXPECT_TRUE(
        std::is_sorted(used.begin(), used.end(), [](auto& a, auto& b) { return a.size() < b.size(); }));
    EXPECT_EQ(c.ActiveCategory()->categoryName, "水果");
    EXPECT_EQ(p.s.grid->characterItems.size(), 8u);
    EXPECT_EQ(p.s.list->wordListItems.size(), 6u);

    // Every placed word can be found by dragging over it.
    for (const WordPlacement& w : c.ActiveBoard->wordPlacements) {
        // A word of n letters covers n - 1 steps from its start: "fig" from column 2 with a column
        // step of 1 ends at column 4.
        const int last = int(w.word.size()) - 1;
        const Position end{w.startingPosition.row + last * w.verticalDirection,
                           w.startingPosition.col + last * w.horizontalDirection};
        // The drag goes through the grid's own input handling instead of calling OnWordSelected,
        // so the cell positions are tested along with the judging.
        p.h.Drag(CellCentre(*p.s.grid, w.startingPosition.row, w.startingPosition.col),
                 CellCentre(*p.s.grid, end.row, end.col));
    }
    EXPECT_EQ(c.FoundWords.size(), 6u);
    EXPECT_EQ(c.ActiveBoardState, BoardState::Completed);
    EXPECT_EQ(p.s.grid->highlights.size(), 6u);
}

TEST(TarvoControllerCreateBoard, ABoardForAnEarlierStartIsNotShownUnderANewerOne) {
    TarvoSetup setup;
    setup.categories = {Category("動物", "cat\ndog"), Category("水果", "fig\nlime")};
    PlayScene p(setup);
    TarvoController& c = *p.s.controller;
    c.StartCategory(0);
    c.StartCategory(1);  // before the first board is back
    // Waiting for the state to change would stop at the first board shown. Waiting until no
    // AsyncTask node is left gives the outdated result its chance to arrive as well.
    ASSERT_TRUE(StepUntil(p.h, [&] { return p.h->SceneRoot().Child("AsyncTask") == nullptr; }));
    ASSERT_TRUE(c.ActiveBoard);
    auto used = c.ActiveBoard->usedWords;
    // The order of the used words is not under test here, so they are sorted before comparing.
    std::sort(used.begin(), used.end());
    EXPECT_EQ(used, (std::vector<std::u16string>{u"fig", u"lime"}));
    EXPECT_EQ(p.stateChanges, 3);  // generating twice, then active once
}

TEST(TarvoControllerCreateBoard, AFailedGenerationIsLoggedAndLeavesNoBoard) {
    // A board with no placed words could never be completed, so it counts as failed too.
    const struct {
        const char* name;
        std::u16string fill;
        std::string words;
    } cases[] = {
        {"nothing to fill the free cells with", u"", "cat"},
        {"an empty category", u"ab", ""},
        {"no word fits the board", u"ab", "elephant"},
    };
    for (const auto& c : cases) {
        TarvoSetup setup;
        setup.randomCharacters = c.fill;
        // On a 3 x 3 board "cat" just fits, so the first case fails only for want of fill
        // characters, while the eight letters of "elephant" fit no line.
        setup.difficulties = {{"簡單", 3, 3, 6, 8, 60, 5}};
        setup.categories = {Category("動物", c.words)};
        PlayScene p(setup);
        p.s.controller->StartCategory(0);
        ASSERT_TRUE(StepUntil(p.h, [&] { return p.s.controller->ActiveBoardState != BoardState::Generating; }))
            << c.name;
        // A failure must lead back to None. Left at Generating, the screens would wait for a board
        // that never comes.
        EXPECT_EQ(p.s.controller->ActiveBoardState, BoardState::None) << c.name;
        EXPECT_TRUE(p.h.log.Contains(LogLevel::Error, "[TarvoController] Failed to create board.")) << c.name;
        EXPECT_FALSE(p.s.controller->ActiveBoard) << c.name;
    }
}

TEST(TarvoControllerCreateBoard, FillCharactersOutsideTheBasicPlaneAreLeftOut) {
    TarvoSetup setup;
    // The first character takes two UTF-16 code units, and a cell holds one. Drawn unit by unit,
    // it would put half a character into a cell.
    setup.randomCharacters = u"𠮷山";
    setup.categories = {Category("動物", "貓")};
    PlayScene p(setup);
    p.s.controller->StartCategory(0);
    ASSERT_TRUE(StepUntil(p.h, [&] { return p.s.controller->ActiveBoardState != BoardState::Generating; }));
    ASSERT_TRUE(p.s.controller->ActiveBoard);
    // Half a surrogate pair would equal neither character, so this catches one in any cell.
    for (const std::u16string& row : p.s.controller->ActiveBoard->boardCharacters)
        for (char16_t ch : row) EXPECT_TRUE(ch == u'山' || ch == u'貓');
    EXPECT_TRUE(p.h.log.Contains(LogLevel::Warning, "Basic Multilingual Plane"));
}

}  // namespace
}  // namespace nadi

namespace nadi {
namespace {

using namespace nadi::testing;

// On a 2 x 2 board filled with b, "ab" reads from its a to every other cell:
// each board is sent back, and after the last try the board is used anyway.
TEST(TarvoControllerCreateBoard, ABoardThatSpellsAWordAgainIsMadeAgainAFewTimesThenUsed) {
    TarvoSetup setup;
    setup.difficulties = {{"小", 2, 2, 1, 2, 60, 5}};
    // The second category is never started. It is there to show that the vocabulary gathers the
    // words of every category.
    setup.categories = {{"字", nullptr, "ab"}, {"別的", nullptr, "xy"}};
    // With b as the only fill, the outcome does not depend on the random draw: the a always has
    // three b cells around it, one placed and two that spell the word again.
    setup.randomCharacters = u"b";
    PlayScene p(setup);
    LogCapture& log = p.h.log;
    TarvoController& c = *p.s.controller;
    EXPECT_EQ(c.Vocabulary(), (std::vector<std::u16string>{u"ab", u"xy"}));
    c.StartCategory(0);
    // The state stays at Generating between the tries, so this one wait covers them all.
    ASSERT_TRUE(StepUntil(p.h, [&] { return c.ActiveBoardState != BoardState::Generating; }));
    EXPECT_EQ(c.ActiveBoardState, BoardState::BoardActive);
    int retries = 0;
    for (const auto& line : log.Lines())
        if (line.text.find("The board also spells ab") != std::string::npos) ++retries;
    // One such line is logged for each board sent back. The closing warning is worded differently,
    // so it does not add to the count.
    EXPECT_EQ(retries, TarvoController::kBoardRetries);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Every board made for these words spells ab"));
    EXPECT_EQ(p.stateChanges, 2);  // the tries are one generation to the screens
}

}  // namespace
}  // namespace nadi
