#include "platform/sdl/FontLibrary.h"

#include <linebreak.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <optional>

#include "platform/core/Log.h"

namespace nadi {

namespace {
constexpr int kOpenSize = 32;  // faces are resized per text; this is only the opening size


bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == U'\r' || c == 0x3000; }
bool IsNewline(char32_t c) { return c == U'\n'; }
bool Drawn(char32_t c) { return !IsSpace(c) && !IsNewline(c); }

// Where a line must be cut inside a run with no break the rules allow (a run
// wider than the line), the cut still keeps closing marks off the start of a
// line and opening ones off its end.
bool MayStartLine(char32_t c) {
    static constexpr std::u32string_view kClosing = U"，。、」』）〉》】！？：；…,.!?:;)]}";
    return kClosing.find(c) == std::u32string_view::npos;
}
bool MayEndLine(char32_t c) {
    static constexpr std::u32string_view kOpening = U"「『（〈《【([{";
    return kOpening.find(c) == std::u32string_view::npos;
}

bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.pixelSize == b.pixelSize && a.bold == b.bold && a.outlinePixels == b.outlinePixels &&
           a.wrapWidth == b.wrapWidth && a.wrapAlign == b.wrapAlign && a.teaching == b.teaching &&
           a.keepWhole == b.keepWhole;
}

// A third of the character or so, as primers print it; on a small screen a
// little more, so the column stays legible beside a small character.
int ZhuyinSize(int pixelSize) {
    const int share = int(std::lround(float(pixelSize) * FontLibrary::kZhuyinScale));
    return std::max({1, share, std::min(6, int(std::lround(float(pixelSize) * 0.5f)))});
}

// The column's rows are a little taller than the symbols' em, so they do not touch.
float ZhuyinPitch(int zhuyinSize) { return float(zhuyinSize) * 1.05f; }
float ColumnExtent(const Zhuyin& z, float pitch) {
    return float(z.symbols.size()) * pitch + (z.tone == 5 ? pitch * 0.5f : 0);
}

constexpr SDL_Color kWhite{255, 255, 255, 255};
}  // namespace

struct FontLibrary::Prepared {
    std::u32string cps;
    std::vector<char> breaks;           // after each code point: LINEBREAK_MUSTBREAK, _ALLOWBREAK or _NOBREAK
    std::vector<const Zhuyin*> zhuyin;  // per code point; null: none
    bool annotated = false;
    bool wraps = false;  // whether the places a line may break were found
};

struct FontLibrary::Layout {
    struct Line {
        size_t begin = 0, end = 0;
        int width = 0;
    };
    std::vector<Line> lines;
    std::vector<int> x;        // per code point: its left edge in its line
    std::vector<int> glyph;    // per code point: the character's own advance
    std::vector<Face*> faces;  // per code point: the face that draws it
    Face* face = nullptr;
    bool synthBold = false, fallbackBold = false;
    Face* fallback = nullptr;
    int width = 0, height = 0, lineHeight = 0, glyphTop = 0, ascent = 0;
    int zhuyinSize = 0, gap = 0, columnWidth = 0, toneWidth = 0;

    int CellWidth(const Prepared& p, size_t i) const {
        if (IsNewline(p.cps[i])) return 0;
        return glyph[i] + (p.zhuyin[i] ? gap + columnWidth + toneWidth : 0);
    }
    int LineLeft(const Line& line, int align) const {
        if (align == TTF_WRAPPED_ALIGN_LEFT) return 0;
        if (align == TTF_WRAPPED_ALIGN_RIGHT) return width - line.width;
        return (width - line.width) / 2;
    }
};

struct FontLibrary::LaidText {
    std::string text;
    TextStyle style;
    Prepared prepared;
    Layout layout;
};

