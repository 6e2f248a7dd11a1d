// The content of the pair-matching game: the word-pair files a parent edits,
// and a reading for every word the game shows or speaks.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/kit/CategoryFile.h"
#include "app/kit/PairFile.h"
#include "app/scenes/DovScenes.h"
#include "platform/core/Log.h"
#include "platform/core/OutsideText.h"
#include "platform/espeak/PinyinTable.h"
#include "platform/fakes/Fakes.h"
#include "platform/services/AssetResources.h"

using namespace nadi;

namespace {

namespace fs = std::filesystem;

// Lists the .tsv files directly inside `folder` by name without extension, which is the form
// PairFile::Read and CategoryFile::Read take. A folder that does not exist makes
// directory_iterator throw, so the test fails instead of passing on an empty list.
std::vector<std::string> Stems(const fs::path& folder) {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".tsv") out.push_back(entry.path().stem().string());
    // Directory order is unspecified; sorting keeps runs and their failure traces in the same
    // order everywhere.
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(DovContent, PairFileSkipsBrokenLinesAndSaysWhere) {
    LogCapture log;
    const std::string text =
        "\xEF\xBB\xBF# comment\r\n"
        "檸檬\t酸\r\n"
        "\n"
        "糖果 甜\n"       // no TAB
        "\t辣\n"          // no first word
        "鹽\t\n"          // no second word
        "咖啡\t苦\t黑\n"  // three words
        "檸檬\t甜\n"      // the same left word twice
        "  醋 \t 酸 \n"   // blanks around the words
        "苦瓜\t苦";       // no newline at the end
    const auto pairs = PairFile::Parse(text, "dov/味道.tsv");
    // Only the left word has to be unique: 酸 serves two pairs, while the second 檸檬 is dropped and
    // the first keeps its 酸.
    const std::vector<PairTextText> expected{{"檸檬", "酸"}, {"醋", "酸"}, {"苦瓜", "苦"}};
    EXPECT_EQ(pairs, expected);
    for (const char* where : {"dov/味道.tsv line 4", "line 5", "line 6", "line 7", "listed twice"})
        EXPECT_TRUE(log.Contains(LogLevel::Warning, where)) << where;
}

TEST(DovContent, AWordTooLongForItsButtonIsCut) {
    LogCapture log;
    std::string longWord;
    for (int i = 0; i < 20000; ++i) longWord += "甜";
    // The left words differ only in an x after 20000 characters, far past the cut, so they become
    // equal and the second line is dropped. That holds only if cutting comes before the check for
    // duplicates.
    const auto pairs =
        PairFile::Parse(longWord + "\t" + longWord + "\n" + longWord + "x\t苦\n", "dov/味道.tsv");
    ASSERT_EQ(pairs.size(), 1u) << "cut to the same word, the second is the first again";
    // The limit counts characters while substr counts bytes, and 甜 takes three bytes in UTF-8.
    EXPECT_EQ(pairs[0].firstText, longWord.substr(0, 3 * OutsideText::kMaxNameCharacters));
    EXPECT_EQ(pairs[0].secondText, pairs[0].firstText);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "a word is longer than"));
}

TEST(DovContent, AMissingSetOrAPathForANameGivesNoPairs) {
    LogCapture log;
    FakeResources resources;
    resources.texts["dov/味道.tsv"] = "檸檬\t酸\n";
    EXPECT_EQ(PairFile::Read(resources, "味道").size(), 1u);
    for (const char* set : {"沒有", "../味道", "dov/味道", ""}) {
        SCOPED_TRACE(set);
        // Cleared for each name, so that every refusal has to log its own error.
        log.Clear();
        EXPECT_TRUE(PairFile::Read(resources, set).empty());
        EXPECT_TRUE(log.Contains(LogLevel::Error, "no pairs"));
    }
}

