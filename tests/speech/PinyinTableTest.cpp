// Text to pinyin: the content's table before Unihan, longest word first,
// tone marks to numbers, and what happens to characters nobody can read.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/espeak/PinyinTable.h"

namespace nadi {
namespace {

// A few Unihan lines in the file's own format. 果 reads guǒ there; the
// table below says guo4 on purpose, so a table hit and a Unihan hit differ.
constexpr const char* kUnihan =
    "# Unihan_Readings.txt\n"
    "U+679C\tkDefinition\tfruit\n"
    "U+679C\tkMandarin\tguǒ\n"
    "U+6C41\tkMandarin\tzhī\n"
    "U+7DA0\tkMandarin\tlǜ\n"
    "U+8272\tkMandarin\tsè\n"
    "U+9999\tkMandarin\txiāng\n"
    "U+4E07\tkMandarin\twàn mò\n"
    "U+7684\tkMandarin\tde\n";

PinyinTable MakeTable() {
    PinyinTable table;
    table.LoadWords("# word<TAB>pinyin\n蘋果\tping2 guo3\n果\tguo4\n蘋果汁\tping2 guo3 zhi1\n", "test table");
    table.LoadUnihanText(kUnihan);
    return table;
}

TEST(PinyinTable, TableFirstLongestMatchThenUnihan) {
    const PinyinTable table = MakeTable();
    struct Case {
        const char* text;
        const char* pinyin;
    } cases[] = {
        {"蘋果", "ping2 guo3"},
        {"蘋果汁", "ping2 guo3 zhi1"},  // the three-character word, not 蘋果 + 汁
        {"果蘋果", "guo4 ping2 guo3"},  // the table's 果 beats Unihan's
        {"汁", "zhi1"},                 // not in the table: Unihan
        {"綠色", "lv4 se4"},            // ǜ becomes v
        {"香的", "xiang1 de5"},         // no mark is the neutral tone
        {"萬", ""},                     // 萬 is U+842C, not in the readings
        {"万", "mo4"},                  // Taiwan's second reading
        {"ABC 123蘋果", "ABC 123 ping2 guo3"},
        {"２號蘋果", "2 ping2 guo3"},          // full-width digit reads as ASCII; 號 unknown here
        {"蘋果，香。", "ping2 guo3, xiang1"},  // a pause between phrases, none at the end
        {"「蘋果」", "ping2 guo3"},
    };
    for (const Case& c : cases) EXPECT_EQ(table.ToPinyin(c.text), c.pinyin) << c.text;

    PinyinTable mainland = MakeTable();
    mainland.SetTaiwanReadings(false);
    EXPECT_EQ(mainland.ToPinyin("万"), "wan4");
}

TEST(PinyinTable, ToneMarksBecomeNumbers) {
    struct Case {
        const char* marked;
        const char* numbered;
    } cases[] = {
        {"píng", "ping2"},
        {"guǒ", "guo3"},
        {"xiāng", "xiang1"},
        {"zhì", "zhi4"},
        {"lǜ", "lv4"},
        {"nǚ", "nv3"},
        {"lǘ", "lv2"},
        {"lǖ", "lv1"},
        {"lü", "lv5"},
        {"de", "de5"},
        {"ḿ", "m2"},
        {"ǹg", "ng4"},
        {"a\xCC\x81", "a2"},         // a + combining acute
        {"\xC3\xAA\xCC\x84", "e1"},  // ê + combining macron
        {"lu:4", "lv4"},
        {"Ping2", "ping2"},
        {"guo3", "guo3"},
        {"", ""},
        {"2ping", ""},
        {"pi2ng", ""},
        {"ping!", ""},
        {"蘋", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(PinyinTable::ToneNumbered(c.marked), c.numbered) << c.marked;
}

TEST(PinyinTable, UnreadableCharactersAreSkippedWithAWarning) {
    const PinyinTable table = MakeTable();
    LogCapture log;
    EXPECT_EQ(table.ToPinyin("蘋果😀蘋果😀"), "ping2 guo3 ping2 guo3");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Speech] No reading for '😀' in '蘋果😀蘋果😀'."));
    EXPECT_EQ(log.Lines().size(), 1u) << "one warning per character and text";

    log.Clear();
    EXPECT_EQ(table.ToPinyin("😀，"), "");
    EXPECT_EQ(table.ToPinyin("\xFF"), "");  // a broken byte
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Speech] No reading for '\xEF\xBF\xBD'"));
}

TEST(PinyinTable, BrokenTableLinesAreSkippedWithAWarning) {
    PinyinTable table;
    LogCapture log;
    const int taken = table.LoadWords(
        "\xEF\xBB\xBF蘋果\tpíng guǒ\r\n沒有拼音\n香蕉\tbanana!\n\n西瓜\txi1 gua1", "fruit.tsv");
    EXPECT_EQ(taken, 2);
    EXPECT_EQ(table.ToPinyin("蘋果西瓜"), "ping2 guo3 xi1 gua1");  // marks in the table are numbered too
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Line 2 of fruit.tsv"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Line 3 of fruit.tsv"));
}

TEST(PinyinTable, MissingFilesAreWarnings) {
    PinyinTable table;
    LogCapture log;
    EXPECT_FALSE(table.LoadWordsFile("/nonexistent/pronunciation.tsv"));
    EXPECT_FALSE(table.LoadUnihan("/nonexistent/Unihan_Readings.txt"));
    const std::string damaged = testing::TempDir() + "/damaged_Unihan.txt.bz2";
    std::ofstream(damaged, std::ios::binary) << "BZh91AY&SY not really bzip2";
    EXPECT_FALSE(table.LoadUnihan(damaged));
    EXPECT_EQ(log.Lines().size(), 3u);
    EXPECT_EQ(table.CharacterCount(), 0u);
}

