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
        const std::uint32_t span = std::uint32_t(maxExclusive - 1) - std::uint32_t(minInclusive);
        const std::uint32_t drawn = span == 0xFFFFFFFFu ? std::uint32_t(gen()) : Below(span + 1);
        return int(std::uint32_t(minInclusive) + drawn);
    }
    // Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive) {
        if (maxInclusive <= minInclusive) return minInclusive;
        // Left out as a uniform distribution leaves out its upper end; one step past it takes it in.
        const float end = std::nextafter(maxInclusive, std::numeric_limits<float>::infinity());
        float canonical = float(gen()) / 4294967296.0f;
        if (canonical >= 1.0f) canonical = std::nextafter(1.0f, 0.0f);
        return std::min(maxInclusive, canonical * (end - minInclusive) + minInclusive);
    }
    float Value() { return Range(0.0f, 1.0f); }
    std::mt19937& Generator() { return gen; }

private:
    // Uniform in [0, range) from 32 random bits, drawn exactly as GCC's
    // std::uniform_int_distribution draws it (and the float above as its
    // uniform_real_distribution does), written out because other standard
    // libraries (the browser build's) draw differently: a seed gives the same
    // game wherever it was built.
    std::uint32_t Below(std::uint32_t range) {
        std::uint64_t product = std::uint64_t(gen()) * range;
        std::uint32_t low = std::uint32_t(product);
        if (low < range) {
            const std::uint32_t threshold = std::uint32_t(-range) % range;
            while (low < threshold) {
                product = std::uint64_t(gen()) * range;
                low = std::uint32_t(product);
            }
        }
        return std::uint32_t(product >> 32);
    }

    std::mt19937 gen;
};

}  // namespace nadi
