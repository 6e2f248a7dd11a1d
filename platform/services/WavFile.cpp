/*
 * Parses WAV bytes into a mono clip. One walk over the chunks notes the format and where the
 * samples lie; only after it are both checked and the frames converted, so the order of the two
 * chunks does not matter. Values are put together byte by byte, which makes alignment and the
 * host's byte order irrelevant.
 */
#include "platform/services/WavFile.h"

#include <cstdint>
#include <cstring>

namespace nadi {

namespace {
// The top byte is widened before its shift, since 0x80 or more shifted by 24 would not fit a
// signed int.
std::uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24); }
std::uint16_t U16(const unsigned char* p) { return std::uint16_t(p[0] | (p[1] << 8)); }
}  // namespace

std::optional<AudioClip> DecodeWav(std::string_view bytes, std::string name) {
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) return std::nullopt;
    int format = 0, channels = 0, bits = 0;
    std::uint32_t rate = 0;
    const unsigned char* pcm = nullptr;
    size_t pcmSize = 0;
    size_t pos = 12;
    while (pos + 8 <= size) {
        const std::uint32_t len = U32(data + pos + 4);
        const size_t body = pos + 8;
        // Compared with the bytes left rather than added to the position, so a huge length cannot
        // wrap around.
        if (len > size - body) {
            if (std::memcmp(data + pos, "data", 4) == 0) {  // a truncated file: take what is there
                pcm = data + body;
                pcmSize = size - body;
            }
            break;
        }
        if (std::memcmp(data + pos, "fmt ", 4) == 0 && len >= 16) {
            format = U16(data + body);
            channels = U16(data + body + 2);
            rate = U32(data + body + 4);
            bits = U16(data + body + 14);
            // The extensible header keeps the real format code in the first two bytes of its
            // sub-format field, 24 bytes into the chunk.
            if (format == 0xFFFE && len >= 26) format = U16(data + body + 24);  // extensible
        } else if (std::memcmp(data + pos, "data", 4) == 0) {
            pcm = data + body;
            pcmSize = len;
        }
        // Chunks are padded to an even length: a body of 5 bytes moves the position on by 6.
        pos = body + len + (len & 1);
    }
    // Zero channels also covers a file in which no usable format chunk was found, and keeps the
    // frame size below from being zero.
    if (!pcm || channels <= 0 || rate == 0 || rate > 384000) return std::nullopt;
    const bool isFloat = format == 3 && bits == 32;
    if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) && !isFloat) return std::nullopt;
    const size_t frameBytes = size_t(bits / 8) * size_t(channels);
    // An incomplete last frame is dropped: 10 bytes of 16-bit stereo, at 4 bytes a frame, give 2
    // frames.
    const size_t frames = pcmSize / frameBytes;
    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = int(rate);
    clip.samples.resize(frames);
    for (size_t f = 0; f < frames; ++f) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) {
            const unsigned char* s = pcm + f * frameBytes + size_t(c) * size_t(bits / 8);
            float v = 0;
            if (isFloat) {
                std::uint32_t u = U32(s);
                std::memcpy(&v, &u, 4);
            } else if (bits == 8) {
                // 8-bit samples are unsigned around 128, so 0 becomes -1 and 128 becomes 0; the
                // wider PCM formats are signed.
                v = (float(s[0]) - 128.0f) / 128.0f;
            } else if (bits == 16) {
                v = float(std::int16_t(U16(s))) / 32768.0f;
            } else if (bits == 24) {
                std::int32_t x = std::int32_t(s[0] | (s[1] << 8) | (s[2] << 16));
                // Copies the 24-bit sign into the top byte, so 0xFFFFFF reads as -1 and not
                // 16777215.
                if (x & 0x800000) x |= ~0xFFFFFF;
                v = float(x) / 8388608.0f;
            } else {
                v = float(std::int32_t(U32(s))) / 2147483648.0f;
            }
            sum += v;
        }
        clip.samples[f] = AudioClip::Sample(sum / float(channels));
    }
    return clip;
}

}  // namespace nadi
