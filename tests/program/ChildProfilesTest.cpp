// The children on one computer: the first start makes one child silently, a
// data folder from before profiles becomes the first child's unchanged, each
// child's settings, puzzle save and history stay in their own folder, and
// with two children or more the game asks 誰要玩？ first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/SceneRegistry.h"
#include "app/program/App.h"
#include "app/program/ProfileFolders.h"
#include "app/scenes/ParentsScene.h"
#include "platform/fakes/Harness.h"
#include "platform/services/IHistory.h"
#include "platform/services/ISettings.h"
#include "platform/services/IStorage.h"
#include "platform/core/OutsideText.h"
#include "platform/ui/Image.h"
#include "shell/ChildProfiles.h"
#include "tests/history/TempFolder.h"

using namespace nadi;
namespace fs = std::filesystem;

namespace {

// Runs the folder-backed services over temporary folders and checks where each child's data lands.
// OfFolders hands the settings, storage and history to a harness, and Corner ties them to the
// engine, so that selecting a child changes what the same engine calls read and write. Opening
// another Corner on the same folder plays the part of the next start of the program. The last
// tests check the list's text format and then the whole App, driven by commands.
Services OfFolders(const ProfileFolders& folders) {
    Services s;
    s.settings = folders.Settings();
    s.storage = folders.Storage();
    s.history = folders.History();
    return s;
}

// The folders are declared first because the harness is built from their services, and they are
// installed only once the engine exists.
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
    // Both folders must end up alike: one child, who uses the data folder itself, and a list file.
    for (const test::TempFolder* dir : {&fresh, &today}) {
        SCOPED_TRACE(dir->str());
        Corner c(*dir);
        ASSERT_EQ(c.Children().Children().size(), 1u);
        EXPECT_EQ(c.Children().Current().Subfolder(), "");  // the data folder itself
        EXPECT_TRUE(fs::exists(dir->path / ChildProfiles::kListFile));
    }
    // The loop's own Corner is gone by now, so this is a second start on the old folder.
    Corner again(today);
    EXPECT_EQ(again.h->Settings().GetFloat("Nadi_Game1HighScore"), 1500);
    // The text must match exactly, so neither start may rewrite or reorder the old file.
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
    for (const char* picture : {"貓", "狗", "猴子", "企鵝"})
        ASSERT_TRUE(later.Children().Add(picture, picture));
    EXPECT_FALSE(later.Children().Add("獅子", "獅子"));
}

// A child takes another picture, or leaves the list with their folder kept as
// the backup; a picture belongs to one child, and a new child never gets the
// number (and so the folder and the history) of one removed.
TEST(ChildProfiles, RenamedAndRemovedChildrenNeverHandTheirPictureOrHistoryOn) {
    test::TempFolder dir;
    {
        Corner c(dir);
        EXPECT_FALSE(c.Children().Add("兔子", ChildProfiles::kFirstPicture));  // the first child's
        ASSERT_TRUE(c.Children().Add("熊貓", "熊貓"));
        EXPECT_FALSE(c.Children().Rename(0, "熊貓", "熊貓"));
        ASSERT_TRUE(c.Children().Rename(1, "狗", "狗"));
        EXPECT_TRUE(c.Children().Add("熊貓", "熊貓"));  // free again
        EXPECT_EQ(c.Children().Children()[2].id, 3);

        c.Children().Select(2);
        c.h->Settings().SetFloat("Nadi_Game1HighScore", 200);
        c.h->History()->RecordAnswer({"Nadi_Game1", 0, "椅子", false, 2});
        c.h->History()->RecordGame({"Nadi_Game1", 10, 200});
        ASSERT_TRUE(c.Children().Remove(2));  // the one playing goes: the first plays
        EXPECT_EQ(c.Children().CurrentIndex(), 0u);
        EXPECT_TRUE(fs::exists(dir.path / "children/3/history.sqlite"));  // kept as it was
    }
    Corner later(dir);  // even after the program starts again
    ASSERT_EQ(later.Children().Children().size(), 2u);
    ASSERT_TRUE(later.Children().Add("貓", "貓"));
    EXPECT_EQ(later.Children().Children().back().id, 4);
    later.Children().Select(2);
    EXPECT_FALSE(later.h->Settings().HasKey("Nadi_Game1HighScore"));
    EXPECT_TRUE(later.h->History()->Progress().empty());
    EXPECT_TRUE(later.h->History()->MostMissed(5).empty());

    ASSERT_TRUE(later.Children().Remove(0));
    ASSERT_TRUE(later.Children().Remove(0));
    EXPECT_FALSE(later.Children().Remove(0));  // the only child stays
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

// What a hand-edited list can do wrong is said and costs nobody anything: a
// name too long for its card is cut, a list too large is kept aside unread,
// and six children without the first (who was removed) all stay.
TEST(ChildProfiles, AListTooLongOrTooLargeIsCutAndKeptNeverDroppedSilently) {
    std::string longName;
    for (int i = 0; i < 20000; ++i) longName += "動";
    {
        LogCapture log;
        const auto children = ChildProfiles::Parse("1\t" + longName + "\t兔子\n");
        ASSERT_EQ(children.size(), 1u);
        std::string cut;
        for (size_t i = 0; i < OutsideText::kMaxNameCharacters; ++i) cut += "動";
        EXPECT_EQ(children[0].name, cut);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "name in children.tsv is longer than"));
    }
    {
        test::TempFolder dir;
        {
            std::ofstream big(dir.path / ChildProfiles::kListFile);
            big << "1\t小朋友\t兔子\n";
        }
        fs::resize_file(dir.path / ChildProfiles::kListFile, std::uintmax_t(3) << 30);  // 3 GiB, sparse
        LogCapture log;
        Corner corner(dir);
        ASSERT_EQ(corner.Children().Children().size(), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "children.tsv is 3221225472 bytes"));
        EXPECT_TRUE(fs::exists(dir.path / "children.tsv.broken-1")) << "kept as it was";
        EXPECT_LT(fs::file_size(dir.path / ChildProfiles::kListFile), ChildProfiles::kMaxListBytes);
    }
    {
        test::TempFolder dir;
        std::string list;
        for (int id = 2; id <= 7; ++id) list += std::to_string(id) + "\t孩子" + std::to_string(id) + "\t熊\n";
        dir.Write(ChildProfiles::kListFile, list);
        fs::create_directories(dir.path / "children/7");
        LogCapture log;
        Corner corner(dir);
        // The first child may have been removed: six others are a whole list.
        const auto& children = corner.Children().Children();
        ASSERT_EQ(children.size(), ChildProfiles::kMaxChildren);
        EXPECT_EQ(children.front().id, 2);
        EXPECT_EQ(children.back().id, 7);
        EXPECT_TRUE(fs::exists(dir.path / "children/7"));
    }
}

