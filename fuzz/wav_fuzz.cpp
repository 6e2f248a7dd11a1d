// Sounds are files in the asset folder that a parent may replace.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/services/WavFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    nadi::Log::SetPrinting(false);
    auto clip = nadi::DecodeWav(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (clip && clip->sampleRate <= 0) __builtin_trap();
    return 0;
}