bool FontLibrary::Open(Face& face, const FontFile& file, const Face* same) {
    if (same && same->mapped) {
        face.mapped = same->mapped;
        face.mappedSize = same->mappedSize;
    } else if (const int fd = ::open(file.path.c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        struct stat st {};
        if (::fstat(fd, &st) == 0 && st.st_size > 0) {
            void* data = ::mmap(nullptr, std::size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
            if (data != MAP_FAILED) {
                // Glyphs are read here and there: no reading ahead of them,
                // which would only fill the program's pages.
                ::madvise(data, std::size_t(st.st_size), MADV_RANDOM);
                face.mapped = data;
                face.mappedSize = std::size_t(st.st_size);
                face.ownsMapping = true;
            }
        }
        ::close(fd);
    }
    if (face.mapped) {
        SDL_RWops* memory = SDL_RWFromConstMem(face.mapped, int(std::min<std::size_t>(face.mappedSize, INT32_MAX)));
        face.font = memory ? TTF_OpenFontIndexRW(memory, 1, kOpenSize, file.faceIndex) : nullptr;
        if (!face.font) Close(face);
    }
    // Not mapped (or not readable so): read from the file as it goes.
    if (!face.font) face.font = TTF_OpenFontIndex(file.path.c_str(), kOpenSize, file.faceIndex);
    if (face.font) TTF_SetFontHinting(face.font, TTF_HINTING_LIGHT);
    return face.font != nullptr;
}

void FontLibrary::Close(Face& face) {
    if (face.font) TTF_CloseFont(face.font);
    face.font = nullptr;
    if (face.mapped && face.ownsMapping) ::munmap(face.mapped, face.mappedSize);
    face.mapped = nullptr;
    face.ownsMapping = false;
    face.mappedSize = 0;
}

FontLibrary::FontLibrary(const FontFinder& finder) : choice(finder.Find()) {
    if (!choice.regular) {
        error = choice.error;
    } else if (!Open(regular, *choice.regular)) {
        error = FontFinder::UnreadableFontMessage(choice.regular->path) + " (" + TTF_GetError() + ")";
    } else {
        regular.slot = 0;
        if (choice.bold) Open(boldFace, *choice.bold);  // without it the regular face is emboldened
        boldFace.slot = 1;
        if (choice.teaching) Open(teachingFace, *choice.teaching);
        teachingFace.slot = 2;
        // 注音 has a face of its own, so writing it at its small size does
        // not throw away the glyphs of the characters beside it.
        const bool teachingOpen = choice.teaching && teachingFace.font;
        Open(annotation, teachingOpen ? *choice.teaching : *choice.regular, teachingOpen ? &teachingFace : &regular);
        annotation.slot = 3;
    }
    if (!error.empty()) Log::Error(error);
}

FontLibrary::~FontLibrary() {
    for (Face* f : {&annotation, &teachingFace, &boldFace, &regular}) Close(*f);
}

void FontLibrary::Set(Face& face, int size, bool bold, int outline) {
    face.size = std::clamp(size, 1, kMaxPixelSize);
    face.style = bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
    face.outline = outline;
}

TTF_Font* FontLibrary::Applied(Face& face) {
    // Each change throws SDL_ttf's glyphs away and resizes FreeType's face,
    // so only real changes are made, and only when the font is asked.
    if (face.setSize != face.size) TTF_SetFontSize(face.font, face.size);
    if (face.setStyle != face.style) TTF_SetFontStyle(face.font, face.style);
    if (face.setOutline != face.outline) TTF_SetFontOutline(face.font, face.outline);
    face.setSize = face.size;
    face.setStyle = face.style;
    face.setOutline = face.outline;
    return face.font;
}

namespace {
unsigned long long FaceKey(int slot, int style, int outline, int size) {
    return (static_cast<unsigned long long>(slot) << 50) |
           (static_cast<unsigned long long>(style & 3) << 48) |
           (static_cast<unsigned long long>(std::clamp(outline, 0, 255)) << 40) |
           (static_cast<unsigned long long>(size) << 24);
}
}  // namespace

const FontLibrary::Metrics& FontLibrary::MetricsOf(Face& face) {
    const unsigned long long key = FaceKey(face.slot, face.style, face.outline, face.size);
    if (auto it = metrics.find(key); it != metrics.end()) return it->second;
    TTF_Font* font = Applied(face);
    return metrics.emplace(key, Metrics{TTF_FontHeight(font), TTF_FontAscent(font), TTF_FontLineSkip(font)})
        .first->second;
}

FontLibrary::Face& FontLibrary::MainFace(const TextStyle& style) {
    if (style.teaching && teachingFace.font) return teachingFace;
    if (style.bold && boldFace.font) return boldFace;
    return regular;
}

int FontLibrary::Advance(Face& face, char32_t c) {
    // Advances are kept by face, size and style: fitting tries several sizes
    // and a long text repeats its characters, so each is asked for once.
    const unsigned long long key = FaceKey(face.slot, face.style, 0, face.size) | (c & 0xFFFFFF);
    if (auto it = advances.find(key); it != advances.end()) return it->second;
    int advance = -1;
    if (&face == &regular || &face == &boldFace || TTF_GlyphIsProvided32(face.font, Uint32(c))) {
        int minX = 0, maxX = 0, minY = 0, maxY = 0;
        if (TTF_GlyphMetrics32(Applied(face), Uint32(c), &minX, &maxX, &minY, &maxY, &advance) != 0)
            advance = 0;
    }
    if (advances.size() > 200000) advances.clear();
    advances.emplace(key, advance);
    return advance;
}

const FontLibrary::Glyph* FontLibrary::GlyphOf(Face& face, char32_t c) {
    const unsigned long long key = FaceKey(face.slot, face.style, face.outline, face.size) | (c & 0xFFFFFF);
    if (auto it = glyphs.find(key); it != glyphs.end()) return &it->second;
    SDL_Surface* made = TTF_RenderGlyph32_Blended(Applied(face), Uint32(c), kWhite);
    if (!made) return nullptr;
    if (made->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(made, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(made);
        if (!converted) return nullptr;
        made = converted;
    }
    Glyph g;
    g.width = made->w;
    g.height = made->h;
    g.alpha.resize(std::size_t(g.width) * std::size_t(g.height));
    SDL_LockSurface(made);
    for (int y = 0; y < g.height; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(made->pixels) + y * made->pitch);
        unsigned char* out = g.alpha.data() + std::size_t(y) * std::size_t(g.width);
        for (int x = 0; x < g.width; ++x) out[x] = static_cast<unsigned char>(row[x] >> 24);
    }
    SDL_UnlockSurface(made);
    SDL_FreeSurface(made);
    if (!keepGlyphs || g.alpha.size() > kLargestKeptGlyph) {
        unkept = std::move(g);
        return &unkept;
    }
    // Past the budget the kept glyphs all go; the next texts make theirs again.
    if (glyphBytes + g.alpha.size() > kGlyphBudget) {
        glyphs.clear();
        glyphBytes = 0;
    }
    glyphBytes += g.alpha.size();
    return &glyphs.emplace(key, std::move(g)).first->second;
}

void FontLibrary::Stamp(const Glyph& g, Coverage& canvas, int x, int y) {
    // Ink laid over ink: coverage c over d gives c + d·(255−c)/255, rounded
    // as (t + t/256) / 256 with t = d·(255−c) + 128. Without a branch, so
    // the loop runs many pixels a step.
    const int x0 = std::max(0, -x), y0 = std::max(0, -y);
    const int x1 = std::min(g.width, canvas.width - x), y1 = std::min(g.height, canvas.height - y);
    if (x0 >= x1 || y0 >= y1) return;
    for (int gy = y0; gy < y1; ++gy) {
        const unsigned char* src = g.alpha.data() + std::size_t(gy) * std::size_t(g.width);
        unsigned char* dst =
            canvas.alpha.data() + std::size_t(y + gy) * std::size_t(canvas.width) + std::size_t(x);
        for (int gx = x0; gx < x1; ++gx) {
            const unsigned s = src[gx];
            const unsigned t = unsigned(dst[gx]) * (255 - s) + 128;
            dst[gx] = static_cast<unsigned char>(s + ((t + (t >> 8)) >> 8));
        }
    }
}

FontLibrary::Prepared FontLibrary::Prepare(const std::string& text, const TextStyle& style,
                                           const ZhuyinRow* zhuyin) const {
    Prepared p;
    p.cps = DecodeUtf8(text);
    p.breaks.assign(p.cps.size(), LINEBREAK_NOBREAK);
    p.wraps = style.wrapWidth > 0 && !style.keepWhole;
    if (p.wraps && !p.cps.empty()) {
        static std::once_flag started;
        std::call_once(started, [] { init_linebreak(); });
        set_linebreaks_utf32(reinterpret_cast<const utf32_t*>(p.cps.data()), p.cps.size(), "zh", p.breaks.data());
    } else {
        // One line but for its newlines (a label, a clock's time, a word
        // kept whole): only the breaks every text must make are looked for.
        for (size_t i = 0; i < p.cps.size(); ++i) {
            const char32_t c = p.cps[i];
            const bool crBeforeLf = c == U'\r' && i + 1 < p.cps.size() && p.cps[i + 1] == U'\n';
            if ((c == U'\n' || c == U'\r' || c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 ||
                 c == 0x2029) &&
                !crBeforeLf)
                p.breaks[i] = LINEBREAK_MUSTBREAK;
        }
    }
    p.zhuyin.assign(p.cps.size(), nullptr);
    if (zhuyin) {
        for (size_t i = 0; i < p.cps.size() && i < zhuyin->size(); ++i) {
            if ((*zhuyin)[i].Empty() || !Drawn(p.cps[i])) continue;
            p.zhuyin[i] = &(*zhuyin)[i];
            p.annotated = true;
        }
    }
    return p;
}

FontLibrary::Layout FontLibrary::Lay(const Prepared& p, const TextStyle& style) {
    Layout L;
    const int size = std::clamp(style.pixelSize, 1, kMaxPixelSize);
    Face& face = MainFace(style);
    L.face = &face;
    L.synthBold = style.bold && &face != &boldFace;
    Set(face, size, L.synthBold, 0);
    L.fallback = style.bold && boldFace.font ? &boldFace : &regular;
    L.fallbackBold = style.bold && !boldFace.font;
    const size_t n = p.cps.size();
    L.glyph.assign(n, 0);
    L.faces.assign(n, &face);
    L.x.assign(n, 0);
    for (size_t i = 0; i < n; ++i) {
        if (IsNewline(p.cps[i])) continue;
        int advance = Advance(face, p.cps[i]);
        if (advance < 0) {
            // A character the Kai face lacks is written in the interface face.
            Set(*L.fallback, size, L.fallbackBold, 0);
            advance = Advance(*L.fallback, p.cps[i]);
            L.faces[i] = L.fallback;
        }
        L.glyph[i] = std::max(0, advance);
    }
    if (p.annotated) {
        L.zhuyinSize = ZhuyinSize(size);
        Set(annotation, L.zhuyinSize, false, 0);
        L.columnWidth = std::max(1, Advance(annotation, U'ㄅ'));
        // The marks are narrow but some faces give them a whole em: their ink decides.
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        TTF_GlyphMetrics32(Applied(annotation), U'ˋ', &minX, &maxX, &minY, &maxY, &advance);
        L.toneWidth = std::clamp(maxX - minX + 1, std::max(1, L.zhuyinSize / 4), L.zhuyinSize);
        L.gap = std::max(1, int(std::lround(float(size) * 0.04f)));
    }

    // Greedy lines: a line ends at the last place the rules of Chinese allow
    // a break before the text would pass the width; a word kept whole only
    // breaks at its newlines, and a run with no allowed break at all (a long
    // Latin word) is cut between two characters rather than spill, though
    // never before a closing mark or after an opening one.
    const int wrap = style.keepWhole || !p.wraps ? 0 : style.wrapWidth;
    size_t start = 0;
    int width = 0;
    long lastBreak = -1;
    auto endLine = [&](size_t end) {
        L.lines.push_back({start, end, 0});
        start = end;
    };
    for (size_t i = 0; i < n; ++i) {
        const int w = L.CellWidth(p, i);
        if (wrap > 0 && i > start && width + w > wrap && Drawn(p.cps[i])) {
            // A run of marks that cannot be cut at all (「喵」。 on a line
            // narrower than it) hangs past the edge instead; fitting shrinks it.
            size_t cut = 0;
            if (lastBreak >= long(start)) {
                cut = size_t(lastBreak) + 1;
            } else {
                for (size_t k = i; k > start && cut == 0; --k)
                    if (MayStartLine(p.cps[k]) && MayEndLine(p.cps[k - 1])) cut = k;
            }
            if (cut > start) {
                endLine(cut);
                width = 0;
                for (size_t k = cut; k < i; ++k) width += L.CellWidth(p, k);
                lastBreak = -1;
            }
        }
        width += w;
        if (p.breaks[i] == LINEBREAK_MUSTBREAK && i + 1 < n) {
            endLine(i + 1);
            width = 0;
            lastBreak = -1;
        } else if (p.breaks[i] == LINEBREAK_ALLOWBREAK) {
            lastBreak = long(i);
        }
    }
    endLine(n);

    for (Layout::Line& line : L.lines) {
        int x = 0, drawnWidth = 0;
        for (size_t i = line.begin; i < line.end; ++i) {
            L.x[i] = x;
            x += L.CellWidth(p, i);
            if (Drawn(p.cps[i])) drawnWidth = x;  // trailing spaces do not count
        }
        line.width = drawnWidth;
        L.width = std::max(L.width, drawnWidth);
    }
    L.width = std::max(L.width, 1);
    const Metrics& faceMetrics = MetricsOf(face);
    const int fontHeight = faceMetrics.height;
    L.ascent = faceMetrics.ascent;
    // A line holds its glyphs and the tallest column, which is centred on
    // the characters' square (a little above the middle of the glyph box).
    float top = -float(L.ascent), bottom = float(fontHeight - L.ascent);
    if (p.annotated) {
        float extent = 0;
        for (const Zhuyin* z : p.zhuyin)
            if (z) extent = std::max(extent, ColumnExtent(*z, ZhuyinPitch(L.zhuyinSize)));
        const float centre = -0.38f * float(size);
        top = std::min(top, centre - extent / 2 - 1);
        bottom = std::max(bottom, centre + extent / 2 + 1);
    }
    L.lineHeight = int(std::ceil(bottom - top));
    if (L.lines.size() > 1) L.lineHeight = std::max(L.lineHeight, faceMetrics.lineSkip);
    L.glyphTop = int(std::lround(-top)) - L.ascent + (L.lineHeight - int(std::ceil(bottom - top))) / 2;
    L.height = L.lineHeight * int(L.lines.size());
    return L;
}

SDL_Surface* FontLibrary::Compose(const Prepared& p, const Layout& L, const TextStyle& style, int outline) {
    const int w = std::min(L.width + 2 * outline, kMaxPictureSide), h = std::min(L.height + 2 * outline, kMaxPictureSide);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!picture) {
        Log::Warning(std::string("[Render] No picture for a text of ") + std::to_string(w) + "x" + std::to_string(h) +
                     ": " + SDL_GetError());
        return nullptr;
    }
    // The glyphs' coverage is laid down first, a byte a pixel, and becomes
    // the picture's alpha at the end: white throughout, so one picture serves every colour.
    Coverage& canvas = coverage;
    canvas.width = w;
    canvas.height = h;
    canvas.alpha.assign(std::size_t(w) * std::size_t(h), 0);
    const int size = std::clamp(style.pixelSize, 1, kMaxPixelSize);
    Face& face = *L.face;
    const int zhuyinOutline = outline > 0 ? std::max(1, outline / 2) : 0;
    // Outlined pieces are larger by their outline on every side and the ring
    // picture by the text's: each piece goes where its fill would, shifted by the difference.
    const int annotationShift = outline - zhuyinOutline;

    auto placeInk = [&](char32_t c, float centreX, float centreY) {
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (TTF_GlyphMetrics32(Applied(annotation), Uint32(c), &minX, &maxX, &minY, &maxY, &advance) != 0)
            return;
        const float inkX = float(minX + maxX) / 2,
                    inkY = float(MetricsOf(annotation).ascent) - float(minY + maxY) / 2;
        if (const Glyph* g = GlyphOf(annotation, c))
            Stamp(*g, canvas, int(std::lround(centreX - inkX)) + annotationShift,
                  int(std::lround(centreY - inkY)) + annotationShift);
    };
    auto column = [&](const Zhuyin& z, int cellLeft, int glyph, int lineTop) {
        const float pitch = ZhuyinPitch(L.zhuyinSize);
        const int count = int(z.symbols.size());
        const float dotRow = z.tone == 5 ? pitch * 0.5f : 0;
        // Centred on the character's square, which sits a little above the middle of its line.
        const float squareCentre = float(lineTop + L.glyphTop + L.ascent) - 0.38f * float(size);
        const float top = squareCentre - (float(count) * pitch + dotRow) / 2 + dotRow;
        const float centreX = float(cellLeft + glyph + L.gap) + float(L.columnWidth) / 2;
        for (int k = 0; k < count; ++k) placeInk(z.symbols[size_t(k)], centreX, top + (float(k) + 0.5f) * pitch);
        if (z.tone >= 2 && z.tone <= 4)
            placeInk(z.ToneMark(), float(cellLeft + glyph + L.gap + L.columnWidth) + float(L.toneWidth) / 2,
                     top + (float(count - 1) + 0.3f) * pitch);
        else if (z.tone == 5)
            placeInk(z.ToneMark(), centreX, top - dotRow / 2);
    };

    for (size_t li = 0; li < L.lines.size(); ++li) {
        const Layout::Line& line = L.lines[li];
        const int top = int(li) * L.lineHeight;
        if (top >= h) break;
        const int left = L.LineLeft(line, style.wrapAlign);
        for (size_t i = line.begin; i < line.end; ++i) {
            if (!Drawn(p.cps[i])) continue;
            Face& f = *L.faces[i];
            Set(f, size, &f == &face ? L.synthBold : L.fallbackBold, outline);
            const int baseline = L.ascent - MetricsOf(f).ascent;
            if (const Glyph* g = GlyphOf(f, p.cps[i]))
                Stamp(*g, canvas, left + L.x[i], top + L.glyphTop + baseline);
        }
        if (std::none_of(p.zhuyin.begin() + long(line.begin), p.zhuyin.begin() + long(line.end),
                         [](const Zhuyin* z) { return z != nullptr; }))
            continue;
        Set(annotation, L.zhuyinSize, false, zhuyinOutline);
        for (size_t i = line.begin; i < line.end; ++i)
            if (p.zhuyin[i]) column(*p.zhuyin[i], left + L.x[i], L.glyph[i], top);
    }
    SDL_LockSurface(picture);
    for (int y = 0; y < h; ++y) {
        const unsigned char* from = canvas.alpha.data() + std::size_t(y) * std::size_t(w);
        auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch);
        for (int x = 0; x < w; ++x) to[x] = (Uint32(from[x]) << 24) | 0x00FFFFFFu;
    }
    SDL_UnlockSurface(picture);
    // A very large text's scratch goes with it; a label's is kept for the next.
    if (canvas.alpha.capacity() > kLargestKeptCoverage) canvas.alpha = {};
    return picture;
}

