#pragma once
// The fonts a browser page brings with it: there is no fontconfig to ask.
// The build cuts Noto Sans CJK TC (regular and bold) and the Kai face to the
// characters the game can show and packs them beside the assets.
#include <string>

#include "platform/sdl/FontFinder.h"

namespace nadi {

class WebFonts {
public:
    static constexpr const char* kRegular = "NotoSansCJKtc-Regular.otf";
    static constexpr const char* kBold = "NotoSansCJKtc-Bold.otf";
    static constexpr const char* kTeaching = "ukai-tw.ttf";

    // A finder that answers from the fonts in `folder`, as fontconfig would
    // for the families the game asks for; a face that is not there is not offered.
    static FontFinder Finder(std::string folder);
};

}  // namespace nadi