// Every set is long enough for the boards, and clearing any set or category
// is worth the 1400 that opens the next level.
TEST(DovContent, EverySetAndCategoryCanReachTheUnlockScore) {
    AssetResources resources(NADI_TEST_ASSETS);
    const auto sets = Stems(fs::path(NADI_TEST_ASSETS) / "dov");
    // Without this an empty folder would pass, as the loop below would check nothing.
    ASSERT_GE(sets.size(), 2u);
    EXPECT_NE(std::find(sets.begin(), sets.end(), "食物的味道"), sets.end());
    for (const std::string& set : sets) {
        SCOPED_TRACE(set);
        LogCapture log;
        const auto pairs = PairFile::Read(resources, set);
        EXPECT_GE(pairs.size(), 12u);
        EXPECT_FALSE(log.Contains(LogLevel::Warning, ""));
        // The shortest set allowed above just gets there: 12 pairs at 120 points make 1440.
        EXPECT_GE(float(pairs.size()) * DovPointsPerPair(pairs.size()), 1400);
    }
    for (const std::string& category : Stems(fs::path(NADI_TEST_ASSETS) / "categories")) {
        SCOPED_TRACE(category);
        const size_t n = CategoryFile::Read(resources, category).size();
        EXPECT_GE(float(n) * DovPointsPerPair(n), 1400);
    }
    // Fewer pairs are worth more each: 30 give 3000 in total, while 12 and 6 both give 1440.
    EXPECT_EQ(DovPointsPerPair(30), 100);
    EXPECT_EQ(DovPointsPerPair(12), 120);
    EXPECT_EQ(DovPointsPerPair(6), 240);
}

TEST(DovContent, EveryWordShownOrSpokenHasAReading) {
    PinyinTable table;
    ASSERT_TRUE(table.LoadWordsFile(std::string(NADI_TEST_ASSETS) + "/pronunciation.tsv"));
    // The Unihan data is optional: where it is not found, the words file has to cover every word
    // alone.
    if (const std::string unihan = PinyinTable::FindUnihan(NADI_TEST_BUILT_ASSETS); !unihan.empty())
        table.LoadUnihan(unihan);

    AssetResources resources(NADI_TEST_ASSETS);
    // The level label's word is in no content file, so it is added by hand.
    std::vector<std::string> words{"關卡"};
    for (const std::string& set : Stems(fs::path(NADI_TEST_ASSETS) / "dov")) {
        words.push_back(set);
        for (const PairTextText& p : PairFile::Read(resources, set)) {
            words.push_back(p.firstText);
            words.push_back(p.secondText);
        }
    }
    for (const std::string& category : Stems(fs::path(NADI_TEST_ASSETS) / "categories"))
        for (const CategoryEntry& e : CategoryFile::Read(resources, category)) words.push_back(e.name);

    for (const std::string& word : words) {
        // A fresh capture for each word ties a warning to the word named in the failure message.
        LogCapture log;
        EXPECT_FALSE(table.ToPinyin(word).empty()) << word;
        EXPECT_FALSE(log.Contains(LogLevel::Warning, "No reading")) << word;
    }
}

// The readings of this game's own words, where a character has more than one.
TEST(DovContent, WordsWithTwoReadingsReadAsTheyMeanHere) {
    // Unihan is left out here, so these readings have to come without its help. 長, for one, can
    // also be zhang3, and 重 chong2.
    PinyinTable table;
    ASSERT_TRUE(table.LoadWordsFile(std::string(NADI_TEST_ASSETS) + "/pronunciation.tsv"));
    // The first entry spells out std::pair because a nested brace list alone gives the loop no
    // element type to deduce.
    for (auto [word, pinyin] : {std::pair{"長", "chang2"},
                                {"重", "zhong4"},
                                {"乾", "gan1"},
                                {"少", "shao3"},
                                {"相反", "xiang1 fan3"},
                                {"藥", "yao4"}})
        EXPECT_EQ(table.ToPinyin(word), pinyin) << word;
}
