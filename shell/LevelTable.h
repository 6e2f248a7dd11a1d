#pragma once
// The levels of the menu, read from assets/levels.tsv: the one list the scene
// registration, the level menu and the unlock labels all read. One row a
// level, TAB-separated: number, scene, category, game.
#include <string>
#include <string_view>
#include <vector>

namespace nadi {

class IResources;

struct LevelEntry {
    int number = 0;        // 1, 2, … as the button shows it
    std::string scene;     // the scene it opens, "Nadi_Game<n>"
    std::string category;  // its pictures (categories/<category>.tsv) and its button's label
    std::string game;      // the game it plays ("Kip", …)
};

class LevelTable {
public:
    static constexpr const char* kPath = "levels.tsv";

    // The rows in order of their number. A line that cannot be a level (too
    // few fields, no number, a number or scene used twice, a category that
    // holds a path) is logged and left out; the other levels stay.
    static std::vector<LevelEntry> Parse(std::string_view text, std::string_view source);
    // The table from the asset folder; an error in the log and no levels when
    // it cannot be read.
    static std::vector<LevelEntry> Read(IResources& resources);
};

}  // namespace nadi
