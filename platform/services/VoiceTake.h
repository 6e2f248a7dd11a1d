#pragma once
// What a recorded word goes through before it is kept: the silence before and
// after it cut away, its level evened out, and no longer than a word needs.
#include <string>
#include <vector>

namespace nadi {

struct VoiceTake {
    std::vector<float> samples;  // mono
    int sampleRate = 0;
    bool cut = false;     // longer than kMaxSeconds: the end was dropped
    bool silent = false;  // nothing above the noise floor: not worth keeping
};

constexpr float kVoiceMaxSeconds = 5.0f;

// Trims leading and trailing silence (keeping a short breath of it), scales
// the loudest sample to a fixed peak (never more than a set gain, so room
// noise is not blown up) and cuts the take at kVoiceMaxSeconds.
VoiceTake PrepareVoiceTake(std::vector<float> raw, int sampleRate);

// 16-bit PCM mono RIFF WAVE, the format every audio tool reads.
std::string EncodeWav16(const std::vector<float>& samples, int sampleRate);

}  // namespace nadi
