/*
 * Plays the part of a microphone by decoding a WAV file when a take is stopped; Start() only marks
 * the take as begun, and fails when the path is empty.
 */
#include "platform/fakes/WavFileCapture.h"

#include <fstream>
#include <sstream>

#include "platform/services/WavFile.h"

namespace nadi {

WavFileCapture::WavFileCapture(std::string p) : path(std::move(p)) {}

bool WavFileCapture::Start() {
    recording = Available();
    return recording;
}

std::vector<float> WavFileCapture::Stop() {
    if (!recording) return {};
    recording = false;
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    auto clip = DecodeWav(bytes.str(), path);
    if (!clip) return {};
    // Changed only by a successful decode, so read SampleRate() after Stop(), not before.
    rate = clip->sampleRate;
    std::vector<float> samples(clip->samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = clip->At(i);
    return samples;
}

}  // namespace nadi
