// The message catalogue: a table of key and shown form, arguments filled in
// after the lookup, and a text without an entry shown as it is.
#include <gtest/gtest.h>

#include "platform/core/Catalogue.h"
#include "platform/core/Log.h"

namespace nadi {
namespace {

struct Loaded {
    explicit Loaded(std::string_view table) { entries = Catalogue::Load(table, "test table"); }
    ~Loaded() { Catalogue::Clear(); }
    int entries = 0;
};

TEST(Catalogue, ShowsTheFormOfAKeyWithItsArguments) {
    LogCapture log;
    Loaded table(
        "# a comment\n"
        "{0} wins with {1} points!\t{0}得到 {1} 分，贏了！\r\n"
        "Loading Board\t準備字謎中…\n"
        "two lines\t第一行\\n第二行\n"
        "not a pair\n"
        "three\tfields\there\n");
    EXPECT_EQ(table.entries, 3);
    EXPECT_EQ(log.Lines().size(), 2u) << "each line that is no pair is named";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "test table line 5"));
    struct Case {
        std::string shown, expected;
    };
    for (const Case& c :
         {Case{Shown("Loading Board"), "準備字謎中…"},
          Case{Shown("{0} wins with {1} points!", {"玩家一", "300"}), "玩家一得到 300 分，贏了！"},
          Case{Shown("two lines"), "第一行\n第二行"},
          Case{Shown("蘋果"), "蘋果"},  // content has no entry and shows as it is
          Case{Shown("分數 {0}", {"12.5"}), "分數 12.5"},
          Case{Shown("{0} and {1}", {"甲"}), "甲 and {1}"},  // a missing argument stays visible
          Case{Shown("{0}", {"{1}"}), "{1}"}}) {             // an argument is not read again
        EXPECT_EQ(c.shown, c.expected);
    }
}

TEST(Catalogue, AMissingTableLeavesTheTextsAsWritten) {
    LogCapture log;
    EXPECT_FALSE(Catalogue::LoadFile("/nonexistent/i18n/zh_TW.tsv"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "zh_TW.tsv is missing"));
    EXPECT_EQ(Shown("Loading Board"), "Loading Board");
}

}  // namespace
}  // namespace nadi