// A write killed in any folder of the game leaves its temp file: the voice
// folder's and every child's are cleared at the start as the data folder's are,
// and nobody else's file goes with them.
TEST(ChildProfiles, StartUpClearsTheTempFilesOfEveryChildsFolder) {
    test::TempFolder dir;
    const char* ours[] = {"voice/蘋果.wav.tmp-Ab12Cd", "children/2/save_data.json.tmp-Xy12Zz",
                          "children/2/voice/香蕉.wav.tmp-123456", "children/3/settings.txt.tmp-Qq11Ww"};
    const char* theirs[] = {"voice/notes.txt.tmp-123456", "children/2/thesis.doc.tmp-abcdef", "children/2/voice/香蕉.wav"};
    for (const char* name : ours) {
        fs::create_directories((dir.path / name).parent_path());
        std::ofstream(dir.path / name) << "x";
    }
    for (const char* name : theirs) std::ofstream(dir.path / name) << "x";
    ProfileFolders folders(dir.str());
    for (const char* name : ours) EXPECT_FALSE(fs::exists(dir.path / name)) << name;
    for (const char* name : theirs) EXPECT_TRUE(fs::exists(dir.path / name)) << name;
}

TEST(ChildProfiles, TheCornerRemovesTheChildPlayingOnlyAfterAskingAndChangesAPicture) {
    test::TempFolder dir;
    Corner c(dir);
    RegisterAllScenes(c.h.engine());
    ASSERT_TRUE(c.Children().Add("熊貓", "熊貓"));
    c.Children().Select(1);
    auto open = [&] {
        ASSERT_TRUE(c.h->LoadSceneNow(kParentsScene));
        c.h.Step();
        ASSERT_TRUE(c.h.Tap("TabChildren"));
    };
    open();
    // The pictures offered leave out the two taken.
    for (Node* b : c.h.Resolve("Pages/PageChildren/NewChild")->Children())
        EXPECT_TRUE(b->Child("Icon")->Get<Image>()->PictureName() != "兔子" &&
                    b->Child("Icon")->Get<Image>()->PictureName() != "熊貓");
    ASSERT_TRUE(c.h.Tap("Pages/PageChildren/ButtonRename"));
    ASSERT_TRUE(c.h.Tap("Pages/PageChildren/NewChild/Picture3"));  // 狗
    c.h.StepSeconds(0.5);
    EXPECT_EQ(c.Children().Current().picture, "狗");

    open();
    ASSERT_TRUE(c.h.Tap("Pages/PageChildren/ButtonRemove"));
    EXPECT_EQ(c.Children().Children().size(), 2u);  // not before the second yes
    ASSERT_TRUE(c.h.Tap("Pages/PageChildren/RemoveConfirm/ButtonYes"));
    c.h.StepSeconds(0.5);
    EXPECT_EQ(c.Children().Children().size(), 1u);
    EXPECT_EQ(c.Children().Current().id, 1);
    EXPECT_TRUE(fs::exists(dir.path / "children/2"));
}
