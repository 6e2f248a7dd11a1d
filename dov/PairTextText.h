#pragma once
// One pair of the word-and-word mode: the word on the left button and the
// word on its partner. The second word is also the key the two are matched by.
#include <string>

namespace nadi {

struct PairTextText {
    std::string firstText;
    std::string secondText;

    bool operator==(const PairTextText&) const = default;
};

}  // namespace nadi
