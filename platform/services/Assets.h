#pragma once
// What the resource service hands out: pictures and sound clips by path.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace nadi {

// A picture: its name (the word it shows) and where its pixels live. The
// renderer loads and caches the pixels; game code only compares and shows it.
struct PictureAsset {
    std::string name;      // "蘋果"
    std::string path;      // "Images/蘋果" as asked for
    std::string filePath;  // resolved file, empty for pictures made in memory
    int width = 0;         // natural size in pixels, 0 if unknown (SVG: its view box)
    int height = 0;
    // Optional pixels made in code (RGBA8, row-major, top row first).
    std::vector<std::uint8_t> rgba;
};
using Picture = std::shared_ptr<const PictureAsset>;

// A mono sound clip as 16-bit samples: the game's sounds and the voice are
// 16-bit, and as floats the music alone would hold twice the memory.
struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    std::vector<std::int16_t> samples;
    float Length() const { return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.0f; }
    float At(std::size_t i) const { return float(samples[i]) * (1.0f / 32768.0f); }  // in [-1, 1)
    // A sample in [-1, 1] as kept (outside it, clipped).
    static std::int16_t Sample(float v) {
        if (std::isnan(v)) return 0;
        return std::int16_t(std::clamp(std::lround(v * 32768.0f), -32768L, 32767L));
    }
};
using ClipRef = std::shared_ptr<const AudioClip>;

}  // namespace nadi
