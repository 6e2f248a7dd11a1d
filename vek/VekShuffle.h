#pragma once
// The reveal game's shuffle is the all-moving one: every element leaves its
// place, which gives a random cyclic arrangement. With two pictures their
// order is always swapped; one or none stay as they are.
#include <vector>

#include "platform/core/Numbers.h"
#include "platform/core/Random.h"

namespace nadi {

template <class T>
void ShuffleArray(std::vector<T>& items, Random& rng) {
    ShuffleAllMoving(items, rng);
}

}  // namespace nadi
