/*
 * Turns raw float samples into a trimmed, levelled take, and packs samples into the bytes of a WAV
 * file. PrepareVoiceTake trims first, then cuts, then scales, so the gain is measured only on what
 * is kept and a bang after the cut cannot hold the word's level down.
 */
#include "platform/services/VoiceTake.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace nadi {

namespace {
constexpr float kNoiseFloor = 0.02f;    // about -34 dB: a quiet room stays below it
constexpr float kTargetPeak = 0.89f;    // -1 dB, room for the resampler
constexpr float kMaxGain = 12.0f;       // a whisper is lifted, a hiss is not made loud
constexpr float kKeepSeconds = 0.08f;   // the breath kept at each end, so a word does not start clipped

void PutLe(std::string& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(char((v >> (8 * i)) & 0xff));
}
}  // namespace

VoiceTake PrepareVoiceTake(std::vector<float> raw, int sampleRate) {
    VoiceTake take;
    take.sampleRate = sampleRate;
    if (sampleRate <= 0) {
        take.silent = true;
        return take;
    }
    // An infinite sample would count as loud and pull the gain down to zero, so it becomes silence
    // before anything is measured.
    for (float& s : raw)
        if (!std::isfinite(s)) s = 0;
    auto loud = [](float s) { return std::fabs(s) > kNoiseFloor; };
    const auto first = std::find_if(raw.begin(), raw.end(), loud);
    if (first == raw.end()) {
        take.silent = true;
        return take;
    }
    // base() of the reverse iterator lies one past the last loud sample, which makes it an
    // exclusive end.
    const auto last = std::find_if(raw.rbegin(), raw.rend(), loud).base();
    const auto keep = std::ptrdiff_t(kKeepSeconds * float(sampleRate));
    const auto begin = first - std::min(keep, first - raw.begin());
    const auto end = last + std::min(keep, raw.end() - last);
    take.samples.assign(begin, end);

    const auto maxSamples = size_t(kVoiceMaxSeconds * float(sampleRate));
    if (take.samples.size() > maxSamples) {
        take.samples.resize(maxSamples);
        take.cut = true;
    }
    float peak = 0;
    for (float s : take.samples) peak = std::max(peak, std::fabs(s));
    // The peak is above the noise floor here, because the first loud sample survives the cut, so
    // the division is defined. A peak of 0.05 asks for 17.8, is held to 12 and ends at 0.6.
    const float gain = std::min(kTargetPeak / peak, kMaxGain);
    for (float& s : take.samples) s = std::clamp(s * gain, -1.0f, 1.0f);
    return take;
}

std::string EncodeWav16(const std::vector<float>& samples, int sampleRate) {
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 1000 samples give 2000 data bytes, 2036 here
    // and a 2044-byte file.
    PutLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, 1, 2);  // mono
    PutLe(out, std::uint32_t(sampleRate), 4);
    PutLe(out, std::uint32_t(sampleRate) * 2, 4);
    PutLe(out, 2, 2);
    PutLe(out, 16, 2);
    out += "data";
    PutLe(out, dataBytes, 4);
    for (float s : samples) {
        const auto v = std::int16_t(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        PutLe(out, std::uint16_t(v), 2);
    }
    return out;
}

}  // namespace nadi
