/*
 * Maps a requested font family to one of the packed files, and offers it only if that file can be
 * opened.
 */
#include "platform/web/WebFonts.h"

#include <fstream>

namespace nadi {

FontFinder WebFonts::Finder(std::string folder) {
    return FontFinder([folder = std::move(folder)](const FontRequest& request) -> std::optional<FontFile> {
        FontFile file;
        // Matches anywhere in the name and comes first; bold is ignored here, as there is one
        // teaching face.
        if (request.family.find("Kai") != std::string::npos) {
            file = {folder + "/" + kTeaching, 0, "AR PL UKai TW"};
        } else if (request.family.empty() || request.family == "Noto Sans CJK TC") {
            file = {folder + "/" + (request.bold ? kBold : kRegular), 0, "Noto Sans CJK TC"};
        } else {
            return std::nullopt;
        }
        if (!std::ifstream(file.path).good()) return std::nullopt;
        return file;
    });
}

}  // namespace nadi
