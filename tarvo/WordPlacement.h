#pragma once
#include <cstdint>
#include <string>

#include "tarvo/Position.h"

namespace nadi {

// Where one hidden word lies: character k sits at
// startingPosition + k * (verticalDirection, horizontalDirection).
struct WordPlacement {
    std::u16string word;
    Position startingPosition;
    std::int32_t verticalDirection = 0;    // -1, 0 or +1
    std::int32_t horizontalDirection = 0;  // -1, 0 or +1; never both 0

    friend bool operator==(const WordPlacement&, const WordPlacement&) = default;
};

}  // namespace nadi
