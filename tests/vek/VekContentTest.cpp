// Every word the reveal game can show or speak has a reading for the zh-TW
// voice: the words of every category it may be given, and the texts of its
// scenes, read through the same pinyin code the speech uses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/SceneRegistry.h"
#include "app/kit/CategoryFile.h"
#include "platform/core/Log.h"
#include "platform/espeak/PinyinTable.h"
#include "platform/services/AssetResources.h"
#include "platform/ui/Text.h"
#include "shell/LevelTable.h"
#include "tests/RealAssets.h"

using namespace nadi;

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

PinyinTable SpeechTable() {
    PinyinTable table;
    EXPECT_TRUE(table.LoadWordsFile(std::string(NADI_TEST_ASSETS) + "/pronunciation.tsv"));
    const std::string unihan = PinyinTable::FindUnihan(NADI_TEST_BUILT_ASSETS);
    if (!unihan.empty()) table.LoadUnihan(unihan);
    return table;
}

// The reading, or a note of the characters nobody can read.
std::string ReadingOf(const PinyinTable& table, const std::string& text) {
    LogCapture log;
    const std::string pinyin = table.ToPinyin(text);
    if (log.Contains(LogLevel::Warning, "No reading")) return "<no reading for some of '" + text + "'>";
    return pinyin;
}

bool HasHan(const std::string& text) {
    // Every CJK ideograph in UTF-8 starts with a lead byte 0xE3..0xE9.
    for (unsigned char c : text)
        if (c >= 0xE3 && c <= 0xE9) return true;
    return false;
}

std::set<std::string> SceneTexts(const char* scene) {
    Harness h(test::RealAssets());
    RegisterAllScenes(h.engine());
    EXPECT_TRUE(h->LoadSceneNow(scene));
    h.Step();
    std::set<std::string> texts;
    for (Text* t : h->SceneRoot().GetAllInChildren<Text>(true))
        if (HasHan(t->text)) texts.insert(t->text);
    return texts;
}

}  // namespace

TEST(VekContent, EveryCategoryWordReadsAsItsFileSays) {
    const PinyinTable table = SpeechTable();
    int words = 0;
    for (const auto& file : fs::directory_iterator(fs::path(NADI_TEST_ASSETS) / "categories")) {
        if (file.path().extension() != ".tsv") continue;
        for (const CategoryEntry& entry : CategoryFile::Parse(ReadFile(file.path()), file.path().string())) {
            EXPECT_EQ(ReadingOf(table, entry.name), entry.pinyin) << file.path().filename() << ": " << entry.name;
            ++words;
        }
    }
    EXPECT_GT(words, 100);
}

TEST(VekContent, EverySceneTextHasTheRightReading) {
    const PinyinTable table = SpeechTable();
    for (const char* scene : {"Nadi_Vek", "VekStartMenu"}) {
        const std::set<std::string> texts = SceneTexts(scene);
        EXPECT_TRUE(texts.count("看影子猜一猜")) << scene;
        for (const std::string& text : texts) {
            const std::string reading = ReadingOf(table, text);
            EXPECT_FALSE(reading.empty() || reading[0] == '<') << scene << ": " << reading;
        }
    }
    // The words whose characters read otherwise on their own.
    struct Case {
        const char* text;
        const char* pinyin;
    };
    const Case cases[] = {
        {"看影子猜一猜", "kan4 ying3 zi5 cai1 yi1 cai1"},
        {"這是什麼？", "zhe4 shi4 shen2 me5"},
        {"黑黑的影子是什麼？", "hei1 hei1 de5 ying3 zi5 shi4 shen2 me5"},
        {"選出它的名字！", "xuan3 chu1 ta1 de5 ming2 zi4"},
        {"開始玩", "kai1 shi3 wan2"},
        {"回主選單", "hui2 zhu3 xuan3 dan1"},
        {"重新開始", "chong2 xin1 kai1 shi3"},
    };
    for (const Case& k : cases) EXPECT_EQ(ReadingOf(table, k.text), k.pinyin) << k.text;
}

// What a kindergarten teacher in Taiwan would check before letting children
// play the level path: every level's category is long enough, every picture
// is there, the pictures belong to their category's name, and the words read
// the way they are said in Taiwan.
TEST(VekContent, LevelCategoriesHoldWhatTheirNamesSay) {
    AssetResources resources(NADI_TEST_ASSETS);
    const auto levels = LevelTable::Read(resources);
    ASSERT_EQ(levels.size(), 10u);
    std::map<std::string, std::set<std::string>> byCategory;
    for (const LevelEntry& level : levels) {
        SCOPED_TRACE(level.category);
        LogCapture log;
        const auto pictures = CategoryFile::LoadPictures(resources, level.category);
        EXPECT_GE(pictures.size(), 18u);
        EXPECT_FALSE(log.Contains(LogLevel::Warning, "")) << "a picture is missing";
        for (const CategoryEntry& entry : CategoryFile::Read(resources, level.category))
            byCategory[level.category].insert(entry.name);
    }
    // Not insects, not vegetables: the level is named for what it holds.
    EXPECT_FALSE(byCategory.count("昆蟲類"));
    struct Misfit {
        const char* category;
        const char* picture;
    };
    for (const Misfit& m : {Misfit{"小動物", "蜘蛛網"}, Misfit{"蔬菜", "沙拉"}, Misfit{"蔬菜", "蘑菇"}})
        EXPECT_FALSE(byCategory[m.category].count(m.picture)) << m.category << " holds " << m.picture;
}

TEST(VekContent, WordsReadTheWayTheyAreSaidInTaiwan) {
    const PinyinTable table = SpeechTable();
    struct Case {
        const char* text;
        const char* pinyin;
    };
    const Case cases[] = {
        {"星期", "xing1 qi2"},  {"垃圾桶", "le4 se4 tong3"}, {"企鵝", "qi4 e2"},      {"蝸牛", "gua1 niu2"},
        {"小動物", "xiao3 dong4 wu4"}, {"香菇", "xiang1 gu1"}, {"南瓜", "nan2 gua1"},
    };
    for (const Case& k : cases) EXPECT_EQ(ReadingOf(table, k.text), k.pinyin) << k.text;
    // The quiz's question, read as a whole sentence.
    EXPECT_NE(ReadingOf(table, "一個星期有幾天？").find("xing1 qi2"), std::string::npos);
}