TextPictures FontLibrary::Render(const std::string& text, const TextStyle& style, const ZhuyinRow* zhuyin) {
    if (!Ready() || text.empty()) return {};
    // A text just fitted is made at the size found from the layout that found it.
    const bool fitted = lastFit && !zhuyin && lastFit->text == text && SameStyle(lastFit->style, style);
    std::optional<LaidText> laid;
    if (!fitted) laid = LaidText{text, style, Prepare(text, style, zhuyin), {}};
    LaidText& t = fitted ? *lastFit : *laid;
    if (!fitted) t.layout = Lay(t.prepared, style);
    const Prepared& p = t.prepared;
    const Layout& L = t.layout;
    TextPictures out;
    out.fill = Compose(p, L, style, 0);
    if (out.fill && style.outlinePixels > 0) out.ring = Compose(p, L, style, style.outlinePixels);
    return out;
}

bool FontLibrary::Measure(const std::string& text, const TextStyle& style, int& width, int& height,
                          const ZhuyinRow* zhuyin) {
    width = height = 0;
    if (!Ready() || text.empty()) return false;
    const Layout L = Lay(Prepare(text, style, zhuyin), style);
    const int ring = 2 * std::max(0, style.outlinePixels);
    width = L.width + ring;
    height = L.height + ring;
    return true;
}

