#pragma once
#include <string>

namespace nadi {

// One difficulty, as the scene author configures it.
struct DifficultyInfo {
    std::string difficultyName;  // shown on the difficulty button
    int boardRowSize = 0;
    int boardColumnSize = 0;
    int maxWords = 0;               // most words on one board
    int maxWordLength = 0;          // longest word allowed on a board of this difficulty
    float timedModeStartTime = 0;   // seconds, countdown start in timed modes
    float timedModeFoundBouns = 0;  // seconds added for each found word in timed modes
};

}  // namespace nadi
