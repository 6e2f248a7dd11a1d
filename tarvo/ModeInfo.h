#pragma once
#include <string>

namespace nadi {

// Order of the word list.
enum class SortType { Random = 0, Alphabetical = 1, Length = 2 };

// One play mode, as the scene author configures it.
struct ModeInfo {
    std::string modeName;  // shown on the mode button
    SortType sortType = SortType::Random;
    bool isTimed = false;       // the board has a countdown
    bool isSequential = false;  // words are found one at a time, in list order
};

}  // namespace nadi