int FontLibrary::FitSize(const std::string& text, TextStyle style, float width, float height,
                         const ZhuyinRow* zhuyin) {
    const int size = std::clamp(style.pixelSize, kMinPixelSize, kMaxPixelSize);
    if (width <= 0 || height <= 0 || !Ready() || text.empty()) return size;
    // The text is decoded and its breaks found once; each size tried is then
    // one pass over cached advances, and a halving search tries a handful.
    const Prepared p = Prepare(text, style, zhuyin);
    const int ring = 2 * std::max(0, style.outlinePixels);
    // The layout of the largest size found to fit so far, kept for the
    // picture that is usually made next (texts with 注音 are laid again).
    Layout found;
    int foundSize = -1;
    auto fits = [&](int s) {
        style.pixelSize = s;
        Layout L = Lay(p, style);
        const bool ok = float(L.width + ring) <= width + 0.5f && float(L.height + ring) <= height + 0.5f;
        if (ok && s > foundSize) {
            found = std::move(L);
            foundSize = s;
        }
        return ok;
    };
    auto keep = [&](int answer) {
        lastFit.reset();
        if (answer == foundSize && !zhuyin) {
            style.pixelSize = answer;
            lastFit = std::make_unique<LaidText>(LaidText{text, style, p, std::move(found)});
        }
        return answer;
    };
    if (fits(size)) return keep(size);
    int lo = kMinPixelSize, hi = size - 1;  // the answer is in [lo, hi]; lo is taken when nothing fits
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return keep(lo);
}

