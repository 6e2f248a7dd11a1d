// The children on one computer: the first start makes one child silently, a
// data folder from before profiles becomes the first child's unchanged, each
// child's settings, puzzle save and history stay in their own folder, and
// with two children or more the game asks 誰要玩？ first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/program/App.h"
#include "app/program/ProfileFolders.h"
#include "platform/fakes/Harness.h"
#include "platform/services/IHistory.h"
#include "platform/services/ISettings.h"
#include "platform/services/IStorage.h"
#include "shell/ChildProfiles.h"
#include "tests/history/TempFolder.h"

using namespace nadi;
namespace fs = std::filesystem;

namespace {

Services OfFolders(const ProfileFolders& folders) {
    Services s;
    s.settings = folders.Settings();
    s.storage = folders.Storage();
    s.history = folders.History();
    return s;
}

struct Corner {
    ProfileFolders folders;
    Harness h;
    explicit Corner(const test::TempFolder& dir) : folders(dir.str()), h(OfFolders(folders)) {
        folders.Install(h.engine());
    }
    ChildProfiles& Children() { return *ChildProfiles::Of(h.engine()); }
};

}  // namespace

TEST(ChildProfiles, TheFirstStartMakesOneChildAndTodaysFolderBecomesTheirsUnchanged) {
    test::TempFolder fresh;
    test::TempFolder today;
    const std::string settings = "1500\tNadi_Game1HighScore\n0\tSoundVolume\n";
    today.Write("settings.txt", settings);
    today.Write("save_data.json", "{\"ActiveBoardState\":2}");
    for (const test::TempFolder* dir : {&fresh, &today}) {
        SCOPED_TRACE(dir->str());
        Corner c(*dir);
        ASSERT_EQ(c.Children().Children().size(), 1u);
        EXPECT_EQ(c.Children().Current().Subfolder(), "");  // the data folder itself
        EXPECT_TRUE(fs::exists(dir->path / ChildProfiles::kListFile));
    }
    Corner again(today);
    EXPECT_EQ(again.h->Settings().GetFloat("Nadi_Game1HighScore"), 1500);
    EXPECT_EQ(today.Read("settings.txt"), settings);
    EXPECT_EQ(today.Read("save_data.json"), "{\"ActiveBoardState\":2}");
    EXPECT_FALSE(fs::exists(today.path / "children"));
}

TEST(ChildProfiles, EachChildKeepsTheirOwnSettingsSaveAndHistory) {
    test::TempFolder dir;
    Corner c(dir);
    c.h->Settings().SetFloat("Nadi_Game1HighScore", 1500);
    c.h->Storage().WriteText("save_data.json", "first");
    c.h->History()->RecordGame({"Nadi_Game1", 10, 1500});
    ASSERT_TRUE(c.Children().Add("熊貓", "熊貓"));

    c.Children().Select(1);
    EXPECT_FALSE(c.h->Settings().HasKey("Nadi_Game1HighScore"));
    EXPECT_FALSE(c.h->Storage().Exists("save_data.json"));
    EXPECT_TRUE(c.h->History()->Progress().empty());
    c.h->Settings().SetFloat("Nadi_Game2HighScore", 700);
    c.h->History()->RecordGame({"Nadi_Game2", 10, 700});
    EXPECT_TRUE(fs::exists(dir.path / "children/2/settings.txt"));
    EXPECT_TRUE(fs::exists(dir.path / "children/2/history.sqlite"));

    c.Children().Select(0);
    EXPECT_EQ(c.h->Settings().GetFloat("Nadi_Game1HighScore"), 1500);
    EXPECT_FALSE(c.h->Settings().HasKey("Nadi_Game2HighScore"));
    EXPECT_EQ(*c.h->Storage().ReadText("save_data.json"), "first");
    ASSERT_EQ(c.h->History()->Progress().size(), 1u);
    EXPECT_EQ(c.h->History()->Progress()[0].scene, "Nadi_Game1");

    // The list survives the run, and six is the most.
    Corner later(dir);
    ASSERT_EQ(later.Children().Children().size(), 2u);
    EXPECT_EQ(later.Children().Children()[1].name, "熊貓");
    while (later.Children().Children().size() < ChildProfiles::kMaxChildren)
        ASSERT_TRUE(later.Children().Add("貓", "貓"));
    EXPECT_FALSE(later.Children().Add("狗", "狗"));
}

TEST(ChildProfiles, AListEditedByHandKeepsOnlyWhatCanNameAFolder) {
    const auto children = ChildProfiles::Parse(
        "# "
        "id\tname\tpicture\n2\t小明\t熊\n2\t重複\t貓\n../"
        "x\t壞\t狗\n-1\t負\t狗\n3\t只有名字\n4\t小華\t猴子\r\n");
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[0].id, 2);
    EXPECT_EQ(children[0].Subfolder(), "children/2");
    EXPECT_EQ(children[1].name, "小華");
    EXPECT_EQ(children[1].picture, "猴子");
    // A name with a tab in it cannot break the table.
    EXPECT_EQ(ChildProfiles::Parse(ChildProfiles::Format({{1, "a\tb", "兔子"}}))[0].name, "a b");
}

TEST(ChildProfiles, WithTwoChildrenTheGameAsksWhoPlaysAndTheirFolderPlays) {
    test::TempFolder dir;
    dir.Write(ChildProfiles::kListFile, "1\t小明\t熊\n2\t小華\t猴子\n");
    CommandLine options;
    options.dataDir = dir.str();
    options.control = true;
    // The program in the build tree finds its assets beside itself; this test program is elsewhere.
    ::setenv("NADI_ASSETS", NADI_TEST_BUILT_ASSETS, 1);
    App app(options);
    std::istringstream in(
        "dump Title\ntap Children/Child1\nstep 90\ndump Title\nsetpref Nadi_Game1HighScore 1400\nquit\n");
    std::ostringstream out;
    app.RunControl(in, out);
    ::unsetenv("NADI_ASSETS");
    EXPECT_NE(out.str().find("誰要玩？"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("text=\"娜迪\""), std::string::npos) << out.str();  // then the level menu
    EXPECT_TRUE(fs::exists(dir.path / "children/2/settings.txt"));
    EXPECT_FALSE(fs::exists(dir.path / "settings.txt") &&
                 dir.Read("settings.txt").find("Nadi_Game1HighScore") != std::string::npos);
}
