#include "platform/sdl/FontLibrary.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace nadi {

namespace {
constexpr int kOpenSize = 32;  // faces are resized per text; this is only the opening size

TTF_Font* OpenFace(const FontFile& file) {
    TTF_Font* font = TTF_OpenFontIndex(file.path.c_str(), kOpenSize, file.faceIndex);
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    return font;
}
}  // namespace

FontLibrary::FontLibrary(const FontFinder& finder) : choice(finder.Find()) {
    if (!choice.regular) {
        error = choice.error;
    } else if (!(regular = OpenFace(*choice.regular))) {
        error = FontFinder::UnreadableFontMessage(choice.regular->path) + " (" + TTF_GetError() + ")";
    } else if (choice.bold) {
        boldFace = OpenFace(*choice.bold);  // without it the regular face is emboldened
    }
    if (!error.empty()) Log::Error(error);
}

FontLibrary::~FontLibrary() {
    if (boldFace) TTF_CloseFont(boldFace);
    if (regular) TTF_CloseFont(regular);
}

TTF_Font* FontLibrary::Prepare(const TextStyle& style, int outline) {
    if (!regular) return nullptr;
    TTF_Font* font = style.bold && boldFace ? boldFace : regular;
    TTF_SetFontSize(font, std::clamp(style.pixelSize, 1, kMaxPixelSize));
    TTF_SetFontStyle(font, style.bold && !boldFace ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    TTF_SetFontOutline(font, outline);
    TTF_SetFontWrappedAlign(font, style.wrapAlign);
    return font;
}

SDL_Surface* FontLibrary::RenderWith(TTF_Font* font, const std::string& text, const TextStyle& style,
                                     int extraWrap) {
    if (!font || text.empty()) return nullptr;
    static constexpr SDL_Color kWhite{255, 255, 255, 255};
    SDL_Surface* surface = nullptr;
    if (style.wrapWidth > 0)
        surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), kWhite, Uint32(style.wrapWidth + extraWrap));
    else if (text.find('\n') != std::string::npos)
        surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), kWhite, 0);  // breaks at newlines only
    else
        surface = TTF_RenderUTF8_Blended(font, text.c_str(), kWhite);
    TTF_SetFontOutline(font, 0);
    return surface;
}

SDL_Surface* FontLibrary::RenderFill(const std::string& text, const TextStyle& style) {
    return RenderWith(Prepare(style, 0), text, style, 0);
}

SDL_Surface* FontLibrary::RenderOutline(const std::string& text, const TextStyle& style) {
    if (style.outlinePixels <= 0) return nullptr;
    return RenderWith(Prepare(style, style.outlinePixels), text, style, 2 * style.outlinePixels);
}

bool FontLibrary::Measure(const std::string& text, const TextStyle& style, int& width, int& height) {
    width = height = 0;
    TTF_Font* font = Prepare(style, 0);
    if (!font || text.empty()) return false;
    const int ring = 2 * std::max(0, style.outlinePixels);
    if (style.wrapWidth <= 0 && text.find('\n') == std::string::npos) {
        if (TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return false;
    } else {
        // Wrapped height depends on where the lines break; the only exact
        // answer is the wrapped picture itself.
        SDL_Surface* s = RenderWith(font, text, style, 0);
        if (!s) return false;
        width = s->w;
        height = s->h;
        SDL_FreeSurface(s);
    }
    width += ring;
    height += ring;
    return true;
}

int FontLibrary::FitSize(const std::string& text, TextStyle style, float width, float height) {
    int size = std::clamp(style.pixelSize, kMinPixelSize, kMaxPixelSize);
    if (width <= 0 || height <= 0) return size;
    for (int tries = 0; tries < 24 && size > kMinPixelSize; ++tries) {
        style.pixelSize = size;
        int w = 0, h = 0;
        if (!Measure(text, style, w, h)) return size;
        if (float(w) <= width + 0.5f && float(h) <= height + 0.5f) return size;
        float ratio = std::min(width / float(std::max(w, 1)), height / float(std::max(h, 1)));
        // A wrapped text's area grows with the square of its size.
        if (style.wrapWidth > 0) ratio = std::sqrt(ratio);
        const int next = int(std::floor(float(size) * std::clamp(ratio, 0.5f, 0.97f)));
        size = std::max(kMinPixelSize, std::min(size - 1, next));
    }
    return size;
}

}  // namespace nadi
