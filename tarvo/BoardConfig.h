#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace nadi {

// The input of one board generation. The generator sorts `words` in place.
struct BoardConfig {
    std::int32_t rowSize = 0;
    std::int32_t columnSize = 0;
    std::vector<std::u16string> words;
    std::vector<std::u16string> filterWords;
    std::u16string randomCharacters = u"abcdefghijklmnopqrstuvwxyz";
    std::int64_t algoTimeoutInMilliseconds = 2000;
};

}  // namespace nadi
