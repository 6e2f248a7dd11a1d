#pragma once
// The reveal game's shuffle: every element leaves its place. Going down from
// the last position, each one swaps with a partner drawn from the positions
// before it, never with itself, which gives a random cyclic arrangement. With
// two pictures their order is always swapped; one or none stay as they are.
#include <utility>
#include <vector>

#include "platform/core/Random.h"

namespace nadi {

template <class T>
void ShuffleArray(std::vector<T>& items, Random& rng) {
    for (int i = int(items.size()) - 1; i >= 1; --i) {
        const int j = rng.Range(0, i);  // 0 .. i - 1
        std::swap(items[size_t(i)], items[size_t(j)]);
    }
}

}  // namespace nadi
