#pragma once
// How numbers are written in labels, and the two shuffles the games use.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Random.h"

namespace nadi {

// Shortest plain decimal form: at most 7 significant digits, no exponent, no
// trailing zeros, no point for whole values (1400 -> "1400", 7.5 -> "7.5",
// 0.1f -> "0.1", 1e7f -> "10000000").
std::string ShortestDecimal(float value);

// Nearest integer, a half going to the even neighbour (2.5 -> 2, 3.5 -> 4).
long RoundHalfToEven(float value);

// Smallest integer not below the value (99.2 -> 100).
long CeilToLong(float value);

// For each position i from 0 up, swap with a partner drawn from i .. last.
template <class T>
void ShuffleAscending(std::vector<T>& items, Random& rng) {
    const int n = int(items.size());
    for (int i = 0; i < n; ++i) {
        const int j = rng.Range(i, n);
        std::swap(items[size_t(i)], items[size_t(j)]);
    }
}

// From the last position down to 1, swap with a partner drawn from 0 .. i-1:
// no element keeps its place.
template <class T>
void ShuffleAllMoving(std::vector<T>& items, Random& rng) {
    for (int i = int(items.size()) - 1; i >= 1; --i) {
        const int j = rng.Range(0, i);
        std::swap(items[size_t(i)], items[size_t(j)]);
    }
}

}  // namespace nadi
