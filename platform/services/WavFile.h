#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/Assets.h"

namespace nadi {

// Reads RIFF WAVE data (PCM 8/16/24/32-bit or 32-bit float, any channel count;
// channels are mixed down to mono). Nothing on malformed input.
std::optional<AudioClip> DecodeWav(std::string_view bytes, std::string name);

}  // namespace nadi