bool FontLibrary::OneLine(const std::string& text, const TextStyle& style, std::vector<int>& lefts,
                          int& width, int& height) {
    lefts.clear();
    if (!Ready() || text.empty()) return false;
    const int size = std::clamp(style.pixelSize, 1, kMaxPixelSize);
    Face& face = MainFace(style);
    Set(face, size, style.bold && &face != &boldFace, 0);
    const int wrap = style.keepWhole ? 0 : style.wrapWidth;
    int x = 0;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80 || !Drawn(char32_t(c))) return false;
        const int advance = Advance(face, char32_t(c));
        if (advance < 0) return false;  // another face would draw it
        // As Lay breaks a line: a character past the width starts the next.
        if (wrap > 0 && !lefts.empty() && x + advance > wrap) return false;
        lefts.push_back(x);
        x += advance;
    }
    const int ring = 2 * std::max(0, style.outlinePixels);
    width = std::max(x, 1) + ring;
    height = MetricsOf(face).height + ring;
    return true;
}

std::vector<std::string> FontLibrary::Lines(const std::string& text, const TextStyle& style, const ZhuyinRow* zhuyin) {
    std::vector<std::string> out;
    if (!Ready() || text.empty()) return out;
    const Prepared p = Prepare(text, style, zhuyin);
    const Layout L = Lay(p, style);
    for (const Layout::Line& line : L.lines) {
        std::string s;
        for (size_t i = line.begin; i < line.end; ++i)
            if (!IsNewline(p.cps[i])) AppendUtf8(s, p.cps[i]);
        out.push_back(std::move(s));
    }
    return out;
}

