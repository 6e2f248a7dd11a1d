// The level table: what it reads, what it leaves out, and how its game column
// picks the builder of each level's scene.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/SceneRegistry.h"
#include "platform/fakes/Harness.h"
#include "platform/services/AssetResources.h"
#include "shell/LevelTable.h"

using namespace nadi;

TEST(LevelTable, ReadsRowsInOrderAndLeavesOutWhatCannotBeALevel) {
    Harness h;  // catches the log
    const std::string text =
        "\xEF\xBB\xBF# level\tscene\tcategory\tgame\r\n"
        "2\tNadi_Game2\t運動\tKip\r\n"
        "\n"
        "1\tNadi_Game1\t日常用品\tKip\n"
        "3\tNadi_Game3\t水果\n"              // no game
        "x\tNadi_Game4\t蔬菜\tKip\n"         // no number
        "0\tNadi_Game0\t蔬菜\tKip\n"         // levels count from 1
        "2\tNadi_Game9\t昆蟲類\tKip\n"       // number taken
        "5\tNadi_Game1\t動物\tKip\n"         // scene taken
        "6\tNadi_Game6\t../secret\tKip\n"    // a category is a file name, not a path
        "7\tNadi_Game7\t交通工具\tLum\n";
    const auto levels = LevelTable::Parse(text, "levels.tsv");
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].number, 1);
    EXPECT_EQ(levels[0].scene, "Nadi_Game1");
    EXPECT_EQ(levels[0].category, "日常用品");
    EXPECT_EQ(levels[1].scene, "Nadi_Game2");
    EXPECT_EQ(levels[1].game, "Kip");  // no carriage return left on the last field
    EXPECT_EQ(levels[2].number, 7);
    EXPECT_EQ(levels[2].game, "Lum");
    for (const char* line : {"line 5", "line 6", "line 7", "line 8", "line 9", "line 10"})
        EXPECT_TRUE(h.log.Contains(LogLevel::Warning, line)) << line;
}

TEST(LevelTable, TheShippedTableSendsAChildThroughAllFourPictureGames) {
    // The rows as the file holds them, split here by hand: what Read gives
    // must be exactly those, whatever a teacher puts in the file.
    std::ifstream file(std::string(NADI_TEST_ASSETS) + "/" + LevelTable::kPath);
    ASSERT_TRUE(file) << LevelTable::kPath;
    std::vector<std::vector<std::string>> rows;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
        rows.push_back(fields);
    }

    AssetResources assets(NADI_TEST_ASSETS);
    const auto levels = LevelTable::Read(assets);
    ASSERT_EQ(levels.size(), rows.size());
    std::set<std::string> games;
    for (size_t i = 0; i < levels.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 4u) << "row " << i + 1;
        const int n = int(i) + 1;
        EXPECT_EQ(levels[i].number, n);
        EXPECT_EQ(std::to_string(levels[i].number), rows[i][0]);
        // The menu reads each level's best under the scene's name.
        EXPECT_EQ(levels[i].scene, "Nadi_Game" + std::to_string(n));
        EXPECT_EQ(levels[i].scene, rows[i][1]);
        EXPECT_EQ(levels[i].category, rows[i][2]);
        EXPECT_TRUE(assets.ReadText("categories/" + levels[i].category + ".tsv")) << levels[i].category;
        EXPECT_EQ(levels[i].game, rows[i][3]);
        games.insert(levels[i].game);
    }
    EXPECT_EQ(games, (std::set<std::string>{"Kip", "Lum", "Dov", "Vek"}));
}

TEST(LevelScenes, EachRowIsBuiltByTheBuilderOfItsGameAndAnUnknownGameIsLeftOut) {
    Harness h;
    std::vector<std::string> built;
    LevelGames()["TestGame"] = {[&](Node& root, const LevelEntry& level) {
                                    root.AddChild("Category")->name = level.category;
                                    built.push_back(level.scene);
                                },
                                {800, 600}};
    h.resources->texts[LevelTable::kPath] =
        "1\tTest_Level1\t水果\tTestGame\n"
        "2\tTest_Level2\t蔬菜\tNoSuchGame\n"
        "3\tNadi_StartMenu\t動物\tTestGame\n";  // a scene of that name exists
    const auto scenes = LevelScenes(h->Resources());
    LevelGames().erase("TestGame");

    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].name, "Test_Level1");
    EXPECT_EQ(scenes[0].referenceSize.x, 800);
    EXPECT_TRUE(h.log.Contains(LogLevel::Error, "NoSuchGame"));
    EXPECT_TRUE(h.log.Contains(LogLevel::Error, "Nadi_StartMenu"));

    h->RegisterScene(scenes[0].name, scenes[0].build, scenes[0].referenceSize);
    ASSERT_TRUE(h->LoadSceneNow("Test_Level1"));
    EXPECT_EQ(built, std::vector<std::string>{"Test_Level1"});
    EXPECT_TRUE(h->Find("水果"));
}
