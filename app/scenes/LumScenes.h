#pragma once
// The pick-the-intruder scene, built on a set of intruder groups
// ("assets/lum/<set>.tsv"), so that a level scene can play it with its own
// category's groups.
#include <string_view>

namespace nadi {

class Node;

// The default set: look-alike pictures of every kind.
inline constexpr std::string_view kLumDefaultSet = "綜合";

// `mainMenu`: where its 主選單 leads, when not the level menu.
void BuildLumScene(Node& root, std::string_view groupSet, std::string_view mainMenu = {});

// A level of the menu that plays this game: the groups of the level's
// category ("lum/運動.tsv"), or the default set when the category has none.
struct LevelEntry;
void BuildLumLevel(Node& root, const LevelEntry& level);

}  // namespace nadi
