#include <string_view>

#include "platform/services/IResources.h"
#include "platform/services/IStorage.h"

namespace nadi {

namespace {
bool HasControlCharacters(std::string_view s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return true;
    return false;
}
}  // namespace

bool IStorage::IsSafeName(std::string_view name) {
    // One plain file name inside the data folder.
    if (name.empty() || name == "." || name == ".." || HasControlCharacters(name)) return false;
    return name.find('/') == name.npos && name.find('\\') == name.npos;
}

bool IResources::IsSafePath(std::string_view path) {
    // Relative, forward slashes, and no part that climbs out or hides.
    if (path.empty() || path.front() == '/' || path.find('\\') != path.npos || HasControlCharacters(path))
        return false;
    if (path.size() > 1 && path[1] == ':') return false;  // a drive letter
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view part = path.substr(start, slash == path.npos ? path.npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == path.npos) break;
        start = slash + 1;
    }
    return true;
}

}  // namespace nadi
