#pragma once
// Content loaded by path from the asset folder ("Images/蘋果", "Sounds/correct").
// Paths are resolved inside the asset folder only: an absolute path, or one
// that climbs out with "..", finds nothing.
#include <optional>
#include <string>
#include <string_view>

#include "platform/services/Assets.h"

namespace nadi {

class IResources {
public:
    virtual ~IResources() = default;
    virtual Picture LoadPicture(std::string_view path) = 0;  // null when missing
    virtual ClipRef LoadClip(std::string_view path) = 0;     // null when missing
    virtual std::optional<std::string> ReadText(std::string_view path) = 0;
    // Checks a resource path; used by every implementation.
    static bool IsSafePath(std::string_view path);
};

}  // namespace nadi
