// 注音 from tone-numbered pinyin, and the readings it is made from: the
// content's words first (垃圾 as Taiwan reads it), then single characters.
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/espeak/PinyinTable.h"
#include "platform/espeak/TableReadings.h"
#include "platform/services/Zhuyin.h"

namespace nadi::test {
namespace {

std::string Written(std::string_view pinyin) {
    const auto z = Zhuyin::FromPinyin(pinyin);
    return z ? z->Text() : "none";
}

TEST(Zhuyin, EveryInitialAndFinalAndTheSpellingRules) {
    struct Case {
        const char* pinyin;
        const char* zhuyin;
    };
    const Case cases[] = {
        // Each initial.
        {"ba1", "ㄅㄚ"}, {"pa2", "ㄆㄚˊ"}, {"ma3", "ㄇㄚˇ"}, {"fa4", "ㄈㄚˋ"}, {"de5", "˙ㄉㄜ"}, {"ta1", "ㄊㄚ"},
        {"na4", "ㄋㄚˋ"}, {"la1", "ㄌㄚ"}, {"ge1", "ㄍㄜ"}, {"ke3", "ㄎㄜˇ"}, {"he2", "ㄏㄜˊ"}, {"ji1", "ㄐㄧ"},
        {"qi4", "ㄑㄧˋ"}, {"xi3", "ㄒㄧˇ"}, {"zha2", "ㄓㄚˊ"}, {"cha2", "ㄔㄚˊ"}, {"sha1", "ㄕㄚ"},
        {"re4", "ㄖㄜˋ"}, {"za2", "ㄗㄚˊ"}, {"ca1", "ㄘㄚ"}, {"sa3", "ㄙㄚˇ"},
        // Each final after an initial.
        {"bo1", "ㄅㄛ"}, {"tai4", "ㄊㄞˋ"}, {"bei3", "ㄅㄟˇ"}, {"hao3", "ㄏㄠˇ"}, {"gou3", "ㄍㄡˇ"},
        {"shan1", "ㄕㄢ"}, {"men2", "ㄇㄣˊ"}, {"tang2", "ㄊㄤˊ"}, {"deng1", "ㄉㄥ"}, {"dong4", "ㄉㄨㄥˋ"},
        {"jia1", "ㄐㄧㄚ"}, {"xie2", "ㄒㄧㄝˊ"}, {"niao3", "ㄋㄧㄠˇ"}, {"niu2", "ㄋㄧㄡˊ"}, {"tian1", "ㄊㄧㄢ"},
        {"lin2", "ㄌㄧㄣˊ"}, {"liang3", "ㄌㄧㄤˇ"}, {"ping2", "ㄆㄧㄥˊ"}, {"xiong2", "ㄒㄩㄥˊ"}, {"gu3", "ㄍㄨˇ"},
        {"gua1", "ㄍㄨㄚ"}, {"guo3", "ㄍㄨㄛˇ"}, {"kuai4", "ㄎㄨㄞˋ"}, {"gui4", "ㄍㄨㄟˋ"}, {"duan3", "ㄉㄨㄢˇ"},
        {"kun1", "ㄎㄨㄣ"}, {"chuang2", "ㄔㄨㄤˊ"},
        // ü: after j q x written u; after l n written v (or u: / ü).
        {"ju4", "ㄐㄩˋ"}, {"que4", "ㄑㄩㄝˋ"}, {"xuan3", "ㄒㄩㄢˇ"}, {"jun1", "ㄐㄩㄣ"}, {"lv4", "ㄌㄩˋ"},
        {"nv3", "ㄋㄩˇ"}, {"lu:4", "ㄌㄩˋ"}, {"nüe4", "ㄋㄩㄝˋ"}, {"lve4", "ㄌㄩㄝˋ"}, {"lu4", "ㄌㄨˋ"},
        // -i after zh ch sh r z c s is not written.
        {"zhi1", "ㄓ"}, {"chi1", "ㄔ"}, {"shi4", "ㄕˋ"}, {"ri4", "ㄖˋ"}, {"zi5", "˙ㄗ"}, {"ci2", "ㄘˊ"},
        {"si4", "ㄙˋ"},
        // Syllables without an initial.
        {"yi1", "ㄧ"}, {"ya2", "ㄧㄚˊ"}, {"ye3", "ㄧㄝˇ"}, {"yao4", "ㄧㄠˋ"}, {"you3", "ㄧㄡˇ"},
        {"yan2", "ㄧㄢˊ"}, {"yin1", "ㄧㄣ"}, {"yang2", "ㄧㄤˊ"}, {"ying1", "ㄧㄥ"}, {"yong3", "ㄩㄥˇ"},
        {"yu3", "ㄩˇ"}, {"yue4", "ㄩㄝˋ"}, {"yuan2", "ㄩㄢˊ"}, {"yun2", "ㄩㄣˊ"}, {"wu3", "ㄨˇ"},
        {"wa1", "ㄨㄚ"}, {"wo3", "ㄨㄛˇ"}, {"wai4", "ㄨㄞˋ"}, {"wei4", "ㄨㄟˋ"}, {"wan3", "ㄨㄢˇ"},
        {"wen2", "ㄨㄣˊ"}, {"wang2", "ㄨㄤˊ"}, {"weng1", "ㄨㄥ"}, {"a1", "ㄚ"}, {"e2", "ㄜˊ"}, {"ai4", "ㄞˋ"},
        {"ou3", "ㄡˇ"}, {"an1", "ㄢ"}, {"en1", "ㄣ"}, {"ang2", "ㄤˊ"}, {"er2", "ㄦˊ"}, {"er4", "ㄦˋ"},
        // Erhua, capitals, no tone number (the neutral tone).
        {"huar1", "ㄏㄨㄚㄦ"}, {"Ma3", "ㄇㄚˇ"}, {"ma", "˙ㄇㄚ"},
        // Not pinyin.
        {"xyz1", "none"}, {"ja1", "none"}, {"zh1", "none"}, {"ba6", "none"}, {"", "none"}, {"ba1x", "none"},
    };
    for (const Case& c : cases) EXPECT_EQ(Written(c.pinyin), c.zhuyin) << c.pinyin;
}

TEST(Zhuyin, ToneMarksGoBesideTheColumnAndTheNeutralDotAbove) {
    const Zhuyin le = *Zhuyin::FromPinyin("le4");
    EXPECT_EQ(le.symbols, (std::vector<char32_t>{U'ㄌ', U'ㄜ'}));
    EXPECT_EQ(le.ToneMark(), U'ˋ');
    EXPECT_EQ(Zhuyin::FromPinyin("ma1")->ToneMark(), 0);  // the first tone is not marked
    EXPECT_EQ(Zhuyin::FromPinyin("ma5")->ToneMark(), U'˙');
    EXPECT_EQ(Zhuyin::FromPinyin("ma3")->ToneMark(), U'ˇ');
    EXPECT_EQ(Zhuyin::FromPinyin("ma2")->ToneMark(), U'ˊ');
}

TEST(Zhuyin, ReadingsComeFromTheWordTableThenTheCharacters) {
    Log::SetPrinting(false);
    PinyinTable table;
    table.AddWord("垃圾", "le4 se4");
    table.AddWord("怪詞", "guai4");  // a broken line: one syllable for two characters
    table.LoadUnihanText("U+5783\tkMandarin\tlā\nU+573E\tkMandarin\tjī\nU+6876\tkMandarin\ttǒng\n"
                         "U+602A\tkMandarin\tguài\nU+8A5E\tkMandarin\tcí\n");
    EXPECT_EQ(table.CharacterReadings("垃圾桶"), (std::vector<std::string>{"le4", "se4", "tong3"}));
    EXPECT_EQ(table.CharacterReadings("桶，A垃"), (std::vector<std::string>{"tong3", "", "", "la1"}));
    // Syllables that do not pair up with the characters are not shifted onto them.
    EXPECT_EQ(table.CharacterReadings("怪詞"), (std::vector<std::string>{"guai4", "ci2"}));
    Log::SetPrinting(true);
}

TEST(Zhuyin, TheGameReadsItsOwnWordsAsTheVoiceDoes) {
    TableReadings readings(std::string(NADI_TEST_ASSETS) + "/pronunciation.tsv", "", nullptr);
    readings.WaitUntilLoaded();
    const std::vector<std::string> trash = readings.CharacterReadings("垃圾桶");
    ASSERT_EQ(trash.size(), 3u);
    EXPECT_EQ(Zhuyin::FromPinyin(trash[0])->Text(), "ㄌㄜˋ");
    EXPECT_EQ(Zhuyin::FromPinyin(trash[1])->Text(), "ㄙㄜˋ");
    EXPECT_TRUE(readings.Shown());
    if (!PinyinTable::FindUnihan(NADI_TEST_BUILT_ASSETS).empty()) {
        EXPECT_EQ(readings.Generation(), 1);
        EXPECT_EQ(readings.CharacterReadings("鸚")[0], "ying1");  // not a word of the table
    }
    bool on = false;
    TableReadings switched(std::string(NADI_TEST_ASSETS) + "/pronunciation.tsv", "", [&] { return on; });
    EXPECT_FALSE(switched.Shown());
}

}  // namespace
}  // namespace nadi::test
