// The message catalogue: a gettext PO file of key and shown form, arguments
// filled in after the lookup, a text without an entry shown as it is, and the
// catalogue chosen by its name.
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Catalogue.h"
#include "platform/core/Log.h"

namespace nadi {
namespace {

struct Loaded {
    explicit Loaded(std::string_view table) { entries = Catalogue::Load(table, "test.po"); }
    ~Loaded() { Catalogue::Clear(); }
    int entries = 0;
};

TEST(Catalogue, ShowsTheFormOfAKeyWithItsArguments) {
    LogCapture log;
    Loaded table(
        "\xEF\xBB\xBF# a translator's file, with a byte-order mark and Windows line ends\r\n"
        "msgid \"\"\r\n"
        "msgstr \"\"\r\n"
        "\"Content-Type: text/plain; charset=UTF-8\\n\"\r\n"
        "\r\n"
        "#. {0} is the winner, {1} the points\n"
        "#, python-brace-format\n"
        "msgid \"{0}得到 {1} 分，贏了！\"\n"
        "msgstr \"{0}得到 {1} 分，赢了！\"\n"
        "\n"
        "msgid \"\"\n"
        "\"兩\\n\"\n"
        "\"行\"\n"
        "msgstr \"第一行\\n\"\n"
        "\"第二行 \\\"引號\\\" \\\\ \\t\"\n"
        "\n"
        "#, fuzzy\n"
        "msgid \"猜的\"\n"
        "msgstr \"没把握\"\n"
        "\n"
        "msgid \"沒翻\"\n"
        "msgstr \"\"\n"
        "\n"
        "msgctxt \"a button\"\n"
        "msgid \"開始\"\n"
        "msgstr \"开始\"\n"
        "\n"
        "msgid \"一個\"\n"
        "msgid_plural \"{0} 個\"\n"
        "msgstr[0] \"{0} 个\"\n"
        "\n"
        "#~ msgid \"舊的\"\n"
        "#~ msgstr \"旧的\"\n");
    EXPECT_EQ(table.entries, 4);
    EXPECT_TRUE(log.Lines().empty());
    struct Case {
        std::string shown, expected;
    };
    for (const Case& c :
         {Case{Shown("{0}得到 {1} 分，贏了！", {"玩家一", "300"}), "玩家一得到 300 分，赢了！"},
          Case{Shown("兩\n行"), "第一行\n第二行 \"引號\" \\ \t"},
          Case{Shown("猜的"), "猜的"},  // a guess is not shown, as gettext does
          Case{Shown("沒翻"), "沒翻"},  // nor an empty form
          Case{Shown("開始"), "開始"},  // a form for one context only
          Case{Shown("一個"), "{0} 个"}, Case{Shown("舊的"), "舊的"},
          Case{Shown("蘋果"), "蘋果"},                       // content has no entry and shows as it is
          Case{Shown("{0} and {1}", {"甲"}), "甲 and {1}"},  // a missing argument stays visible
          Case{Shown("{0}", {"{1}"}), "{1}"}}) {             // an argument is not read again
        EXPECT_EQ(c.shown, c.expected);
    }
}

// A broken entry is named with its line and left out; the entries around it are kept.
TEST(Catalogue, ABrokenEntryIsLeftOutAndTheRestRead) {
    LogCapture log;
    Loaded table(
        "msgid \"一\"\nmsgstr \"1\"\n\n"
        "msgid \"二\nmsgstr \"2\"\n\n"         // the quote is not closed
        "msgid \"三\"\nmsgstr \"3\" junk\n\n"  // something after the string
        "msgid \"四\"\nmsgstr \"\\q\"\n\n"     // no such escape
        "msgstr \"沒有 msgid\"\n\n"
        "msgid \"五\"\nmsgstr \"5\"\n"
        "\"六\" \"\"\n\n"  // a continuation that is not one string
        "msgid \"七\"\nmsgstr \"7\"\n");
    EXPECT_EQ(table.entries, 2);
    EXPECT_EQ(Shown("一"), "1");
    EXPECT_EQ(Shown("七"), "7");
    for (const char* left : {"二", "三", "四", "五"}) EXPECT_EQ(Shown(left), left);
    for (const char* line :
         {"test.po line 4", "test.po line 8", "test.po line 11", "test.po line 13", "test.po line 17"})
        EXPECT_TRUE(log.Contains(LogLevel::Warning, line)) << line;
}

TEST(Catalogue, AMissingFileLeavesTheTextsAsWritten) {
    LogCapture log;
    EXPECT_FALSE(Catalogue::LoadFile("/nonexistent/i18n/zh_TW.po"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "zh_TW.po is missing"));
    EXPECT_EQ(Shown("準備字謎中…"), "準備字謎中…");
}

// The catalogue is found by the language's name: a second one is a file, not code.
TEST(Catalogue, TheLanguageAskedForPicksItsFileByName) {
    const std::set<std::string> files{"i18n/zh_TW.po", "i18n/zh_CN.po", "i18n/ja.po"};
    const auto exists = [&](const std::string& f) { return files.count(f) > 0; };
    struct Case {
        std::vector<std::string> wanted;
        std::string file;
    };
    for (const Case& c : {Case{{"zh_CN.UTF-8"}, "i18n/zh_CN.po"},
                          Case{{"zh_SG", "zh_CN"}, "i18n/zh_CN.po"},  // the first one there
                          Case{{"ja_JP.UTF-8@x"}, "i18n/ja.po"},      // the language without its country
                          Case{{"en_US.UTF-8"}, "i18n/zh_TW.po"},     // none: the game's own
                          Case{{"C"}, "i18n/zh_TW.po"}, Case{{}, "i18n/zh_TW.po"},
                          Case{{"../../etc/zh_CN"}, "i18n/zh_TW.po"}}) {  // a name, never a path
        EXPECT_EQ(Catalogue::FileFor(c.wanted, exists), c.file) << (c.wanted.empty() ? "" : c.wanted[0]);
    }
}

}  // namespace
}  // namespace nadi
