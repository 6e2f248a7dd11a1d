#pragma once
#include <cstdint>

namespace nadi {

// One cell of a puzzle board.
struct Position {
    std::int32_t row = 0;  // 0 = top row
    std::int32_t col = 0;  // 0 = left column

    friend bool operator==(const Position&, const Position&) = default;
};

}  // namespace nadi
