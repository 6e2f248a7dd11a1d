// The level category files a teacher edits: broken lines are skipped with a
// message that says where, and the rest of the level still loads.
#include <gtest/gtest.h>

#include "app/kit/CategoryFile.h"
#include "platform/core/Log.h"
#include "platform/fakes/Fakes.h"

using namespace nadi;

TEST(CategoryFile, ReadsNamesAndPinyinAndSkipsBrokenLines) {
    LogCapture log;
    const std::string text =
        "\xEF\xBB\xBF# comment\r\n"
        "椅子\tyi3 zi5\r\n"
        "\n"
        "   \n"
        "床 chuang2\n"           // no TAB
        "\tyao4 shi5\n"          // no name
        "../secret\tmi4 mi4\n"   // a path, not a picture name
        "椅子\tyi3 zi5\n"        // twice
        "  雨傘 \t yu3 san3 \n"  // blanks around the fields
        "書\tshu1";              // no newline at the end
    const auto entries = CategoryFile::Parse(text, "categories/日常用品.tsv");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "椅子");
    EXPECT_EQ(entries[0].pinyin, "yi3 zi5");
    EXPECT_EQ(entries[1].name, "雨傘");
    EXPECT_EQ(entries[1].pinyin, "yu3 san3");
    EXPECT_EQ(entries[2].name, "書");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "categories/日常用品.tsv line 5"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "line 6"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "line 7"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "listed twice"));
}

TEST(CategoryFile, MissingFileOrPictureIsReportedAndLeftOut) {
    LogCapture log;
    FakeResources resources;
    EXPECT_TRUE(CategoryFile::LoadPictures(resources, "水果").empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "categories/水果.tsv"));

    resources.texts["categories/水果.tsv"] = "蘋果\tping2 guo3\n香蕉\txiang1 jiao1\n";
    resources.missing.push_back("Images/香蕉");
    const auto pictures = CategoryFile::LoadPictures(resources, "水果");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0]->name, "蘋果");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Images/香蕉"));
}