std::vector<FontLibrary::CellBoxes> FontLibrary::Cells(const std::string& text, const TextStyle& style,
                                                       const ZhuyinRow* zhuyin) {
    std::vector<CellBoxes> out;
    if (!Ready() || text.empty()) return out;
    const Prepared p = Prepare(text, style, zhuyin);
    const Layout L = Lay(p, style);
    const int size = std::clamp(style.pixelSize, 1, kMaxPixelSize);
    for (size_t li = 0; li < L.lines.size(); ++li) {
        const Layout::Line& line = L.lines[li];
        const int top = int(li) * L.lineHeight, left = L.LineLeft(line, style.wrapAlign);
        for (size_t i = line.begin; i < line.end; ++i) {
            if (!Drawn(p.cps[i])) continue;
            CellBoxes cell;
            cell.character = {left + L.x[i], top + L.glyphTop, L.glyph[i], MetricsOf(*L.face).height};
            if (const Zhuyin* z = p.zhuyin[i]) {
                const float extent = ColumnExtent(*z, ZhuyinPitch(L.zhuyinSize));
                const float squareCentre = float(top + L.glyphTop + L.ascent) - 0.38f * float(size);
                cell.zhuyin = {left + L.x[i] + L.glyph[i] + L.gap, int(std::floor(squareCentre - extent / 2)),
                               L.columnWidth + L.toneWidth, int(std::ceil(extent))};
            }
            out.push_back(cell);
        }
    }
    return out;
}

}  // namespace nadi
