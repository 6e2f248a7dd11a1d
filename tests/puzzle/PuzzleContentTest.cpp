// The puzzle's content in assets/tarvo/: enough categories of words that
// have pictures and readings, modes and difficulties that fit words of two to
// four characters, and fill characters that spell no word of a category.
#include <gtest/gtest.h>

#include <set>

#include "app/kit/PuzzleContent.h"
#include "platform/core/Log.h"
#include "platform/services/AssetResources.h"
#include "tarvo/TarvoController.h"
#include "tarvo/TextCodec.h"
#include "platform/espeak/PinyinTable.h"

namespace nadi {
namespace {

// Gives the largest maxWordLength of the difficulties, or 0 when there are none. The first test
// passes it on as the limit for category words, so a word counts as long as some difficulty can
// take it.
std::size_t LongestWord(const PuzzleContent& content) {
    std::size_t longest = 0;
    for (const auto& d : content.difficulties) longest = std::max(longest, std::size_t(d.maxWordLength));
    return longest;
}

TEST(PuzzleContent, TheShippedCategoriesModesAndDifficultiesFitTogether) {
    AssetResources assets(NADI_TEST_ASSETS);
    LogCapture log;
    const PuzzleContent content = PuzzleContent::Read(assets);
    // The streamed message is evaluated only when the expectation fails, so front() is reached
    // only with at least one line captured.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;

    // A fatal check, because the loop below would pass without testing anything on an empty list.
    ASSERT_GE(content.categories.size(), 8u);
    std::set<std::u16string> everyCharacter;
    for (const CategoryInfo& category : content.categories) {
        EXPECT_TRUE(category.categoryIcon) << category.categoryName;
        // A fresh capture for each category, so that a logged line can be blamed on the category
        // named in the failure.
        LogCapture checks;
        const auto words = TarvoController::CheckCategoryWords(category.categoryName, category.wordsFile,
                                                               LongestWord(content), {});
        EXPECT_TRUE(checks.Lines().empty()) << category.categoryName;
        EXPECT_GE(words.size(), 12u) << category.categoryName;
        for (const std::u16string& word : words) {
            // size() counts UTF-16 units, so a character outside the basic plane would count as
            // two here.
            EXPECT_GE(word.size(), 2u) << category.categoryName;
            EXPECT_LE(word.size(), 4u) << category.categoryName;
            // The picture is looked up by the word itself, so a word changed in the list needs its
            // picture renamed too.
            EXPECT_TRUE(assets.LoadPicture("Images/" + ToUtf8(word))) << ToUtf8(word) << " has no picture";
            for (char16_t ch : word) everyCharacter.insert(std::u16string(1, ch));
        }
    }

    bool free = false, timed = false, oneAtATime = false;
    for (const ModeInfo& mode : content.modes) {
        // A free mode has neither flag, while a mode with both flags counts as timed and as one at
        // a time.
        free |= !mode.isTimed && !mode.isSequential;
        timed |= mode.isTimed;
        oneAtATime |= mode.isSequential;
    }
    EXPECT_TRUE(free && timed && oneAtATime);

    ASSERT_EQ(content.difficulties.size(), 3u);
    for (const DifficultyInfo& d : content.difficulties) {
        EXPECT_GE(d.maxWordLength, 4) << d.difficultyName;
        // The shorter side decides: with at least 4 cells both ways, a four-character word fits
        // across, down and diagonally.
        EXPECT_GE(std::min(d.boardRowSize, d.boardColumnSize), 4)
            << d.difficultyName;  // room for four characters
        // Leaves room even if no two words share a cell: 5 words on a 6 x 6 board take at most 20
        // of 36 cells.
        EXPECT_LE(d.maxWords * 4, d.boardRowSize * d.boardColumnSize) << d.difficultyName;
        EXPECT_GT(d.timedModeStartTime, 0) << d.difficultyName;
    }

    // Fill characters from the words would spell accidental words all over the board.
    EXPECT_GE(content.randomCharacters.size(), 50u);
    for (char16_t ch : content.randomCharacters) {
        // Each char16_t is used alone as a letter, so half of a surrogate pair would not be a
        // character.
        EXPECT_FALSE(ch >= 0xD800 && ch <= 0xDFFF);
        // With no character in common, a run of cells that includes a fill character can't match a
        // category word.
        EXPECT_EQ(everyCharacter.count(std::u16string(1, ch)), 0u) << ToUtf8(std::u16string(1, ch));
        EXPECT_NE(ch, u' ');
    }
}

TEST(PuzzleContent, BrokenLinesAreSkippedWithAWarningNamingTheFileAndLine) {
    LogCapture log;
    const auto modes =
        PuzzleContent::ParseModes("# comment\n自由\t0\tno\tno\r\n壞\t9\tno\tno\n缺\t0\tyes\n", "m.tsv");
    ASSERT_EQ(modes.size(), 1u);
    EXPECT_EQ(modes[0].modeName, "自由");
    const auto difficulties =
        PuzzleContent::ParseDifficulties("大\t300\t300\t5\t4\t60\t5\n好\t6\t6\t5\t4\t60.5\t5\n", "d.tsv");
    ASSERT_EQ(difficulties.size(), 1u);  // a board of 300 x 300 is refused
    EXPECT_FLOAT_EQ(difficulties[0].timedModeStartTime, 60.5f);
    const auto categories = PuzzleContent::ParseCategories("動物\t獅子\n../x\t獅子\n水果\n", "c.tsv");
    ASSERT_EQ(categories.size(), 1u);
    for (const char* where : {"m.tsv line 3", "m.tsv line 4", "d.tsv line 1", "c.tsv line 2", "c.tsv line 3"})
        EXPECT_TRUE(log.Contains(LogLevel::Warning, where)) << where;
}

// Everything the puzzle shows or speaks must be sayable in zh-TW: its words
// from the content's own table or, character by character, from Unihan.
TEST(PuzzleContent, EveryWordShownOrSpokenHasAReading) {
    PinyinTable table;
    ASSERT_TRUE(table.LoadWordsFile(std::string(NADI_TEST_ASSETS) + "/pronunciation.tsv"));
    const std::string unihan = PinyinTable::FindUnihan(NADI_TEST_BUILT_ASSETS);
    // An empty path means Unihan was not found; the test then goes on with the words file without
    // it.
    if (!unihan.empty()) table.LoadUnihan(unihan);

    AssetResources assets(NADI_TEST_ASSETS);
    const PuzzleContent content = PuzzleContent::Read(assets);
    // These texts are not part of the content read above, so a new label has to be added here by
    // hand to be covered.
    std::vector<std::string> texts = {"尋字遊戲", "繼續上一局",   "繼續",     "模式",     "難度",
                                      "類別",     "正在準備字謎", "再玩一次", "回主選單", "遊戲結束",
                                      "時間到",   "已尋得",       "限時"};
    for (const auto& m : content.modes) texts.push_back(m.modeName);
    for (const auto& d : content.difficulties) texts.push_back(d.difficultyName);
    for (const auto& c : content.categories) {
        texts.push_back(c.categoryName);
        for (const auto& w : TarvoController::CheckCategoryWords(c.categoryName, c.wordsFile, 4, {}))
            texts.push_back(ToUtf8(w));
    }
    for (char16_t ch : content.randomCharacters) texts.push_back(ToUtf8(std::u16string(1, ch)));
    for (const std::string& text : texts) {
        // Captured per text, because a reading that comes back with a logged complaint must fail
        // as well as an empty one.
        LogCapture log;
        EXPECT_FALSE(table.ToPinyin(text).empty()) << text;
        EXPECT_TRUE(log.Lines().empty()) << text << ": " << (log.Lines().empty() ? "" : log.Lines()[0].text);
    }
}

}  // namespace
}  // namespace nadi
