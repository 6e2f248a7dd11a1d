#pragma once

namespace nadi {

// Where the board in play stands. The numbers are stored in the save file.
enum class BoardState { None = 0, Generating = 1, BoardActive = 2, Completed = 3, TimesUp = 4 };

}  // namespace nadi
