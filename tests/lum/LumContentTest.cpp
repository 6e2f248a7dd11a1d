// The intruder group files: how they are read, and the shipped sets.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "lum/LumGroupFile.h"
#include "platform/core/Log.h"
#include "platform/espeak/PinyinTable.h"
#include "platform/fakes/Fakes.h"
#include "platform/services/AssetResources.h"

using namespace nadi;

namespace {

using Names = LumGroupFile::Names;

// Counts the characters of UTF-8 text by skipping continuation bytes, those whose top two bits are
// 10. A Chinese character of three bytes thus counts once, where size() would give 3.
int CodePoints(std::string_view utf8) {
    int n = 0;
    for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
    return n;
}

// Counts the pieces between runs of whitespace, so extra blanks add nothing and an empty reading
// gives 0.
int Syllables(const std::string& pinyin) {
    std::istringstream in(pinyin);
    int n = 0;
    for (std::string s; in >> s;) ++n;
    return n;
}

}  // namespace

TEST(LumGroupFile, ReadsOneGroupPerLineAndSkipsWhatIsBroken) {
    LogCapture log;
    const auto groups = LumGroupFile::Parse("\xEF\xBB\xBF# a comment\n"
                                            "蘋果\t番茄\t櫻桃\r\n"
                                            "\n"
                                            "   \t \n"
                                            "狗 狼  狐狸\n"
                                            "貓\n"
                                            "汽車\t../secret\t警車\n"
                                            "西瓜\t..\n"
                                            "  葡萄\t藍莓  ",
                                            "lum/test.tsv");
    const std::vector<Names> expected{{"蘋果", "番茄", "櫻桃"}, {"狗", "狼", "狐狸"}, {"汽車", "警車"}, {"葡萄", "藍莓"}};
    EXPECT_EQ(groups, expected);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "lum/test.tsv line 6: a group needs at least two pictures"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "lum/test.tsv line 7: a picture name cannot hold a path; ../secret"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "lum/test.tsv line 8: a group needs at least two pictures"));
}

TEST(LumGroupFile, LeavesOutMissingPicturesAndGroupsLeftWithOne) {
    LogCapture log;
    FakeResources resources;
    // The first line keeps a and b, the second is left with c alone and is dropped, so d and e
    // move up to index 1.
    resources.texts["lum/set.tsv"] = "a\tb\tgone\nc\tgone\nd\te\n";
    resources.missing = {"Images/gone"};
    const auto groups = LumGroupFile::Load(resources, "set");
    ASSERT_EQ(groups.size(), 2u);
    ASSERT_EQ(groups[0].images.size(), 2u);
    EXPECT_EQ(groups[0].images[1]->name, "b");
    EXPECT_EQ(groups[1].images[0]->name, "d");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Images/gone of lum/set.tsv is missing"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "keeps fewer than two pictures"));

    EXPECT_TRUE(LumGroupFile::Load(resources, "none").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "lum/none.tsv could not be read"));
}

// Every shipped set: enough groups of 2 to 4 real pictures for 1400 points,
// and every name has a reading the voice can speak.
TEST(LumContent, ShippedSetsHaveEnoughGroupsOfPicturesWithReadings) {
    PinyinTable table;
    ASSERT_TRUE(table.LoadWordsFile(std::string(NADI_TEST_ASSETS) + "/pronunciation.tsv"));
    // The Unihan readings are optional: with no path found, the words file alone has to cover
    // every name.
    if (const std::string unihan = PinyinTable::FindUnihan(NADI_TEST_BUILT_ASSETS); !unihan.empty())
        table.LoadUnihan(unihan);

    AssetResources resources(NADI_TEST_ASSETS);
    int sets = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(NADI_TEST_ASSETS) + "/lum")) {
        if (entry.path().extension() != ".tsv") continue;
        const std::string set = entry.path().stem().string();
        SCOPED_TRACE(set);
        ++sets;
        LogCapture log;
        const auto groups = LumGroupFile::Load(resources, set);
        // The message after << is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
        EXPECT_GE(groups.size(), 16u);  // 14 solved groups make 1400
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        // The text is parsed a second time because Load gives pictures, while the size and reading
        // checks need the names as written in the file.
        for (const Names& names : LumGroupFile::Parse(text.str(), set)) {
            EXPECT_GE(names.size(), 2u);
            EXPECT_LE(names.size(), 4u);
            for (const std::string& name : names) {
                SCOPED_TRACE(name);
                // Expects one syllable for each character: a name of two characters must give two
                // pieces of pinyin.
                EXPECT_EQ(Syllables(table.ToPinyin(name)), CodePoints(name));
            }
        }
    }
    // Without this a folder with no .tsv files would pass, as the loop would check nothing.
    EXPECT_GE(sets, 3);
    // The words the scene shows.
    for (std::string text : {"找不同", "時間到請稍等"}) EXPECT_EQ(Syllables(table.ToPinyin(text)), CodePoints(text));
}
