#pragma once
// The faces the game writes with (found by FontFinder) and the making of
// text pictures from them: one line or wrapped, bold, outlined, shrunk to
// fit, in the teaching (Kai) face for the words being taught, with 注音
// beside each character where a reading is given. Glyphs come out white, so
// one picture serves every colour.
//
// Lines are laid out here, not by SDL_ttf: they break where the rules of
// Chinese allow (libunibreak: no line starts with "，" or "。", none ends
// with "「"), every line is placed by the advances of its glyphs, and
// fitting searches on those advances, so a long text costs a few layouts
// and one picture rather than a picture per size tried.
#include <SDL_ttf.h>

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/sdl/FontFinder.h"
#include "platform/services/Zhuyin.h"

namespace nadi {

struct TextStyle {
    int pixelSize = 32;
    bool bold = false;
    int outlinePixels = 0;  // 0: no outline
    int wrapWidth = 0;      // pixels; 0: one line (a newline still breaks)
    int wrapAlign = TTF_WRAPPED_ALIGN_CENTER;
    bool teaching = false;   // the Kai face, when there is one
    bool keepWhole = false;  // breaks only at newlines: a word shrinks rather than breaks
};

// The glyphs and the outline ring around them (larger by the outline on
// every side; null without an outline). The caller frees both.
struct TextPictures {
    SDL_Surface* fill = nullptr;
    SDL_Surface* ring = nullptr;
};

class FontLibrary {
public:
    explicit FontLibrary(const FontFinder& finder);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool Ready() const { return regular.font != nullptr; }
    bool HasTeachingFace() const { return teachingFace.font != nullptr; }
    const std::string& Error() const { return error; }
    const FontChoice& Choice() const { return choice; }

    // Both pictures of the text; null fill for an empty text or on failure.
    TextPictures Render(const std::string& text, const TextStyle& style, const ZhuyinRow* zhuyin = nullptr);
    // The size of the whole text picture (outline included), from the layout alone.
    bool Measure(const std::string& text, const TextStyle& style, int& width, int& height,
                 const ZhuyinRow* zhuyin = nullptr);
    // The largest pixel size up to `style.pixelSize` at which the text fits
    // `width` × `height` pixels (never below a readable minimum).
    int FitSize(const std::string& text, TextStyle style, float width, float height,
                const ZhuyinRow* zhuyin = nullptr);
    // The text of each line as it would be drawn.
    std::vector<std::string> Lines(const std::string& text, const TextStyle& style, const ZhuyinRow* zhuyin = nullptr);
    // Where a character's 注音 goes, in the fill picture's pixels: the
    // character's own advance box and the box of its column and tone mark.
    struct CellBoxes {
        SDL_Rect character{}, zhuyin{};
    };
    std::vector<CellBoxes> Cells(const std::string& text, const TextStyle& style, const ZhuyinRow* zhuyin);
    // A text of ASCII characters on one line in its main face, from the
    // advances kept: where each character's picture starts in the whole
    // picture's glyphs, and the size of the whole (ring included), as Cells
    // and Measure would give them. False when it would break across lines
    // or a character is not in the face.
    bool OneLine(const std::string& text, const TextStyle& style, std::vector<int>& lefts, int& width,
                 int& height);

    // 注音 is written at this share of the character's size.
    static constexpr float kZhuyinScale = 0.36f;
    static constexpr int kMinPixelSize = 6;
    static constexpr int kMaxPixelSize = 400;
    static constexpr int kMaxPictureSide = 8192;  // lines beyond it are left out of the picture
    // Glyph coverage kept at most (some five hundred glyphs of a label's
    // size), and the largest single glyph kept.
    static constexpr std::size_t kGlyphBudget = std::size_t(1) << 19;
    static constexpr std::size_t kLargestKeptGlyph = 128 * 128;
    std::size_t GlyphBytes() const { return glyphBytes; }
    // Off: every glyph is made anew from its face (what kept ones are checked against).
    void KeepGlyphs(bool keep) { keepGlyphs = keep; }

private:
    struct Face {
        TTF_Font* font = nullptr;
        // The file, mapped: FreeType reads each glyph it needs from memory
        // instead of with a seek and a read. Its pages are the file's (shared
        // with every other reader of it), not the program's own memory.
        void* mapped = nullptr;
        std::size_t mappedSize = 0;
        bool ownsMapping = false;  // false: another face's mapping of the same file
        int slot = 0;  // which face, in the advance cache's keys
        // What the next use wants, and what SDL_ttf was last told: it is
        // told only when a glyph or a metric is not already kept.
        int size = -1, style = -1, outline = -1;
        int setSize = -1, setStyle = -1, setOutline = -1;
    };
    struct Prepared;  // a text decoded, with its break opportunities
    struct Layout;

    bool OpenFaces();
    // `same`: a face already open on the same file, whose mapping it shares.
    static bool Open(Face& face, const FontFile& file, const Face* same = nullptr);
    static void Close(Face& face);
    void Set(Face& face, int size, bool bold, int outline);
    // The face's font, told the size, style and outline last Set.
    static TTF_Font* Applied(Face& face);
    struct Metrics {
        int height = 0, ascent = 0, lineSkip = 0;
    };
    const Metrics& MetricsOf(Face& face);
    Face& MainFace(const TextStyle& style);
    int Advance(Face& face, char32_t c);
    // A glyph's coverage as the face is set now (size, style, outline), made
    // once and kept: a clock's digits or a counter's are drawn again and
    // again, and each making would shape and rasterise it anew.
    struct Glyph {
        int width = 0, height = 0;
        std::vector<unsigned char> alpha;
    };
    const Glyph* GlyphOf(Face& face, char32_t c);
    struct Coverage {
        int width = 0, height = 0;
        std::vector<unsigned char> alpha;
    };
    static void Stamp(const Glyph& glyph, Coverage& canvas, int x, int y);
    // `style` says whether the text wraps, and so whether its breaks are needed.
    Prepared Prepare(const std::string& text, const TextStyle& style, const ZhuyinRow* zhuyin) const;
    Layout Lay(const Prepared& text, const TextStyle& style);
    SDL_Surface* Compose(const Prepared& text, const Layout& layout, const TextStyle& style, int outline);

    FontChoice choice;
    std::string error;
    Face regular, boldFace, teachingFace, annotation;
    std::unordered_map<unsigned long long, int> advances;  // (face, size, style, code point) -> pixels
    std::unordered_map<unsigned long long, Metrics> metrics;  // (face, size, style, outline)
    std::unordered_map<unsigned long long, Glyph> glyphs;     // (face, size, style, outline, code point)
    std::size_t glyphBytes = 0;
    bool keepGlyphs = true;
    Glyph unkept;  // a glyph too large to keep, for the one use
    Coverage coverage;  // a text's glyphs laid down, before they become its picture
    struct LaidText;
    std::unique_ptr<LaidText> lastFit;  // the text last fitted, laid out at the size found
    static constexpr std::size_t kLargestKeptCoverage = std::size_t(1) << 16;
};

}  // namespace nadi
