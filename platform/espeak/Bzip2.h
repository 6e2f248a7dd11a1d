#pragma once
// Whole-buffer bzip2, as Debian ships Unicode's Unihan tables: shared by the
// speech's reader and the build's readings tool, so it depends on nothing
// of the game's.
#include <optional>
#include <string>
#include <string_view>

namespace nadi {

// Whether `data` starts as a bzip2 stream does.
inline bool IsBzip2(std::string_view data) { return data.size() >= 3 && data.substr(0, 3) == "BZh"; }
// The unpacked bytes, concatenated streams included; nullopt when damaged.
std::optional<std::string> Bunzip2(std::string_view packed);

}  // namespace nadi
