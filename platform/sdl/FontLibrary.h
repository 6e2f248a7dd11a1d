#pragma once
// The faces the game writes with (found by FontFinder) and the making of
// text pictures from them: one line or wrapped, bold, outlined, shrunk to
// fit. Glyphs come out white, so one picture serves every colour.
#include <SDL_ttf.h>

#include <string>

#include "platform/sdl/FontFinder.h"

namespace nadi {

struct TextStyle {
    int pixelSize = 32;
    bool bold = false;
    int outlinePixels = 0;  // 0: no outline
    int wrapWidth = 0;      // pixels; 0: one line (a newline still breaks)
    int wrapAlign = TTF_WRAPPED_ALIGN_CENTER;
};

class FontLibrary {
public:
    explicit FontLibrary(const FontFinder& finder);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool Ready() const { return regular != nullptr; }
    const std::string& Error() const { return error; }
    const FontChoice& Choice() const { return choice; }

    // The glyphs, white on clear; null for an empty text or on failure.
    // The caller frees the surface.
    SDL_Surface* RenderFill(const std::string& text, const TextStyle& style);
    // The outline ring around the same glyphs, white on clear, larger by
    // the outline on every side.
    SDL_Surface* RenderOutline(const std::string& text, const TextStyle& style);
    // The size of the whole text picture (outline included).
    bool Measure(const std::string& text, const TextStyle& style, int& width, int& height);
    // The largest pixel size up to `style.pixelSize` at which the text fits
    // `width` × `height` pixels (never below a readable minimum).
    int FitSize(const std::string& text, TextStyle style, float width, float height);

    static constexpr int kMinPixelSize = 6;
    static constexpr int kMaxPixelSize = 400;

private:
    TTF_Font* Prepare(const TextStyle& style, int outline);
    SDL_Surface* RenderWith(TTF_Font* font, const std::string& text, const TextStyle& style, int extraWrap);

    FontChoice choice;
    std::string error;
    TTF_Font* regular = nullptr;
    TTF_Font* boldFace = nullptr;
};

}  // namespace nadi