// The voice and the 注音 read the same file: one copy of it, as long as the
// file is unchanged. Text loaded on top overrides a character and keeps the rest.
TEST(PinyinTable, TablesOfOneFileShareItAndLaterLinesWin) {
    const std::string path = testing::TempDir() + "/shared_Unihan.txt";
    std::ofstream(path, std::ios::binary) << kUnihan;
    PinyinTable a, b;
    ASSERT_TRUE(a.LoadUnihan(path));
    ASSERT_TRUE(b.LoadUnihan(path));
    EXPECT_TRUE(a.SharesCharactersWith(b));
    EXPECT_EQ(a.CharacterCount(), 7u);

    b.LoadUnihanText("U+679C\tkMandarin\tguò\nU+679C\tkMandarin\tguó\nU+8349\tkMandarin\tcǎo\n");
    EXPECT_FALSE(a.SharesCharactersWith(b));
    EXPECT_EQ(b.ToPinyin("果汁草"), "guo2 zhi1 cao3");  // the last line of 果 wins; 汁 is kept
    EXPECT_EQ(a.ToPinyin("果汁草"), "guo3 zhi1");

    std::ofstream(path, std::ios::binary | std::ios::app) << "U+8349\tkMandarin\tcǎo\n";
    PinyinTable c;
    ASSERT_TRUE(c.LoadUnihan(path));
    EXPECT_FALSE(c.SharesCharactersWith(a));  // the file changed: read anew
    EXPECT_EQ(c.ToPinyin("草"), "cao3");
}

// The readings the game finds: its own table, else unicode-data's file, bzip2 and all.
TEST(PinyinTable, ReadsTheInstalledUnihan) {
    const std::string path = PinyinTable::FindUnihan(NADI_TEST_BUILT_ASSETS);
    if (path.empty()) GTEST_SKIP() << "unicode-data is not installed";
    PinyinTable table;
    ASSERT_TRUE(table.LoadUnihan(path)) << "built without libbz2 (Debian: libbz2-dev)?";
    EXPECT_GT(table.CharacterCount(), 20000u);
    EXPECT_EQ(table.ToPinyin("蘋果綠"), "ping2 guo3 lv4");
}

// The game's own table, cut out of Unihan at build time, reads every character
// the whole Unihan file does, the same way, and is a small part of it.
TEST(PinyinTable, TheGamesReadingsTableKeepsEveryUnihanReading) {
    const std::string unihan = "/usr/share/unicode/Unihan_Readings.txt.bz2";
    if (!std::ifstream(unihan).good()) GTEST_SKIP() << "unicode-data is not installed";
    const std::string ours = PinyinTable::FindUnihan(NADI_TEST_BUILT_ASSETS);
    ASSERT_NE(ours.find(PinyinTable::kReadingsFile), std::string::npos) << ours;
    std::ifstream file(ours, std::ios::binary | std::ios::ate);
    EXPECT_LT(file.tellg(), 2 << 20);
    PinyinTable whole, cut;
    ASSERT_TRUE(whole.LoadUnihan(unihan));
    ASSERT_TRUE(cut.LoadUnihan(ours));
    EXPECT_EQ(cut.CharacterCount(), whole.CharacterCount());
    for (bool taiwan : {true, false}) {
        whole.SetTaiwanReadings(taiwan);
        cut.SetTaiwanReadings(taiwan);
        for (const char* text : {"蘋果綠", "垃圾桶", "企鵝和長頸鹿", "𠀀"})
            EXPECT_EQ(cut.ToPinyin(text), whole.ToPinyin(text)) << text;
    }
}

// Every line of the shipped table must be usable, or a picture name goes unspoken.
TEST(PinyinTable, ShippedPronunciationTableLoadsCleanly) {
    PinyinTable table;
    LogCapture log;
    ASSERT_TRUE(table.LoadWordsFile(std::string(NADI_TEST_ASSETS) + "/pronunciation.tsv"));
    EXPECT_GT(table.WordCount(), 100u);
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
    EXPECT_EQ(table.ToPinyin("蘋果"), "ping2 guo3");
}

// Taiwan's dictionary reads these second syllables in the neutral tone (and
// not the others): a wrong tone is what a child hears and copies.
TEST(PinyinTable, ShippedTableUsesTaiwansNeutralTones) {
    PinyinTable table;
    ASSERT_TRUE(table.LoadWordsFile(std::string(NADI_TEST_ASSETS) + "/pronunciation.tsv"));
    const std::pair<const char*, const char*> readings[] = {
        {"衣服", "yi1 fu5"},   {"鈴鐺", "ling2 dang5"}, {"鑰匙", "yao4 shi5"},   {"狐狸", "hu2 li5"},
        {"紅蘿蔔", "hong2 luo2 bo5"}, {"椅子", "yi3 zi5"},
        // Full tones in Taiwan, though neutral in some mainland usage.
        {"葡萄", "pu2 tao2"},  {"蘑菇", "mo2 gu1"},     {"味道", "wei4 dao4"},  {"便當", "bian4 dang1"},
        {"蒼蠅", "cang1 ying2"}, {"西瓜", "xi1 gua1"},
    };
    for (const auto& [word, pinyin] : readings) EXPECT_EQ(table.ToPinyin(word), pinyin) << word;
}

}  // namespace
}  // namespace nadi
