#pragma once
// The reveal-the-picture scenes. The game's builder takes the category whose
// pictures it asks, so a level scene can reuse it with its own category.
#include <string_view>

namespace nadi {

class Node;

// The reveal game on the pictures of assets/categories/<category>.tsv. Its
// end and pause screens lead to `mainMenu`; empty keeps the game's own menu,
// "VekStartMenu".
void BuildVekScene(Node& root, std::string_view category, std::string_view mainMenu = {});
// The game's own menu: its title, a play button and the way back to the level menu.
void BuildVekStartMenu(Node& root);

}  // namespace nadi
