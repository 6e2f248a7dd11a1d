#pragma once
// How numbers are written in labels, and the two shuffles the games use.
#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>
#include <type_traits>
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

// std::from_chars and std::to_chars for floating-point numbers, which some
// standard libraries (emscripten's) still lack: the standard ones where they
// exist, else the same grammar and the same digits worked out through strtod
// and printf. Integers go straight to the standard ones.
std::from_chars_result ReadNumber(const char* first, const char* last, double& value);
std::from_chars_result ReadNumber(const char* first, const char* last, float& value);
template <class T>
    requires std::is_integral_v<T>
std::from_chars_result ReadNumber(const char* first, const char* last, T& value) {
    return std::from_chars(first, last, value);
}
// Fixed notation with the fewest digits that read back as the same value
// (std::chars_format::fixed without a precision).
std::to_chars_result WriteFixed(char* first, char* last, double value);
std::to_chars_result WriteFixed(char* first, char* last, float value);
// The shortest of fixed and scientific notation that reads back the same
// (std::to_chars without a format).
std::to_chars_result WriteShortest(char* first, char* last, double value);

// The bits of a double as an integer (std::bit_cast, which not every
// standard library has yet).
std::uint64_t BitsOf(double value);

// The strtod and printf forms of the above, always built, so that they can
// be checked against the standard library's wherever it has its own.
namespace portable {
std::from_chars_result ReadNumber(const char* first, const char* last, double& value);
std::from_chars_result ReadNumber(const char* first, const char* last, float& value);
std::to_chars_result WriteFixed(char* first, char* last, double value);
std::to_chars_result WriteFixed(char* first, char* last, float value);
std::to_chars_result WriteShortest(char* first, char* last, double value);
}  // namespace portable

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
