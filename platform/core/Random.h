#pragma once
// The app's one seedable random source (--seed).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

namespace nadi {

class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) : gen(seed) {}
    void Seed(std::uint32_t seed) { gen.seed(seed); }
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive for an empty range.
    int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(gen);
    }
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        // The distribution leaves out its upper end; one step past it takes it in.
        const float end = std::nextafter(maxInclusive, std::numeric_limits<float>::infinity());
        return std::min(maxInclusive, std::uniform_real_distribution<float>(minInclusive, end)(gen));
    }
    float Value() { return Range(0.0f, 1.0f); }
    std::mt19937& Generator() { return gen; }

private:
    std::mt19937 gen;
};

}  // namespace nadi
