#include "platform/sdl/SdlRenderer.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/SdlHost.h"
#include "platform/sdl/SdlPictureSource.h"
#include "platform/sdl/TextureCache.h"
#include "platform/services/IReadings.h"
#include "platform/ui/DrawnAsOne.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/Text.h"

namespace nadi {

namespace {

constexpr SDL_Color kBars{16, 18, 24, 255};       // letterbox bars
constexpr SDL_Color kBackground{0, 0, 0, 255};    // the scene where nothing is drawn
constexpr Color kOutlineInk = Color::Bytes(0x22, 0x26, 0x33);

Uint8 ToByte(float v) { return Uint8(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
SDL_Color ToSdl(const Color& c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// A local rect's output pixels under an unturned matrix. Edges snap to
// whole pixels the same way on both sides of a shared edge, so nine-slice
// pieces and neighbouring boxes meet without seams.
SDL_Rect SnappedRect(const Affine2& m, const Rect& local) {
    const Vec2 topLeft = m.Apply({local.x, local.y + local.height});
    const Vec2 bottomRight = m.Apply({local.x + local.width, local.y});
    const int left = int(std::lround(topLeft.x)), top = int(std::lround(topLeft.y));
    return {left, top, int(std::lround(bottomRight.x)) - left, int(std::lround(bottomRight.y)) - top};
}

// Draws into `target` while it lives; then the renderer draws where it drew
// before, clipped as it was (a new target resets the clip).
class DrawingInto {
public:
    DrawingInto(SDL_Renderer* r, SDL_Texture* target)
        : renderer(r), previous(SDL_GetRenderTarget(r)), clipped(SDL_RenderIsClipEnabled(r)) {
        if (clipped) SDL_RenderGetClipRect(r, &clip);
        ok = SDL_SetRenderTarget(r, target) == 0;
        if (ok) SDL_RenderSetClipRect(r, nullptr);
    }
    ~DrawingInto() {
        SDL_SetRenderTarget(renderer, previous);
        SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
    }
    DrawingInto(const DrawingInto&) = delete;
    DrawingInto& operator=(const DrawingInto&) = delete;
    bool Ok() const { return ok; }

private:
    SDL_Renderer* renderer;
    SDL_Texture* previous;
    bool clipped;
    SDL_Rect clip{};
    bool ok = false;
};

bool AxisAligned(const Affine2& m) {
    return std::fabs(m.b) < 1e-4f && std::fabs(m.c) < 1e-4f && m.a > 0 && m.d < 0;
}

int WrapAlign(Alignment a) {
    const float x = AlignX(a);
    return x < 0.25f ? TTF_WRAPPED_ALIGN_LEFT : x > 0.75f ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER;
}

// Multiplies the colours of a 32-bit surface by `ink`, as SDL's colour
// modulation would when copying it.
void InkSurface(SDL_Surface* s, SDL_Color ink) {
    if (!s || s->format->BytesPerPixel != 4 || SDL_LockSurface(s) != 0) return;
    const SDL_PixelFormat& f = *s->format;
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(row[x], &f, &r, &g, &b, &a);
            row[x] =
                SDL_MapRGBA(&f, Uint8(r * ink.r / 255), Uint8(g * ink.g / 255), Uint8(b * ink.b / 255), a);
        }
    }
    SDL_UnlockSurface(s);
}

bool SameRgb(SDL_Color a, SDL_Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

std::atomic<long> renderersMade{0};

}  // namespace

// A text's words and the settings that shape them, as they were drawn.
struct TextShape {
    std::string words;
    float fontSize = 0;
    Alignment alignment = Alignment::MiddleCenter;
    bool bold = false, wrap = false, shrink = false, outline = false, zhuyin = false, teaching = false,
         keepWhole = false;

    bool Same(const Text& text) const {
        const TextLook& t = text.Look();
        return fontSize == t.fontSize && alignment == t.alignment && bold == t.bold && wrap == t.wrap &&
               shrink == t.shrinkToFit && outline == t.outline && zhuyin == t.zhuyin &&
               teaching == t.teaching && keepWhole == t.keepWhole && words == t.text;
    }
    void Take(const Text& text) {
        const TextLook& t = text.Look();
        words.assign(t.text);
        fontSize = t.fontSize;
        alignment = t.alignment;
        bold = t.bold;
        wrap = t.wrap;
        shrink = t.shrinkToFit;
        outline = t.outline;
        zhuyin = t.zhuyin;
        teaching = t.teaching;
        keepWhole = t.keepWhole;
    }
};

// What a text was drawn from last time, and everything that chose it: while
// the inputs are the same the same textures are drawn, found by ticket.
struct TextMemo final : DrawMemo {
    long renderer = 0;
    TextShape shape;
    float pxX = 0, pxY = 0, width = 0, height = 0;
    bool zhuyinShown = false;
    int generation = 0;
    SDL_Color tint{255, 255, 255, 255};
    bool valid = false;
    TextureCache::Ticket fill, ring;
    TextureCache::Ticket inked;  // the coloured copy it drew, made for it
    Vec2 seen{0, 0};             // the scale it was drawn at last frame
    // A number's ink when it was last drawn by its characters: their
    // coloured copies linger only while it keeps one colour.
    SDL_Color numeralInk{255, 255, 255, 255};
    bool numeralInked = false;

    bool Matches(long r, const Text& t, Vec2 px, const Rect& rect, bool shown, int gen, SDL_Color c) const {
        return pxX == px.x && pxY == px.y && SameButScale(r, t, rect, shown, gen, c);
    }
    bool SameButScale(long r, const Text& t, const Rect& rect, bool shown, int gen, SDL_Color c) const {
        return valid && renderer == r && width == rect.width && height == rect.height &&
               zhuyinShown == shown && generation == gen && SameRgb(tint, c) && shape.Same(t);
    }
    void Keep(long r, const Text& t, Vec2 px, const Rect& rect, bool shown, int gen, SDL_Color c) {
        renderer = r;
        shape.Take(t);
        pxX = px.x;
        pxY = px.y;
        width = rect.width;
        height = rect.height;
        zhuyinShown = shown;
        generation = gen;
        tint = c;
        valid = true;
    }
};

// An image's picture, raster size and tint, and the textures they gave.
struct ImageMemo final : DrawMemo {
    long renderer = 0;
    Picture picture;  // held, so its address cannot stand for another picture
    Vec2 shown{-1, -1};
    TextureCache::Ticket texture;
    bool exact = true;  // the texture is the raster made for `shown`, not a stand-in
    bool naturalKnown = false;
    Vec2 natural{0, 0};
    long sourceSerial = 0;
    SDL_Color tint{255, 255, 255, 255};
    TextureCache::Ticket tinted;
    // Its stretched copies, last frame's and this one's, in the order it drew them.
    struct Piece {
        long serial;
        int x, y, w, h, width, height;
        TextureCache::Ticket ticket;
    };
    std::vector<Piece> stretched, stretching;
    // Its size in output pixels when last drawn, and whether that changed
    // since the frame before: while it does, no stretched copies are made.
    Vec2 drawnPixels{-1, -1};
    bool resizing = false;
    float drawnTurn = 0;  // the angle it was last drawn at (0: upright)
    bool drawnTurnKnown = false;
    bool turning = false;

    // Everything the image's drawing reads, as of the frame it was drawn.
    struct Inputs {
        Affine2 m;
        float alpha = 0;
        Color color, stateTint;
        Rect rect;
        const PictureAsset* picture = nullptr;
        Image::Type type = Image::Type::Simple;
        Image::FillMethod fillMethod = Image::FillMethod::Horizontal;
        int fillOrigin = 0;
        bool fillClockwise = true, preserveAspect = false;
        float fill = 1;
        float slices[5] = {};
        SDL_Rect scene{};
        bool operator==(const Inputs& o) const {
            return m.a == o.m.a && m.b == o.m.b && m.c == o.m.c && m.d == o.m.d && m.tx == o.m.tx &&
                   m.ty == o.m.ty && alpha == o.alpha && color == o.color && stateTint == o.stateTint &&
                   rect.x == o.rect.x && rect.y == o.rect.y && rect.width == o.rect.width &&
                   rect.height == o.rect.height && picture == o.picture && type == o.type &&
                   fillMethod == o.fillMethod && fillOrigin == o.fillOrigin && fillClockwise == o.fillClockwise &&
                   preserveAspect == o.preserveAspect && fill == o.fill && slices[0] == o.slices[0] &&
                   slices[1] == o.slices[1] && slices[2] == o.slices[2] && slices[3] == o.slices[3] &&
                   slices[4] == o.slices[4] && scene.x == o.scene.x && scene.y == o.scene.y &&
                   scene.w == o.scene.w && scene.h == o.scene.h;
        }
    };
    // What it drew with those inputs, and the textures those commands use
    // with the tickets that find them: drawn again as they are while nothing
    // changed and every texture is still there.
    bool recorded = false;
    Inputs inputs;
    DrawList commands;
    std::vector<std::pair<TextureCache::Ticket, SDL_Texture*>> uses;
};

// A node drawn as one picture: what its subtree drew into the picture, and
// the picture.
struct LayerMemo final : DrawMemo {
    long renderer = 0;
    bool valid = false;
    int width = 0, height = 0;
    DrawList commands;
    TextureCache::Ticket picture;
};

// See SdlRenderer::planned: where a part's commands lie in the frame's
// whole list, and the tickets of the textures they draw.
struct PlannedRange {
    DrawList::Mark from, to;
    std::size_t firstUse = 0, uses = 0;  // in plannedUses
    long losses = -1;                    // the texture cache's count of losses when it was drawn
};

struct PlannedImage {
    const Image* image = nullptr;  // null: not to be taken again
    // Held, so that its address cannot stand for another picture next
    // frame; handed on from frame to frame without a count going up or down.
    Picture picture;
    ImageMemo::Inputs in;
    PlannedRange range;
};

// The same for a text; its slots are used again frame after frame, so that
// the words it keeps need no new memory.
struct PlannedText {
    const Text* text = nullptr;  // null: not to be taken again
    Affine2 m;
    float alpha = 0;
    Color color, stateTint;
    Rect rect;
    TextShape shape;
    bool zhuyinShown = false;
    int generation = 0;
    PlannedRange range;

    bool Same(const Text& t, const Affine2& tm, float a, const Rect& r, bool shown, int gen) const {
        return text == &t && m.a == tm.a && m.b == tm.b && m.c == tm.c && m.d == tm.d && m.tx == tm.tx &&
               m.ty == tm.ty && alpha == a && color == t.color && stateTint == t.stateTint && rect.x == r.x &&
               rect.y == r.y && rect.width == r.width && rect.height == r.height && zhuyinShown == shown &&
               generation == gen && shape.Same(t);
    }
    void Take(const Text& t, const Affine2& tm, float a, const Rect& r, bool shown, int gen) {
        text = &t;
        m = tm;
        alpha = a;
        color = t.color;
        stateTint = t.stateTint;
        rect = r;
        shape.Take(t);
        zhuyinShown = shown;
        generation = gen;
    }
};

namespace {
// The component's memo of this kind for `serial`'s renderer, made fresh
// when it has none or another renderer's.
template <class M>
M& MemoOf(const Component& component, long serial) {
    std::unique_ptr<DrawMemo>& slot = component.Memo();
    if (!slot || static_cast<M&>(*slot).renderer != serial) {
        auto made = std::make_unique<M>();
        made->renderer = serial;
        slot = std::move(made);
    }
    return static_cast<M&>(*slot);
}
}  // namespace

SdlRenderer::SdlRenderer() : serial(++renderersMade) {}

SdlRenderer::~SdlRenderer() {
    // Textures and fonts go before the renderer and the font library they belong to.
    pictures.reset();
    textures.reset();
    fonts.reset();
    if (canvas) SDL_DestroyTexture(canvas);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
    if (window) SDL_DestroyWindow(window);
    if (ownsTtf) TTF_Quit();
    if (ownsVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlRenderer::Setup(SDL_Renderer* r, const std::string& folder, const FontFinder& finder) {
    renderer = r;
    assetFolder = folder;
    if (!renderer) {
        Log::Error(std::string("Could not create an SDL renderer: ") + SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    // SDL_ttf counts its starts: each renderer takes one and gives it back,
    // whether or not the program started it first.
    if (TTF_Init() != 0) {
        Log::Error(std::string("Could not start SDL_ttf: ") + TTF_GetError());
        return false;
    }
    ownsTtf = true;
    IMG_Init(IMG_INIT_PNG);  // SVG needs no start; PNG may already be running, which is fine
    SDL_RendererInfo info{};
    software = SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::string(info.name) == "software";
    textures = std::make_unique<TextureCache>(renderer);
    pictures = std::make_unique<SdlPictureSource>(*textures, assetFolder);
    fonts = std::make_unique<FontLibrary>(finder);
    return true;
}

bool SdlRenderer::GraphicsAreEmulated() {
    if (const char* s = std::getenv("LIBGL_ALWAYS_SOFTWARE"); s && s[0] != '\0' && std::string(s) != "0") return true;
    std::error_code error;
    return !std::filesystem::exists("/dev/dri", error) && !std::filesystem::exists("/dev/nvidiactl", error);
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateWindowed(const WindowOptions& options, const std::string& folder) {
    return CreateWindowed(options, folder, FontFinder());
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateWindowed(const WindowOptions& options, const std::string& folder,
                                                         const FontFinder& finder) {
    // Without a graphics device, OpenGL is emulated on the processor (a
    // thread per core and tens of megabytes, for a few 2-D pictures); SDL's
    // own software renderer draws straight into the window instead, and
    // since only what changed is drawn, that is the cheaper way by far. Left
    // alone when the user chose a renderer for SDL.
    if (!SDL_GetHint(SDL_HINT_RENDER_DRIVER) && GraphicsAreEmulated()) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
    std::unique_ptr<SdlRenderer> self(new SdlRenderer());
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error(std::string("Could not start SDL video: ") + SDL_GetError());
            return nullptr;
        }
        self->ownsVideo = true;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    self->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    std::max(1, options.width), std::max(1, options.height), flags);
    if (!self->window) {
        Log::Error(std::string("Could not open the window: ") + SDL_GetError());
        return nullptr;
    }
    SdlHost::CatchDisplayErrors();
    if (!options.icon.empty()) {
        if (SDL_Surface* icon = IMG_Load((folder + "/" + options.icon).c_str())) {
            SDL_SetWindowIcon(self->window, icon);
            SDL_FreeSurface(icon);
        } else {
            Log::Warning("No window icon at " + folder + "/" + options.icon + ": " + IMG_GetError());
        }
    }
    SDL_Renderer* r = SDL_CreateRenderer(self->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(self->window, -1, 0);
    if (!r) r = SDL_CreateRenderer(self->window, -1, SDL_RENDERER_SOFTWARE);
    if (!self->Setup(r, folder, finder)) return nullptr;
    // The software renderer draws into the window's own surface, which keeps
    // its picture between frames: changes are drawn there, and only the
    // areas drawn again are sent to the display.
    self->inPlace = self->software;
    return self;
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height, const std::string& folder) {
    return CreateOffscreen(width, height, folder, FontFinder());
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height, const std::string& folder,
                                                          const FontFinder& finder) {
    if (width <= 0 || height <= 0) {
        Log::Error("An off-screen picture needs a positive size, not " + std::to_string(width) + "x" +
                   std::to_string(height));
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> self(new SdlRenderer());
    // A plain surface and the software renderer: no video device is involved.
    self->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!self->surface) {
        Log::Error(std::string("Could not make the off-screen surface: ") + SDL_GetError());
        return nullptr;
    }
    if (!self->Setup(SDL_CreateSoftwareRenderer(self->surface), folder, finder)) return nullptr;
    return self;
}

long SdlRenderer::TexturesCreated() const { return textures ? textures->CreatedCount() : 0; }
long SdlRenderer::CopiesCreated() const {
    return textures ? textures->CopiesCount() : 0;
}
size_t SdlRenderer::TexturesKept() const { return textures ? textures->Size() : 0; }
std::size_t SdlRenderer::TextureBytes() const { return textures ? textures->Bytes() : 0; }
bool SdlRenderer::HasTeachingFace() const { return fonts && fonts->HasTeachingFace(); }
std::string SdlRenderer::FontError() const { return fonts ? fonts->Error() : std::string("no font library"); }

Letterbox SdlRenderer::FitOutput(Vec2 reference) const {
    int w = 0, h = 0;
    if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
    return DrawGeometry::Fit(reference, w, h);
}

void SdlRenderer::SetFullscreen(bool on) {
    if (window && SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        Log::Warning(std::string("Could not change fullscreen: ") + SDL_GetError());
}

Vec2 SdlRenderer::WindowToScene(Vec2 p) const {
    if (window) {
        // Events come in window points; on a high-DPI screen the output has more pixels.
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        if (ww > 0 && wh > 0) p = {p.x * float(ow) / float(ww), p.y * float(oh) / float(wh)};
    }
    return FitOutput(box.reference).ToScene(p);
}

namespace {
double Seconds(Uint64 from, Uint64 to) { return double(to - from) / double(SDL_GetPerformanceFrequency()); }
}  // namespace

void SdlRenderer::Render(Engine& engine) {
    if (!renderer) return;
    lastFrameDrawn = DrawFrame(engine);
    if (!lastFrameDrawn) {
        ++framesSkipped;
        if (reshow) Present();
        return;
    }
    ++framesDrawn;
    const Uint64 before = SDL_GetPerformanceCounter();
    Present();
    times.present = Seconds(before, SDL_GetPerformanceCounter());
}

void SdlRenderer::Invalidate() { needFull = true; }

void SdlRenderer::Reshow() {
    if (window && (inPlace || canvas)) reshow = true;
    else needFull = true;
}

bool SdlRenderer::SyncsToDisplay() const {
    SDL_RendererInfo info{};
    return renderer && !inPlace && SDL_GetRendererInfo(renderer, &info) == 0 &&
           (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

void SdlRenderer::Present() {
    const bool whole = reshow;
    reshow = false;
    if (inPlace && window) {
        SDL_RenderFlush(renderer);
        presented = whole ? std::vector<SDL_Rect>{{0, 0, outputWidth, outputHeight}}
                          : DrawList::TrimmedTo(damage, outputWidth, outputHeight);
        if (presented.empty()) return;
        if (SDL_UpdateWindowSurfaceRects(window, presented.data(), int(presented.size())) == 0) return;
    }
    if (canvas) {
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderCopy(renderer, canvas, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer);
}

bool SdlRenderer::DrawFrame(Engine& engine) {
    lastEngine = &engine;
    double t = engine.RealNow() + clockOffset;
    if (t < now) {
        clockOffset += now - t;
        t = now;
    }
    now = t;
    // 注音 as the readings stand this frame: a switched setting or a table
    // that came in later gives its texts new keys, so they are drawn again.
    readings = engine.Readings();
    zhuyinShown = readings && readings->Shown();
    if (const int generation = readings ? readings->Generation() : 0; generation != readingsGeneration) {
        readingsGeneration = generation;
        zhuyinRows.clear();
    }
    if (recordZhuyin) recordedZhuyin.clear();

    int ow = 0, oh = 0;
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    box = DrawGeometry::Fit(engine.ReferenceSize(), ow, oh);
    sceneRect = {int(std::lround(box.offsetX)), int(std::lround(box.offsetY)), int(std::lround(box.Width())),
                 int(std::lround(box.Height()))};
    const Uint64 started = SDL_GetPerformanceCounter();
    plan.Clear();
    ++plans;
    // The last frame's walk is very likely this one's: the memory it read
    // is asked for all at once, ahead of the walk, instead of one piece
    // after another as the walk comes to it (a frame after a rest finds
    // little of it in the processor's caches).
    for (const void* p : walked) {
        const char* at = static_cast<const char*>(p);
        __builtin_prefetch(at);
        __builtin_prefetch(at + 64);
        __builtin_prefetch(at + 128);
        __builtin_prefetch(at + 192);
    }
    walked.clear();
    std::swap(lastRaw, raw);
    lastPlanned.swap(planned);
    lastPlannedUses.swap(plannedUses);
    lastPlannedTexts.swap(plannedTexts);
    lastTextsPlanned = textsPlanned;
    textsPlanned = 0;
    planned.clear();
    plannedUses.clear();
    std::swap(lastRecords, records);
    records.clear();
    // Subtrees are taken from the last plan only while everything that is
    // the same for every node is as it was then.
    const PlanState state{sceneRect.x, sceneRect.y, sceneRect.w, sceneRect.h,       box.scale,
                          box.offsetX, box.offsetY, zhuyinShown, readingsGeneration};
    takeSubtrees = state == lastPlanState && !recordZhuyin && !lastRecords.empty();
    lastPlanState = state;
    lastPlanStamp = planStamp;
    planStamp = Node::TakeChangeStamp();
    nodesWalked = 0;
    if (sceneRect.w > 0 && sceneRect.h > 0) {
        Node& scene = engine.SceneRoot();
        Node& kept = engine.PersistentRoot();
        const Visit sceneTop = RootVisit(scene), keptTop = RootVisit(kept);
        if (scene.ActiveSelf() && kept.ActiveSelf() && AsLastPlanned(sceneTop) && AsLastPlanned(keptTop)) {
            // Nothing changed at all: last frame's list stands, and so do
            // the last walk's records, those of every part under the tops
            // too, for the frame in which something changes next.
            plan.Clear();
            std::swap(plan, lastRaw);
            std::swap(records, lastRecords);
            planned.swap(lastPlanned);
            plannedTexts.swap(lastPlannedTexts);
            textsPlanned = lastTextsPlanned;
            plannedUses.swap(lastPlannedUses);
            // What the tops draw is all there. (A part under them is checked
            // from when it was planned, should it come to be looked at.)
            records[std::size_t(sceneTop.last)].losses = records[std::size_t(keptTop.last)].losses =
                textures->Losses();
            subtreesTaken += 2;
        } else {
            PlanTree(scene);
            PlanTree(kept);
        }
        raw = plan;
        plan.DropHidden(sceneRect);
    } else {
        raw.Clear();
    }
    const Uint64 plannedAt = SDL_GetPerformanceCounter();
    const bool changed = DrawChanges(ow, oh);
    // Copies let go of while planning go once the frame is drawn, unless
    // another part of it still drew them.
    for (const TextureCache::Ticket& ticket : releases) {
        SDL_Texture* copy = textures->TextureOf(ticket);
        if (!copy) continue;
        const auto& shown = changed ? drawn : plan;
        if (std::none_of(shown.Commands().begin(), shown.Commands().end(),
                         [&](const DrawCommand& c) { return c.texture == copy; }))
            textures->Release(ticket);
    }
    releases.clear();
    if (changed) {
        times.plan = Seconds(started, plannedAt);
        times.draw = Seconds(plannedAt, SDL_GetPerformanceCounter());
    }

    if (now - lastEviction >= 1.0) Evict();
    // Often enough that the wait for a texture to go idle never wakes the
    // loop for one still on screen.
    if (now - lastShownNote >= kIdleSeconds / 2) NoteShown(now);
    return changed;
}

PlannedRange SdlRenderer::TakeLastFrames(const PlannedRange& was) {
    PlannedRange taken = Planned(plan.Here(), was.losses);
    plan.AppendRange(lastRaw, was.from, was.to);
    taken.to = plan.Here();
    plannedUses.insert(plannedUses.end(), lastPlannedUses.begin() + std::ptrdiff_t(was.firstUse),
                       lastPlannedUses.begin() + std::ptrdiff_t(was.firstUse + was.uses));
    taken.uses = was.uses;
    return taken;
}

PlannedRange SdlRenderer::Planned(const DrawList::Mark& from, long losses) const {
    return {from, plan.Here(), plannedUses.size(), 0, losses};
}

void SdlRenderer::NoteShown(double at) {
    lastShownNote = at;
    CachedTexture found;
    for (const TextureCache::Ticket& ticket : plannedUses) textures->Redeem(ticket, at, found);
}

void SdlRenderer::Evict() {
    lastEviction = now;
    NoteShown(now);
    // Over its budget, the cache keeps only what was drawn in the last second.
    const bool over = textures->Bytes() > kTextureBudget;
    textures->EvictUnused(now, over ? 1.0 : kIdleSeconds, over ? 1.0 : kNumeralSeconds);
    std::erase_if(fittedSizes, [&](const auto& e) { return now - e.second.lastUsed > kIdleSeconds; });
    std::erase_if(zhuyinRows, [&](const auto& e) { return now - e.second.lastUsed > kIdleSeconds; });
}

double SdlRenderer::SecondsUntilTidy() const {
    if (!textures) return std::numeric_limits<double>::infinity();
    const bool over = textures->Bytes() > kTextureBudget;
    const double next =
        textures->NextEvictionAfter(now, over ? 1.0 : kIdleSeconds, over ? 1.0 : kNumeralSeconds);
    return std::max(0.0, next - now + 0.1);
}

void SdlRenderer::Tidy() {
    if (!textures || !lastEngine) return;
    // The clock moves on as a frame's would; what was on screen was used
    // until now, since it is still shown.
    const double shownUntil = now;
    now = std::max(now, lastEngine->RealNow() + clockOffset);
    NoteShown(shownUntil);
    textures->StillUsed(shownUntil, now);
    Evict();
}

bool SdlRenderer::DrawChanges(int ow, int oh) {
    if (ow <= 0 || oh <= 0) return false;
    if (ow != outputWidth || oh != outputHeight) {
        outputWidth = ow;
        outputHeight = oh;
        needFull = true;
    }
    // A scene of another shape moves the bars.
    if (sceneRect.x != drawnScene.x || sceneRect.y != drawnScene.y || sceneRect.w != drawnScene.w ||
        sceneRect.h != drawnScene.h) {
        drawnScene = sceneRect;
        needFull = true;
    }
    if (window && !inPlace && !canvasFailed && !canvas) {
        // The window's back buffer is undefined after each present, so the
        // picture is kept in a texture of its own and only what changed is
        // drawn into it again.
        canvas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, ow, oh);
        if (!canvas) {
            canvasFailed = true;
            Log::Info(std::string("[Render] Drawing every frame whole (no target texture: ") + SDL_GetError() + ")");
        } else {
            SDL_SetTextureBlendMode(canvas, SDL_BLENDMODE_NONE);
        }
        needFull = true;
    }
    if (canvas) {
        int cw = 0, ch = 0;
        SDL_QueryTexture(canvas, nullptr, nullptr, &cw, &ch);
        if (cw != ow || ch != oh) {
            SDL_DestroyTexture(canvas);
            canvas = nullptr;
            return DrawChanges(ow, oh);
        }
    }
    const bool whole = needFull || (window && !canvas && !inPlace);
    damage.clear();
    if (whole) {
        damage.push_back({0, 0, ow, oh});
    } else {
        damage = DrawList::Damage(drawn, plan);
        // A command's bounds may reach past the window (a picture half off
        // the screen, a text wider than its box). Every area is trimmed to the
        // output before anything is drawn or sent: the X server refuses an
        // area outside the window's image, and SDL's own trimming turns one
        // that starts left of the window into a negative width.
        const SDL_Rect output{0, 0, ow, oh};
        std::erase_if(damage, [&](SDL_Rect& area) {
            SDL_Rect inside;
            if (!SDL_IntersectRect(&area, &output, &inside)) return true;
            area = inside;
            return false;
        });
        if (damage.empty()) return false;
    }
    needFull = false;

    if (canvas) SDL_SetRenderTarget(renderer, canvas);
    lastDrawCalls = 0;
    for (const SDL_Rect& area : damage) {
        SDL_RenderSetClipRect(renderer, &area);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, kBars.r, kBars.g, kBars.b, kBars.a);
        SDL_RenderFillRect(renderer, &area);
        SDL_Rect inScene;
        if (!SDL_IntersectRect(&area, &sceneRect, &inScene)) continue;
        SDL_SetRenderDrawColor(renderer, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
        SDL_RenderFillRect(renderer, &inScene);
        SDL_RenderSetClipRect(renderer, &inScene);  // nothing spills into the bars
        Replay(inScene);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    rendered = true;
    std::swap(drawn, plan);
    return true;
}

void SdlRenderer::Replay(const SDL_Rect& area) {
    Replay(plan, area);
}

void SdlRenderer::Replay(const DrawList& list, const SDL_Rect& area) {
    for (const DrawCommand& c : list.Commands()) {
        if (!DrawList::Intersects(c.Bounds(), area)) continue;
        ++lastDrawCalls;
        switch (c.kind) {
            case DrawCommand::Kind::Fill:
                // An opaque fill blended is the same fill, made many times slower.
                SDL_SetRenderDrawBlendMode(renderer,
                                           c.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderFillRect(renderer, &c.target);
                break;
            case DrawCommand::Kind::Copy:
                SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
                SDL_SetTextureAlphaMod(c.texture, c.color.a);
                SDL_RenderCopy(renderer, c.texture, &c.source, &c.target);
                break;
            case DrawCommand::Kind::Turned:
                DrawTurned(c, list.Vertices(c));
                break;
            case DrawCommand::Kind::Geometry:
                if (c.texture) {
                    SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                    SDL_SetTextureAlphaMod(c.texture, 255);
                }
                DrawTriangles(c.texture, list.Vertices(c), c.vertexCount, list.Indices(c), c.indexCount);
                break;
        }
    }
}

namespace {
SDL_Vertex Midway(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto mid = [](Uint8 x, Uint8 y) { return Uint8((int(x) + int(y) + 1) / 2); };
    return {{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
            {mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b), mid(a.color.a, b.color.a)},
            {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}

// SDL's software triangles (2.26, as Debian 12 ships it) write outside the
// picture for a triangle much larger than a few hundred pixels (the wheel on
// a large screen ended the game). Larger ones are cut into four at their
// edges' midpoints until each is small: a picture mapped onto a triangle
// maps onto its parts the same way, so nothing changes on the screen.
constexpr float kLargestTriangle = 256;

void CutSmall(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, std::vector<SDL_Vertex>& out, int depth) {
    const float x0 = std::min({a.position.x, b.position.x, c.position.x});
    const float x1 = std::max({a.position.x, b.position.x, c.position.x});
    const float y0 = std::min({a.position.y, b.position.y, c.position.y});
    const float y1 = std::max({a.position.y, b.position.y, c.position.y});
    if ((x1 - x0 <= kLargestTriangle && y1 - y0 <= kLargestTriangle) || depth >= 8) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    const SDL_Vertex ab = Midway(a, b), bc = Midway(b, c), ca = Midway(c, a);
    CutSmall(a, ab, ca, out, depth + 1);
    CutSmall(ab, b, bc, out, depth + 1);
    CutSmall(ca, bc, c, out, depth + 1);
    CutSmall(ab, bc, ca, out, depth + 1);
}
}  // namespace

bool SdlRenderer::DrawTriangles(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                                 int count) {
    if (software) {
        bool large = false;
        for (int i = 0; i < count && !large; i += 3) {
            const SDL_Vertex &a = vertices[indices[i]], &b = vertices[indices[i + 1]], &c = vertices[indices[i + 2]];
            large = std::max({a.position.x, b.position.x, c.position.x}) -
                            std::min({a.position.x, b.position.x, c.position.x}) >
                        kLargestTriangle ||
                    std::max({a.position.y, b.position.y, c.position.y}) -
                            std::min({a.position.y, b.position.y, c.position.y}) >
                        kLargestTriangle;
        }
        if (large) {
            cutTriangles.clear();
            for (int i = 0; i + 2 < count; i += 3)
                CutSmall(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]], cutTriangles, 0);
            return SDL_RenderGeometry(renderer, texture, cutTriangles.data(), int(cutTriangles.size()), nullptr, 0) == 0;
        }
    }
    return SDL_RenderGeometry(renderer, texture, vertices, vertexCount, indices, count) == 0;
}

void SdlRenderer::DrawTurned(const DrawCommand& c, const SDL_Vertex* v) {
    // The picture's upright box about the middle of its corners, and the
    // angle of its top edge.
    const float ex = v[1].position.x - v[0].position.x, ey = v[1].position.y - v[0].position.y;
    const float fx = v[3].position.x - v[0].position.x, fy = v[3].position.y - v[0].position.y;
    const float w = std::hypot(ex, ey), h = std::hypot(fx, fy);
    const float cx = (v[0].position.x + v[2].position.x) / 2, cy = (v[0].position.y + v[2].position.y) / 2;
    const SDL_FRect dst{cx - w / 2, cy - h / 2, w, h};
    SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(c.texture, c.color.a);
    SDL_RenderCopyExF(renderer, c.texture, &c.source, &dst, double(std::atan2(ey, ex)) * 180.0 / 3.14159265358979,
                      nullptr, SDL_FLIP_NONE);
}

bool SdlRenderer::SavePng(const std::string& path) {
    if (!rendered || !renderer) {
        Log::Warning("No frame has been drawn yet, so there is nothing to save to " + path);
        return false;
    }
    SDL_Surface* shot = surface;
    if (!surface) {
        // A window's back buffer is gone after presenting: read the kept
        // picture, or draw the frame again and read it before showing it.
        if (!lastEngine) return false;
        int w = 0, h = 0;
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_GetRendererOutputSize(renderer, &w, &h);
        shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!shot) {
            Log::Warning(std::string("Could not save ") + path + ": " + SDL_GetError());
            return false;
        }
        needFull = true;
        DrawFrame(*lastEngine);
        if (canvas) SDL_SetRenderTarget(renderer, canvas);
        const int read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch);
        Present();
        if (read != 0) {
            Log::Warning(std::string("Could not read the window back for ") + path + ": " + SDL_GetError());
            SDL_FreeSurface(shot);
            return false;
        }
    }
    const bool ok = IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) Log::Warning("Could not save " + path + ": " + IMG_GetError());
    if (shot != surface) SDL_FreeSurface(shot);
    return ok;
}

// ---- the tree ---------------------------------------------------------------

SdlRenderer::Visit SdlRenderer::RootVisit(Node& root) const {
    // Scene space to output pixels: uniform scale, y flipped, letterbox offset.
    const Affine2 sceneToScreen{box.scale, 0, 0, -box.scale, box.offsetX, box.offsetY + box.reference.y * box.scale};
    // The roots' records lie one after the other.
    std::int32_t last = -1;
    for (std::size_t k = 0; k < lastRecords.size(); k += std::size_t(lastRecords[k].count))
        if (lastRecords[k].node == &root) {
            last = std::int32_t(k);
            break;
        }
    return {&root, sceneToScreen * root.LocalMatrix(), 1.0f, root.LocalRect(), last};
}

void SdlRenderer::PlanTree(Node& root) {
    if (root.ActiveSelf()) PlanFrom(RootVisit(root), visits);
}

void SdlRenderer::FindLastChildren(std::int32_t last) {
    lastChildren.clear();
    if (last < 0 || std::size_t(last) >= lastRecords.size()) return;
    const NodeRecord& parent = lastRecords[std::size_t(last)];
    for (std::int32_t k = last + 1; k < last + parent.count; k += lastRecords[std::size_t(k)].count)
        lastChildren.emplace_back(lastRecords[std::size_t(k)].node, k);
}

std::int32_t SdlRenderer::LastRecordOf(const Node* child, std::ptrdiff_t& cursor) const {
    // From the last one found backwards (the children are met last first),
    // round to the end: at once, unless the children were moved about.
    const std::ptrdiff_t n = std::ptrdiff_t(lastChildren.size());
    for (std::ptrdiff_t step = 0; step < n; ++step) {
        const std::ptrdiff_t k = ((cursor - step) % n + n) % n;
        if (lastChildren[std::size_t(k)].first == child) {
            cursor = k - 1;
            return lastChildren[std::size_t(k)].second;
        }
    }
    return -1;
}

bool SdlRenderer::AsLastPlanned(const Visit& v) const {
    if (!takeSubtrees || v.last < 0 || std::size_t(v.last) >= lastRecords.size()) return false;
    const NodeRecord& was = lastRecords[std::size_t(v.last)];
    const Affine2& m = was.toScreen;
    if (was.node != v.node || !was.final || v.node->ChangedAt() > lastPlanStamp || was.alpha != v.alpha ||
        !(was.rect == v.rect) || m.a != v.toScreen.a || m.b != v.toScreen.b || m.c != v.toScreen.c ||
        m.d != v.toScreen.d || m.tx != v.toScreen.tx || m.ty != v.toScreen.ty)
        return false;
    // Some texture let go of since (a picture of another screen, most often)
    // does not matter unless this part drew it.
    const DrawCommand* commands = lastRaw.Commands().data();
    return !textures->AnyLostSince(was.losses, commands + was.from.commands, commands + was.to.commands);
}

bool SdlRenderer::TakeSubtree(const Visit& v) {
    if (!AsLastPlanned(v)) return false;
    const NodeRecord& was = lastRecords[std::size_t(v.last)];
    const long losses = textures->Losses();
    // What it drew, and the tickets of the textures in it, move to where
    // this frame has got to. Its own record stands for the whole subtree:
    // should it change, what is under it is planned afresh (from the memos
    // its parts keep).
    NodeRecord r = was;
    r.from = plan.Here();
    plan.AppendRange(lastRaw, was.from, was.to);
    r.to = plan.Here();
    r.usesFrom = plannedUses.size();
    plannedUses.insert(plannedUses.end(), lastPlannedUses.begin() + std::ptrdiff_t(was.usesFrom),
                       lastPlannedUses.begin() + std::ptrdiff_t(was.usesTo));
    r.usesTo = plannedUses.size();
    r.count = 1;
    r.parent = openRecord;
    r.losses = losses;  // what it draws is all there
    records.push_back(r);
    ++subtreesTaken;
    return true;
}

void SdlRenderer::PlanFrom(const Visit& start, std::vector<Visit>& stack) {
    // Parent before children, later siblings on top; every matrix is its
    // parent's times its own, so deep trees stay linear.
    stack.clear();
    stack.push_back(start);
    const Node* layerRoot = layerDepth > 0 ? start.node : nullptr;
    const bool recorded = layerDepth == 0;  // a layer's parts are kept with the layer
    while (!stack.empty()) {
        Visit v = stack.back();
        stack.pop_back();
        if (!v.node) {
            // Out of a subtree: its record is complete.
            NodeRecord& r = records[std::size_t(v.last)];
            r.to = plan.Here();
            r.usesTo = plannedUses.size();
            r.count = std::int32_t(records.size()) - v.last;
            if (!r.final && r.parent >= 0) records[std::size_t(r.parent)].final = false;
            openRecord = r.parent;
            continue;
        }
        Node& node = *v.node;
        if (node.IsDestroying()) continue;  // gone for the player from the moment it is destroyed
        if (recorded) {
            // The record above is the one whose subtree is still open.
            if (TakeSubtree(v)) continue;
            ++nodesWalked;
            NodeRecord r;
            r.node = &node;
            r.toScreen = v.toScreen;
            r.alpha = v.alpha;
            r.rect = v.rect;
            r.from = plan.Here();
            r.usesFrom = plannedUses.size();
            r.parent = openRecord;
            r.losses = textures->Losses();
            const std::int32_t at = std::int32_t(records.size());
            records.push_back(r);
            openRecord = at;
            Visit close;
            close.last = at;
            stack.push_back(close);
        }
        const auto& components = node.Components();
        walked.push_back(&node);
        walked.push_back(components.data());
        walked.push_back(node.ChildList());
        for (const auto& component : components) walked.push_back(component.get());
        // The first fade group on the node, as a lookup by type would find it.
        const DrawnAsOne* layer = nullptr;
        bool faded = false;
        for (const auto& component : components) {
            const DrawRole role = component->Role();
            if (role == DrawRole::Layer && !layer && component->IsEnabled())
                layer = static_cast<const DrawnAsOne*>(component.get());
            if (role != DrawRole::Fade || faded) continue;
            if (component->IsEnabled()) v.alpha *= static_cast<const FadeGroup&>(*component).alpha;
            faded = true;
        }
        if (v.alpha <= 0) continue;  // everything below is invisible too
        if (layer && &node != layerRoot && DrawLayer(*layer, v)) {
            Provisional();  // (made again as it turns)
            continue;
        }

        nodeRect = v.rect;
        for (const auto& component : components) {
            const DrawRole role = component->Role();
            if (role == DrawRole::None || role == DrawRole::Fade || role == DrawRole::Layer ||
                !component->IsEnabled())
                continue;
            if (role == DrawRole::Image) DrawImage(static_cast<const Image&>(*component), v.toScreen, v.alpha);
            else if (role == DrawRole::Text) DrawText(static_cast<const Text&>(*component), v.toScreen, v.alpha);
            else {
                DrawParticles(static_cast<const ParticleEffect&>(*component), v.toScreen, v.alpha);
                Provisional();  // they move without a word to the node
            }
        }
        // Each child's record last frame.
        if (recorded) FindLastChildren(v.last);
        std::ptrdiff_t cursor = std::ptrdiff_t(lastChildren.size()) - 1;
        for (int i = node.ChildCount() - 1; i >= 0; --i) {
            Node* child = node.ChildAt(i);
            if (!child) continue;
            if (!child->ActiveSelf()) {
                walked.push_back(child);  // read only to find it hidden
                continue;
            }
            const std::int32_t last = recorded ? LastRecordOf(child, cursor) : -1;
            stack.push_back({child, v.toScreen * child->LocalMatrixIn(v.rect), v.alpha,
                             child->LocalRectIn(v.rect), last});
        }
    }
}

bool SdlRenderer::DrawLayer(const DrawnAsOne& layer, const Visit& at) {
    // Only the software renderer gains (a graphics device turns the parts
    // as cheaply), and only a layer seen whole, not inside another.
    const Node& node = *at.node;
    if (!software || layerDepth > 0 || at.alpha != 1.0f || node.rect.localScale.x != node.rect.localScale.y)
        return false;
    // Unturned, its parts cost no more than the picture would, and a screen
    // at rest should not hold a copy of itself: the picture goes.
    if (node.rect.rotation == 0) {
        // (A memo of another renderer holds that renderer's ticket.)
        if (auto* memo = dynamic_cast<LayerMemo*>(layer.Memo().get());
            memo && memo->valid && memo->renderer == serial) {
            releases.push_back(memo->picture);
            memo->valid = false;
        }
        return false;
    }
    // The subtree as it stands when its own turn is taken away: the picture
    // is drawn upright, pixel for pixel as it would be on the screen.
    Affine2 upright = at.toScreen * Affine2::ScaleRotate({1, 1}, -node.rect.rotation);
    if (!AxisAligned(upright)) return false;
    // Turned and turned back, it comes out a rounding off from one frame to
    // the next: held to a fine grid, the same subtree plans the same list.
    auto grid = [](float v, float step) { return std::round(v / step) * step; };
    upright = {
        grid(upright.a, 1.0f / 65536), 0, 0, grid(upright.d, 1.0f / 65536), grid(upright.tx, 1.0f / 256),
        grid(upright.ty, 1.0f / 256)};
    const float m = std::max(0.0f, layer.margin);
    const Rect area{at.rect.x - m, at.rect.y - m, at.rect.width + 2 * m, at.rect.height + 2 * m};
    const Vec2 p = upright.Apply({area.x, area.y + area.height}),
               q = upright.Apply({area.x + area.width, area.y});
    const int left = int(std::floor(std::min(p.x, q.x))), top = int(std::floor(std::min(p.y, q.y)));
    const int width = int(std::ceil(std::max(p.x, q.x))) - left,
              height = int(std::ceil(std::max(p.y, q.y))) - top;
    if (width <= 0 || height <= 0 || width > 2048 || height > 2048) return false;

    Visit start = at;
    start.toScreen = Affine2::Translate({-float(left), -float(top)}) * upright;
    const SDL_Rect scene = sceneRect;
    sceneRect = {0, 0, width, height};
    std::swap(plan, layerList);
    plan.Clear();
    ++layerDepth;
    PlanFrom(start, layerVisits);
    --layerDepth;
    std::swap(plan, layerList);
    sceneRect = scene;

    LayerMemo& memo = MemoOf<LayerMemo>(layer, serial);
    CachedTexture picture;
    const bool same = memo.valid && memo.width == width && memo.height == height &&
                      memo.commands == layerList && textures->Redeem(memo.picture, now, picture);
    if (!same) {
        picture = MakeLayerPicture(layerList, width, height);
        if (!picture.texture) return false;
        if (memo.picture.entry && memo.picture.entry != textures->LastTicket().entry)
            releases.push_back(memo.picture);
        memo.picture = textures->LastTicket();
        memo.commands = layerList;
        memo.width = width;
        memo.height = height;
        memo.valid = true;
    }
    // The picture's place in the node's own space, turned with it.
    const Affine2 back = upright.Inverse();
    const Vec2 a = back.Apply({float(left), float(top + height)}),
               b = back.Apply({float(left + width), float(top)});
    const Rect local{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    DrawQuad(at.toScreen, local, &picture, {0, 0, float(width), float(height)}, Color::White());
    return true;
}

CachedTexture SdlRenderer::MakeLayerPicture(const DrawList& commands, int width, int height) {
    SDL_Texture* target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    CachedTexture made;
    if (target && pixels) {
        bool ok = false;
        if (DrawingInto into(renderer, target); into.Ok()) {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
            SDL_RenderClear(renderer);
            const int calls = lastDrawCalls;
            Replay(commands, {0, 0, width, height});
            lastDrawCalls = calls;
            ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels,
                                      pixels->pitch) == 0;
        }
        if (ok) {
            // Drawn over nothing, the colours came out multiplied by their
            // own cover; divided back, the picture blends as its parts did.
            for (int y = 0; y < height; ++y) {
                auto* row =
                    reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels->pixels) + y * pixels->pitch);
                for (int x = 0; x < width; ++x) {
                    const Uint32 px = row[x];
                    const Uint32 alpha = px >> 24;
                    if (alpha == 0 || alpha == 255) continue;
                    auto part = [&](int shift) {
                        return std::min<Uint32>(255, (((px >> shift) & 0xff) * 255 + alpha / 2) / alpha);
                    };
                    row[x] = (alpha << 24) | (part(16) << 16) | (part(8) << 8) | part(0);
                }
            }
            char key[64];
            std::snprintf(key, sizeof key, "layer:%ld", ++layersMade);
            made = textures->Insert(key, pixels, now);
        }
    }
    if (target) SDL_DestroyTexture(target);
    if (pixels) SDL_FreeSurface(pixels);
    return made;
}

// ---- primitives -------------------------------------------------------------

void SdlRenderer::DrawQuad(const Affine2& m, const Rect& local, const CachedTexture* tex, const SourceRect& src,
                           const Color& color) {
    const SDL_Color c = ToSdl(color);
    if (c.a == 0 || local.width <= 0 || local.height <= 0) return;
    if (tex && (!tex->texture || src.w <= 0 || src.h <= 0)) return;
    if (AxisAligned(m)) {
        const SDL_Rect dst = SnappedRect(m, local);
        if (dst.w <= 0 || dst.h <= 0) return;
        if (!DrawList::Intersects(dst, sceneRect)) return;  // off the screen
        if (tex) {
            const SDL_Rect s{int(std::lround(src.x)), int(std::lround(src.y)), std::max(1, int(std::lround(src.w))),
                             std::max(1, int(std::lround(src.h)))};
            if (!software || (s.w == dst.w && s.h == dst.h)) {
                plan.Copy(tex->texture, s, dst, c);
                return;
            }
            // Stretched once, whole, onto a texture of its own, and copied
            // plainly from then on: triangles cost the software renderer
            // several times a copy, every time the area is drawn again. Not
            // while it grows or shrinks (a card popping in): a copy made for
            // one frame costs more than the triangles, and memory besides. A
            // drawn frame is always followed by another, so the first frame
            // it holds still makes the copy.
            if (CachedTexture stretched = resizing ? CachedTexture{} : Stretched(*tex, s, dst.w, dst.h);
                stretched.texture) {
                plan.Copy(stretched.texture, {0, 0, dst.w, dst.h}, dst, c);
                return;
            }
            // SDL's software stretch samples a clipped copy differently from
            // a whole one, which would leave seams where part of a picture is
            // drawn again; its triangles sample the same however clipped. Four
            // of them meeting in the middle, since SDL turns two that make a
            // rectangle back into a stretch.
            const float u0 = s.x / float(tex->width), u1 = (s.x + s.w) / float(tex->width);
            const float v0 = s.y / float(tex->height), v1 = (s.y + s.h) / float(tex->height);
            const float x0 = float(dst.x), y0 = float(dst.y), x1 = float(dst.x + dst.w), y1 = float(dst.y + dst.h);
            const SDL_Vertex verts[5] = {{{x0, y0}, c, {u0, v0}},
                                         {{x1, y0}, c, {u1, v0}},
                                         {{x1, y1}, c, {u1, v1}},
                                         {{x0, y1}, c, {u0, v1}},
                                         {{(x0 + x1) / 2, (y0 + y1) / 2}, c, {(u0 + u1) / 2, (v0 + v1) / 2}}};
            static constexpr int kFan[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
            plan.Geometry(tex->texture, verts, 5, kFan, 12);
        } else {
            plan.Fill(dst, c);
        }
        return;
    }
    // Turned or mirrored: two triangles.
    const Vec2 corners[4] = {{local.x, local.y + local.height},
                             {local.x + local.width, local.y + local.height},
                             {local.x + local.width, local.y},
                             {local.x, local.y}};
    const float us[4] = {src.x, src.x + src.w, src.x + src.w, src.x};
    const float vs[4] = {src.y, src.y, src.y + src.h, src.y + src.h};
    SDL_Vertex verts[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = m.Apply(corners[i]);
        verts[i].position = {p.x, p.y};
        verts[i].color = c;
        verts[i].tex_coord = tex ? SDL_FPoint{us[i] / float(tex->width), vs[i] / float(tex->height)} : SDL_FPoint{0, 0};
    }
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    // A picture turning frame by frame (a wrong answer's shake) is copied
    // turned, which the software renderer does several times faster than
    // it draws triangles or turns a copy of its own for a single frame. It
    // needs a true turn: no mirror, no slant, whole texels.
    if (software && tex && turning && PlainTurn(verts)) {
        const SDL_Rect s{int(std::lround(src.x)), int(std::lround(src.y)), std::max(1, int(std::lround(src.w))),
                         std::max(1, int(std::lround(src.h)))};
        plan.Turned(tex->texture, s, verts, c);
        return;
    }
    // The software renderer draws triangles many times slower than it
    // copies: a turned picture is turned onto a texture of its own, kept
    // while it holds still (a toy set down at a slant) and copied from then
    // on. One that turns frame by frame gets a copy a frame, each let go the
    // frame after, so that it is drawn the same way whether it moves or not.
    if (software && tex && stretchMemo) {
        SDL_Rect at;
        if (CachedTexture turned = Turned(*tex, verts, at); turned.texture) {
            plan.Copy(turned.texture, {0, 0, at.w, at.h}, at, {255, 255, 255, c.a});
            return;
        }
    }
    plan.Geometry(tex ? tex->texture : nullptr, verts, 4, kIndices, 6);
}

bool SdlRenderer::PlainTurn(const SDL_Vertex (&v)[4]) {
    const float ex = v[1].position.x - v[0].position.x, ey = v[1].position.y - v[0].position.y;
    const float fx = v[3].position.x - v[0].position.x, fy = v[3].position.y - v[0].position.y;
    // On the output (y down) a picture the right way round has its left
    // edge a quarter turn clockwise from its top edge.
    const float cross = ex * fy - ey * fx, dot = ex * fx + ey * fy;
    return cross > 0 && std::fabs(dot) <= 1e-3f * cross;
}

CachedTexture SdlRenderer::Turned(const CachedTexture& source, const SDL_Vertex (&verts)[4], SDL_Rect& at) {
    // The box round the triangles, as a list of them is bounded: the copy
    // holds every pixel they would touch.
    at = DrawList::BoundsOf(verts, 4);
    if (source.serial == 0 || at.w <= 0 || at.h <= 0 || int64_t(at.w) * at.h > kMaxStretchPixels) return {};
    // The same triangles in the box's own pixels, in the ink they carry;
    // their alpha is the copy's, as it is drawn.
    SDL_Vertex placed[4];
    for (int i = 0; i < 4; ++i) {
        placed[i] = verts[i];
        placed[i].position.x -= float(at.x);
        placed[i].position.y -= float(at.y);
        placed[i].color.a = 255;
    }
    std::string& key = tintKey;
    char part[64];
    std::snprintf(part, sizeof part, "turn:%ld:%02x%02x%02x", source.serial, verts[0].color.r,
                  verts[0].color.g, verts[0].color.b);
    key.assign(part);
    for (const SDL_Vertex& v : placed) {
        std::snprintf(part, sizeof part, "|%a,%a,%a,%a", double(v.position.x), double(v.position.y),
                      double(v.tex_coord.x), double(v.tex_coord.y));
        key += part;
    }
    CachedTexture tex = textures->Find(key, now);
    if (!tex.texture) {
        SDL_Texture* target =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, at.w, at.h);
        if (!target) return {};
        bool made = false;
        if (DrawingInto into(renderer, target); into.Ok()) {
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
            SDL_RenderClear(renderer);
            // Texels land as they are, alpha and all, to be blended when copied.
            SDL_SetTextureBlendMode(source.texture, SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(source.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(source.texture, 255);
            static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
            made = DrawTriangles(source.texture, placed, 4, kIndices, 6);
            SDL_SetTextureBlendMode(source.texture, SDL_BLENDMODE_BLEND);
        }
        if (!made) {
            SDL_DestroyTexture(target);
            return {};
        }
        tex = textures->Adopt(key, target, at.w, at.h, now, true);
    }
    // Kept with the image's stretched copies (a serial of 0 never matches a stretch).
    stretchMemo->stretching.push_back({0, 0, 0, 0, 0, at.w, at.h, textures->LastTicket()});
    return tex;
}

void SdlRenderer::DrawFan(const Affine2& m, const Rect& local, const CachedTexture* tex, const SourceRect& src,
                          const std::vector<Vec2>& fan, const Color& color) {
    const SDL_Color c = ToSdl(color);
    if (c.a == 0 || fan.size() < 3) return;
    if (tex && !tex->texture) return;
    fanVertices.resize(fan.size());
    for (size_t i = 0; i < fan.size(); ++i) {
        const Vec2 n = fan[i];
        const Vec2 p = m.Apply({local.x + n.x * local.width, local.y + n.y * local.height});
        fanVertices[i].position = {p.x, p.y};
        fanVertices[i].color = c;
        fanVertices[i].tex_coord = tex ? SDL_FPoint{(src.x + n.x * src.w) / float(tex->width),
                                                    (src.y + (1 - n.y) * src.h) / float(tex->height)}
                                       : SDL_FPoint{0, 0};
    }
    fanIndices.clear();
    for (size_t i = 1; i + 1 < fan.size(); ++i) fanIndices.insert(fanIndices.end(), {0, int(i), int(i + 1)});
    plan.Geometry(tex ? tex->texture : nullptr, fanVertices.data(), int(fanVertices.size()), fanIndices.data(),
                  int(fanIndices.size()));
}

// ---- images -----------------------------------------------------------------

void SdlRenderer::DrawImage(const Image& image, const Affine2& m, float alpha) {
    // Wholly clear (a place to tap, a picture faded out): nothing to plan.
    const ImageLook& look = image.Look();  // read in one place, not through the fields' references
    if (look.color.a * look.stateTint.a * alpha <= 0) return;
    ImageMemo::Inputs in;
    in.m = m;
    in.alpha = alpha;
    in.color = look.color;
    in.stateTint = look.stateTint;
    in.rect = nodeRect;
    in.picture = look.picture.get();
    in.type = look.type;
    in.fillMethod = look.fillMethod;
    in.fillOrigin = look.fillOrigin;
    in.fillClockwise = look.fillClockwise;
    in.preserveAspect = look.preserveAspect;
    in.fill = image.FillAmount();
    in.slices[0] = look.sliceLeft;
    in.slices[1] = look.sliceBottom;
    in.slices[2] = look.sliceRight;
    in.slices[3] = look.sliceTop;
    in.slices[4] = look.slicePixelsPerUnit;
    in.scene = sceneRect;
    const DrawList::Mark from = plan.Here();
    const long losses = textures->Losses();
    if (const std::size_t k = planned.size(); layerDepth == 0 && k < lastPlanned.size() && !recordZhuyin) {
        const PlannedImage& was = lastPlanned[k];
        if (was.image == &image && was.range.losses == losses && was.in == in) {
            planned.push_back({&image, std::move(lastPlanned[k].picture), in, TakeLastFrames(was.range)});
            return;
        }
    }
    ImageMemo& memo = MemoOf<ImageMemo>(image, serial);
    // Met again next frame when it ends this one recorded (drawn from, or into, its memo).
    struct Note {
        SdlRenderer& self;
        const Image& image;
        const ImageMemo& memo;
        const ImageMemo::Inputs& in;
        DrawList::Mark from;
        long losses;
        ~Note() {
            if (self.layerDepth > 0) return;  // a layer's parts are kept with the layer
            PlannedImage p;
            if (memo.recorded) {
                p = {&image, image.picture, in, self.Planned(from, losses)};
                for (const auto& use : memo.uses) self.plannedUses.push_back(use.first);
                p.range.uses = memo.uses.size();
            } else {
                self.Provisional();
            }
            self.planned.push_back(p);
        }
    } note{*this, image, memo, in, from, losses};
    // An image that has not changed since the last frame adds what it drew
    // then: no picture, tint or stretch is looked up, no geometry worked out.
    if (memo.recorded && !recordZhuyin && memo.inputs == in) {
        bool there = true;
        for (const auto& [ticket, texture] : memo.uses) {
            CachedTexture found;
            if (!textures->Redeem(ticket, now, found) || (texture && found.texture != texture)) {
                there = false;
                break;
            }
        }
        if (there) {
            plan.Append(memo.commands);
            return;
        }
    }
    memo.recorded = false;
    DrawImageNow(image, m, alpha, memo);
    // Kept only when every texture it drew is one of its own tickets', and
    // not a stand-in or a resizing frame's triangles that the next frame replaces.
    if (!memo.exact || memo.resizing || memo.turning) return;
    memo.uses.clear();
    const auto& made = plan.Commands();
    for (size_t i = from.commands; i < made.size(); ++i) {
        SDL_Texture* texture = made[i].texture;
        if (!texture || std::any_of(memo.uses.begin(), memo.uses.end(),
                                    [&](const auto& use) { return use.second == texture; }))
            continue;
        bool found = false;
        auto consider = [&](const TextureCache::Ticket& ticket) {
            if (!found && ticket.entry && textures->TextureOf(ticket) == texture) {
                memo.uses.emplace_back(ticket, texture);
                found = true;
            }
        };
        consider(memo.texture);
        consider(memo.tinted);
        for (const ImageMemo::Piece& piece : memo.stretched) consider(piece.ticket);
        if (!found) return;
    }
    // The picture its copies were made from is kept as the copies are,
    // though only they are drawn (null: nothing to compare).
    for (const TextureCache::Ticket& source : {memo.texture, memo.tinted})
        if (source.entry && textures->TextureOf(source) &&
            std::none_of(memo.uses.begin(), memo.uses.end(),
                         [&](const auto& use) { return use.first.entry == source.entry; }))
            memo.uses.emplace_back(source, nullptr);
    plan.CopySince(from, memo.commands);
    memo.inputs = in;
    memo.recorded = true;
}

void SdlRenderer::DrawImageNow(const Image& image, const Affine2& m, float alpha, ImageMemo& memo) {
    Color color = image.color * image.stateTint;
    color.a *= alpha;
    if (color.a <= 0) return;
    Rect r = nodeRect;
    if (r.width <= 0 || r.height <= 0) return;
    const Vec2 px = m.ScaleFactors();  // output pixels per local unit
    const Vec2 pixels{r.width * px.x, r.height * px.y};
    memo.resizing =
        memo.drawnPixels.x >= 0 && (pixels.x != memo.drawnPixels.x || pixels.y != memo.drawnPixels.y);
    memo.drawnPixels = pixels;
    // Turning frame by frame: a turned picture whose turn is not the last
    // frame's (its size is followed above).
    const float turn = AxisAligned(m) ? 0.0f : std::atan2(m.b, m.a);
    memo.turning = memo.drawnTurnKnown && turn != 0 && turn != memo.drawnTurn;
    memo.drawnTurn = turn;
    memo.drawnTurnKnown = true;

    // The stretched copies this image drew last frame and no longer draws
    // (it grew, shrank or changed its picture) are let go at once: an image
    // that grows frame by frame would leave one behind for every size.
    struct StretchScope {
        SdlRenderer& self;
        ImageMemo& memo;
        ~StretchScope() {
            for (const ImageMemo::Piece& old : memo.stretched)
                if (std::none_of(
                        memo.stretching.begin(), memo.stretching.end(),
                        [&](const ImageMemo::Piece& p) { return p.ticket.entry == old.ticket.entry; }))
                    self.releases.push_back(old.ticket);
            std::swap(memo.stretched, memo.stretching);
            self.stretchMemo = nullptr;
            self.resizing = false;
            self.turning = false;
        }
    } scope{*this, memo};
    memo.stretching.clear();
    stretchMemo = &memo;
    resizing = memo.resizing;
    turning = memo.turning;
    CachedTexture tex;
    SourceRect full;
    if (image.picture) {
        if (image.type == Image::Type::Sliced) {
            const Vec2 natural = NaturalSizeOf(memo, image.picture);
            if (natural.x <= 0 || natural.y <= 0) return;
            // Borders are shown at slice / pixelsPerUnit, so that many output
            // pixels per picture pixel is the raster size that keeps them sharp.
            const float ppu = std::max(image.slicePixelsPerUnit, 1e-3f);
            const float k = std::max(px.x, px.y) / ppu;
            tex = PictureFor(memo, image.picture, natural * k);
            if (!tex.texture) return;
            if (software && (color.r < 1 || color.g < 1 || color.b < 1)) {
                if (CachedTexture tinted = TintedFor(memo, tex, ToSdl(color)); tinted.texture) {
                    tex = tinted;
                    color.r = color.g = color.b = 1;
                }
            }
            const float sx = float(tex.width) / natural.x, sy = float(tex.height) / natural.y;
            const float pictureBorders[4] = {image.sliceLeft * sx, image.sliceBottom * sy, image.sliceRight * sx,
                                             image.sliceTop * sy};
            const float shownBorders[4] = {image.sliceLeft / ppu, image.sliceBottom / ppu, image.sliceRight / ppu,
                                           image.sliceTop / ppu};
            DrawGeometry::NineSlice(r, float(tex.width), float(tex.height), pictureBorders, shownBorders, slices);
            for (const SlicePiece& piece : slices) DrawQuad(m, piece.target, &tex, piece.source, color);
            return;
        }
        if (image.preserveAspect) {
            const Vec2 natural = NaturalSizeOf(memo, image.picture);
            r = DrawGeometry::FitAspect(r, natural.x, natural.y);
        }
        tex = PictureFor(memo, image.picture, {r.width * px.x, r.height * px.y});
        if (!tex.texture) return;
        full = {0, 0, float(tex.width), float(tex.height)};
    }
    // A turned picture or a part of a disc is drawn as triangles, which take
    // the tint as they go at no extra cost: only plain copies get a tinted copy.
    const bool triangles = !AxisAligned(m) || (image.type == Image::Type::Filled &&
                                               image.fillMethod == Image::FillMethod::Radial360 &&
                                               image.FillAmount() < 1);
    if (software && !triangles && tex.texture && (color.r < 1 || color.g < 1 || color.b < 1)) {
        const SDL_Color tint = ToSdl(color);
        if (CachedTexture tinted = TintedFor(memo, tex, tint); tinted.texture) {
            tex = tinted;
            color.r = color.g = color.b = 1;
        }
    }
    const CachedTexture* t = image.picture ? &tex : nullptr;

    if (image.type != Image::Type::Filled) {
        DrawQuad(m, r, t, full, color);
        return;
    }
    const float amount = image.FillAmount();
    if (amount <= 0) return;
    if (amount >= 1) {
        DrawQuad(m, r, t, full, color);
        return;
    }
    if (image.fillMethod == Image::FillMethod::Radial360) {
        DrawGeometry::RadialFan(image.fillOrigin, image.fillClockwise, amount, fanPoints);
        DrawFan(m, r, t, full, fanPoints, color);
        return;
    }
    const Rect n = DrawGeometry::LinearFill(image.fillMethod == Image::FillMethod::Horizontal, image.fillOrigin, amount);
    const Rect part{r.x + n.x * r.width, r.y + n.y * r.height, n.width * r.width, n.height * r.height};
    const SourceRect partSource{full.x + n.x * full.w, full.y + (1 - n.y - n.height) * full.h, n.width * full.w,
                                n.height * full.h};
    if (t && software && AxisAligned(m) && !memo.resizing && DrawFillPart(m, r, part, *t, color)) return;
    DrawQuad(m, part, t, partSource, color);
}

bool SdlRenderer::DrawFillPart(const Affine2& m, const Rect& whole, const Rect& part,
                               const CachedTexture& tex, const Color& color) {
    // A bar that empties frame by frame would want a stretch of another
    // piece of its picture every frame. The whole picture is stretched once
    // to the whole box and the filled part copied out of it pixel for pixel;
    // the filled edge then also stays put on the picture as it moves.
    const SDL_Rect all = SnappedRect(m, whole);
    SDL_Rect shown = SnappedRect(m, part);
    if (all.w <= 0 || all.h <= 0 || tex.width <= 0 || tex.height <= 0) return false;
    if (all.w == tex.width && all.h == tex.height) return false;  // a plain copy of the part already
    if (!SDL_IntersectRect(&shown, &all, &shown)) return true;    // nothing of it is filled on screen
    if (!DrawList::Intersects(shown, sceneRect)) return true;
    const CachedTexture stretched = Stretched(tex, {0, 0, tex.width, tex.height}, all.w, all.h);
    if (!stretched.texture) return false;
    plan.Copy(stretched.texture, {shown.x - all.x, shown.y - all.y, shown.w, shown.h}, shown, ToSdl(color));
    return true;
}

// SDL's software blitter multiplies a texture's colours by a tint three
// times slower than it copies it plainly, and buttons and panels are nearly
// all tinted: the tinted copy is made once, on a render target, and drawn
// plainly from then on. Alpha still fades the copy as it is drawn.
CachedTexture SdlRenderer::Tinted(const CachedTexture& source, SDL_Color tint, const std::string* under) {
    if (under) {
        tintKey.assign(*under);
    } else {
        char key[64];
        std::snprintf(key, sizeof key, "tint:%ld:%02x%02x%02x", source.serial, tint.r, tint.g, tint.b);
        tintKey.assign(key);
    }
    if (CachedTexture kept = textures->Find(tintKey, now); kept.texture) return kept;
    if (source.serial == 0 || source.width <= 0 || source.height <= 0) return {};
    SDL_Texture* target =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, source.width, source.height);
    if (!target) return {};
    bool made = false;
    if (DrawingInto into(renderer, target); into.Ok()) {
        // Copied as it is, alpha and all, not blended onto the empty target.
        SDL_SetTextureBlendMode(source.texture, SDL_BLENDMODE_NONE);
        SDL_SetTextureColorMod(source.texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(source.texture, 255);
        made = SDL_RenderCopy(renderer, source.texture, nullptr, nullptr) == 0;
        SDL_SetTextureColorMod(source.texture, 255, 255, 255);
        SDL_SetTextureBlendMode(source.texture, SDL_BLENDMODE_BLEND);
    }
    if (!made) {
        SDL_DestroyTexture(target);
        return {};
    }
    return textures->Adopt(tintKey, target, source.width, source.height, now);
}

CachedTexture SdlRenderer::PictureFor(ImageMemo& memo, const Picture& picture, Vec2 shownPixels) {
    CachedTexture tex;
    const bool samePicture = memo.picture == picture && textures->Redeem(memo.texture, now, tex);
    const bool sameSize = memo.shown.x == shownPixels.x && memo.shown.y == shownPixels.y;
    if (samePicture && sameSize && memo.exact) return tex;
    if (samePicture && pictures->RastersBySize(picture)) {
        int w = 0, h = 0;
        DrawGeometry::RasterSize(NaturalSizeOf(memo, picture), shownPixels, w, h);
        if (w == tex.width && h == tex.height) {
            memo.shown = shownPixels;
            memo.exact = true;
            return tex;
        }
        // A picture that changes size frame by frame (popping in, zooming,
        // under a parent's scale) is drawn from the raster it has while it
        // moves, unless that is much smaller than it is shown; the raster of
        // its size is made in the first frame it holds still. A drawn frame
        // is always followed by another, so that frame comes.
        if (!sameSize && float(w) <= float(tex.width) * kStandInGrowth && float(h) <= float(tex.height) * kStandInGrowth) {
            memo.shown = shownPixels;
            memo.exact = false;
            return tex;
        }
    }
    // The raster it drew goes too when its picture changed, if that raster is
    // large: a child's next picture should not cost the memory of the last
    // (a small icon switched back and forth is kept for its return).
    TextureCache::Ticket previous;
    if (samePicture) {
        previous = memo.texture;
    } else if (CachedTexture old; memo.picture && memo.picture != picture && textures->Redeem(memo.texture, now, old) &&
                                   std::int64_t(old.width) * old.height >= kLargeRasterPixels) {
        previous = memo.texture;
    }
    tex = pictures->Get(picture, shownPixels, now);
    if (memo.picture != picture) {
        memo.picture = picture;
        memo.naturalKnown = false;
    }
    memo.shown = shownPixels;
    memo.exact = true;
    memo.texture = tex.texture ? textures->LastTicket() : TextureCache::Ticket{};
    // The raster of the size it had is let go once the frame no longer draws
    // it: a picture that grows would otherwise keep one of every size.
    if (previous.entry && previous.entry != memo.texture.entry) releases.push_back(previous);
    return tex;
}

Vec2 SdlRenderer::NaturalSizeOf(ImageMemo& memo, const Picture& picture) {
    if (memo.picture == picture && memo.naturalKnown) return memo.natural;
    const Vec2 natural = pictures->NaturalSize(picture, now);
    if (memo.picture != picture) {
        memo.picture = picture;
        memo.texture = {};
    }
    // A picture that cannot be loaded is asked again, as before.
    memo.naturalKnown = natural.x > 0 && natural.y > 0;
    memo.natural = natural;
    return natural;
}

CachedTexture SdlRenderer::TintedFor(ImageMemo& memo, const CachedTexture& source, SDL_Color tint) {
    CachedTexture tex;
    if (memo.sourceSerial == source.serial && SameRgb(memo.tint, tint) &&
        textures->Redeem(memo.tinted, now, tex))
        return tex;
    const TextureCache::Ticket previous = memo.tinted;
    const bool newSource = memo.sourceSerial != source.serial;
    tex = Tinted(source, tint);
    // A tinted copy of a raster this image no longer draws goes with it.
    if (newSource && previous.entry && previous.entry != textures->LastTicket().entry) releases.push_back(previous);
    memo.sourceSerial = source.serial;
    memo.tint = tint;
    memo.tinted = tex.texture ? textures->LastTicket() : TextureCache::Ticket{};
    return tex;
}

CachedTexture SdlRenderer::Stretched(const CachedTexture& source, const SDL_Rect& from, int width,
                                     int height) {
    CachedTexture tex;
    // The image drew the same piece last frame: no lookup at all.
    if (stretchMemo && stretchMemo->stretching.size() < stretchMemo->stretched.size()) {
        const ImageMemo::Piece& p = stretchMemo->stretched[stretchMemo->stretching.size()];
        if (p.serial == source.serial && p.x == from.x && p.y == from.y && p.w == from.w && p.h == from.h &&
            p.width == width && p.height == height && textures->Redeem(p.ticket, now, tex)) {
            stretchMemo->stretching.push_back(p);
            return tex;
        }
    }
    const StretchKey key{source.serial, from.x, from.y, from.w, from.h, width, height};
    auto kept = [&](const TextureCache::Ticket& ticket) {
        if (stretchMemo)
            stretchMemo->stretching.push_back(
                {source.serial, from.x, from.y, from.w, from.h, width, height, ticket});
    };
    auto it = stretches.find(key);
    if (it != stretches.end() && textures->Redeem(it->second, now, tex)) {
        kept(it->second);
        return tex;
    }
    if (source.serial == 0 || width <= 0 || height <= 0 || int64_t(width) * height > kMaxStretchPixels)
        return {};
    if (stretches.size() > 4096) stretches.clear();  // tickets only; the textures stay in the cache
    char name[96];
    std::snprintf(name, sizeof name, "stretch:%ld:%d,%d,%d,%d>%dx%d", source.serial, from.x, from.y, from.w,
                  from.h, width, height);
    tintKey.assign(name);
    tex = textures->Find(tintKey, now);
    if (!tex.texture) {
        SDL_Texture* target =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!target) return {};
        bool made = false;
        if (DrawingInto into(renderer, target); into.Ok()) {
            // The same four triangles the stretch was drawn with, drawn
            // whole: the texels land where they did, alpha and all.
            SDL_SetTextureBlendMode(source.texture, SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(source.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(source.texture, 255);
            const SDL_Color c{255, 255, 255, 255};
            const float u0 = from.x / float(source.width), u1 = (from.x + from.w) / float(source.width);
            const float v0 = from.y / float(source.height), v1 = (from.y + from.h) / float(source.height);
            const float x1 = float(width), y1 = float(height);
            const SDL_Vertex verts[5] = {{{0, 0}, c, {u0, v0}},
                                         {{x1, 0}, c, {u1, v0}},
                                         {{x1, y1}, c, {u1, v1}},
                                         {{0, y1}, c, {u0, v1}},
                                         {{x1 / 2, y1 / 2}, c, {(u0 + u1) / 2, (v0 + v1) / 2}}};
            static constexpr int kFan[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
            made = DrawTriangles(source.texture, verts, 5, kFan, 12);
            SDL_SetTextureBlendMode(source.texture, SDL_BLENDMODE_BLEND);
        }
        if (!made) {
            SDL_DestroyTexture(target);
            return {};
        }
        tex = textures->Adopt(tintKey, target, width, height, now, true);
    }
    stretches[key] = textures->LastTicket();
    kept(textures->LastTicket());
    return tex;
}

// ---- texts ------------------------------------------------------------------

int SdlRenderer::FittedTextSize(const std::string& key, const std::string& text, const TextStyle& style, float width,
                                float height, const ZhuyinRow* zhuyin) {
    if (auto it = fittedSizes.find(key); it != fittedSizes.end()) {
        it->second.lastUsed = now;
        return it->second.size;
    }
    const int size = fonts->FitSize(text, style, width, height, zhuyin);
    fittedSizes[key] = {size, now};
    return size;
}

const ZhuyinRow* SdlRenderer::ZhuyinFor(const std::string& text) {
    if (auto it = zhuyinRows.find(text); it != zhuyinRows.end()) {
        it->second.lastUsed = now;
        return it->second.row.empty() ? nullptr : &it->second.row;
    }
    ZhuyinRow row;
    const std::vector<std::string> syllables = readings->CharacterReadings(text);
    bool any = false;
    for (const std::string& syllable : syllables) {
        std::optional<Zhuyin> z = syllable.empty() ? std::nullopt : Zhuyin::FromPinyin(syllable);
        row.push_back(z.value_or(Zhuyin{{}, 1}));
        any = any || z.has_value();
    }
    if (!any) row.clear();
    auto& entry = zhuyinRows[text];
    entry = {std::move(row), now};
    return entry.row.empty() ? nullptr : &entry.row;
}

void SdlRenderer::DrawText(const Text& text, const Affine2& m, float alpha) {
    if (text.text.empty()) return;
    if (!fonts->Ready()) {
        Provisional();
        return;
    }
    Color color = text.color * text.stateTint;
    color.a *= alpha;
    if (color.a <= 0) return;
    const Rect r = nodeRect;
    const Vec2 px = m.ScaleFactors();
    if (px.x <= 0 || px.y <= 0) return;

    // The software blitter tints a copy three times slower than it copies
    // it: there the text's colour is baked into its texture, as a picture's is.
    SDL_Color tint = software ? ToSdl(color) : SDL_Color{255, 255, 255, 255};
    tint.a = 255;
    const DrawList::Mark from = plan.Here();
    const long losses = textures->Losses();
    // A layer's parts are kept with the layer, not in the frame's record.
    const bool counted = layerDepth == 0;
    const std::size_t k = textsPlanned;
    if (counted) {
        if (plannedTexts.size() <= k) plannedTexts.resize(k + 1);
        ++textsPlanned;
    }
    if (!layerTextSlot) layerTextSlot = std::make_unique<PlannedText>();
    PlannedText& slot = counted ? plannedTexts[k] : *layerTextSlot;
    if (counted && k < lastTextsPlanned && !recordZhuyin) {
        const PlannedText& was = lastPlannedTexts[k];
        if (was.range.losses == losses && was.Same(text, m, alpha, r, zhuyinShown, readingsGeneration)) {
            slot.Take(text, m, alpha, r, zhuyinShown, readingsGeneration);
            slot.range = TakeLastFrames(was.range);
            return;
        }
    }
    slot.text = nullptr;
    // A number whose scale changes frame by frame (a score popping in) is
    // drawn whole, from the stand-in glyphs below, until it holds still.
    TextMemo* numeralMemo = nullptr;
    if (!recordZhuyin && !numeralsWhole && !text.zhuyin && IsNumerals(text.text)) {
        numeralMemo = &MemoOf<TextMemo>(text, serial);
        const Vec2 seen = numeralMemo->seen;
        if ((seen.x != 0 || seen.y != 0) && (seen.x != px.x || seen.y != px.y)) numeralMemo = nullptr;
    }
    if (numeralMemo) {
        numeralMemo->seen = px;
        const bool steadyInk = !numeralMemo->numeralInked || SameRgb(numeralMemo->numeralInk, tint);
        numeralMemo->numeralInk = tint;
        numeralMemo->numeralInked = true;
        std::size_t uses = 0;
        const std::size_t firstUse = plannedUses.size();
        if (DrawNumerals(text.Look(), m, color, tint, r, steadyInk, uses)) {
            if (counted) {
                slot.Take(text, m, alpha, r, zhuyinShown, readingsGeneration);
                slot.range = Planned(from, losses);
                slot.range.firstUse = firstUse;
                slot.range.uses = uses;
            }
            return;
        }
        plan.Truncate(from);  // drawn whole instead
        plannedUses.resize(firstUse);
    }
    TextMemo& memo = MemoOf<TextMemo>(text, serial);
    MadeText made;
    const bool known = !recordZhuyin &&
                       memo.Matches(serial, text, px, r, zhuyinShown, readingsGeneration, tint) &&
                       textures->Redeem(memo.fill, now, made.fill) &&
                       (!text.outline || textures->Redeem(memo.ring, now, made.ring));
    // A text that changes scale frame by frame (a card popping in, a
    // button breathing) is drawn from the glyphs it has while it moves, as
    // long as they are not much smaller than it is shown; glyphs of its size
    // are made in the first frame it holds still.
    Vec2 madeAt = px;
    const bool moving = memo.seen.x != px.x || memo.seen.y != px.y;
    memo.seen = px;
    const bool standIn = !known && !recordZhuyin && moving &&
                         memo.SameButScale(serial, text, r, zhuyinShown, readingsGeneration, tint) &&
                         px.x <= memo.pxX * kStandInGrowth && px.y <= memo.pxY * kStandInGrowth &&
                         textures->Redeem(memo.fill, now, made.fill) &&
                         (!text.outline || textures->Redeem(memo.ring, now, made.ring));
    if (known || standIn) {
        made.fillBaked = software;
        if (standIn) madeAt = {memo.pxX, memo.pxY};
    } else {
        const TextureCache::Ticket inked = memo.inked, oldFill = memo.fill, oldRing = memo.ring;
        memo.valid = false;
        made = {};
        memo.inked = {};
        if (!MakeText(text.Look(), px, r, tint, made)) {
            releases.push_back(inked);
            Provisional();
            return;
        }
        // The coloured copy of its old words or colour is let go at once: a
        // colour that changes frame by frame would leave one behind for each;
        // so are the glyphs of its old size.
        if (made.fillBaked && !SameRgb(tint, {255, 255, 255, 255})) memo.inked = made.fillTicket;
        if (inked.entry && inked.entry != memo.inked.entry) releases.push_back(inked);
        if (oldFill.entry && oldFill.entry != made.fillTicket.entry && oldFill.entry != made.ringTicket.entry)
            releases.push_back(oldFill);
        if (oldRing.entry && oldRing.entry != made.ringTicket.entry) releases.push_back(oldRing);
        memo.fill = made.fillTicket;
        memo.ring = made.ringTicket;
        // Kept only when what is drawn from it needs no colour of its own.
        if (made.fillBaked == software && (made.ring.texture != nullptr) == text.outline)
            memo.Keep(serial, text, px, r, zhuyinShown, readingsGeneration, tint);
    }
    const CachedTexture& fill = made.fill;
    const CachedTexture& ring = made.ring;
    if (made.fillBaked) color.r = color.g = color.b = 1;

    const float boxW = float(ring.texture ? ring.width : fill.width);
    const float boxH = float(ring.texture ? ring.height : fill.height);
    const float w = boxW / madeAt.x, h = boxH / madeAt.y;  // local units
    const float left = r.x + (r.width - w) * AlignX(text.alignment);
    const float top = r.y + r.height - (r.height - h) * AlignY(text.alignment);
    const Rect boxRect{left, top - h, w, h};

    resizing = standIn;  // glyphs of another size, for a frame or a few
    if (ring.texture) {
        Color ink = Color::White();  // inked when it was made
        ink.a = color.a;
        DrawQuad(m, boxRect, &ring, {0, 0, float(ring.width), float(ring.height)}, ink);
    }
    const float insetX = (boxW - float(fill.width)) * 0.5f / madeAt.x;
    const float insetY = (boxH - float(fill.height)) * 0.5f / madeAt.y;
    const Rect fillRect{boxRect.x + insetX, boxRect.y + insetY, float(fill.width) / madeAt.x,
                        float(fill.height) / madeAt.y};
    DrawQuad(m, fillRect, &fill, {0, 0, float(fill.width), float(fill.height)}, color);
    resizing = false;
    // Met again next frame if it was drawn from textures of its own size.
    if (counted && !standIn && !recordZhuyin && memo.valid && memo.fill.entry &&
        (!text.outline || memo.ring.entry)) {
        slot.Take(text, m, alpha, r, zhuyinShown, readingsGeneration);
        slot.range = Planned(from, losses);
        plannedUses.push_back(memo.fill);
        if (text.outline) plannedUses.push_back(memo.ring);
        slot.range.uses = text.outline ? 2 : 1;
    } else {
        Provisional();
    }
    if (recordZhuyin && made.zhuyin) RecordZhuyin(text, m, r, fillRect, made.style, made.zhuyin);
}

TextStyle SdlRenderer::StyleAt(const TextLook& text, Vec2 px, const Rect& r) {
    TextStyle style;
    style.pixelSize = std::clamp(int(std::lround(text.fontSize * px.y)), 1, FontLibrary::kMaxPixelSize);
    style.bold = text.bold;
    style.outlinePixels = text.outline ? std::max(1, int(std::lround(2 * px.y))) : 0;
    style.wrapAlign = WrapAlign(text.alignment);
    style.teaching = text.teaching || text.zhuyin;
    style.keepWhole = text.keepWhole;
    const float availableW = r.width * px.x;
    if (text.wrap && availableW >= 1)
        style.wrapWidth = std::max(1, int(availableW) - 2 * style.outlinePixels);
    return style;
}

namespace {
void AppendNumber(std::string& out, int v) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    out.append(digits, end);
}
}  // namespace

void SdlRenderer::StyleKey(std::string& out, const char* kind, const TextStyle& s, const std::string& words,
                           bool zhuyin) const {
    out.assign(kind);
    AppendNumber(out, s.pixelSize);
    out += s.bold ? 'b' : 'r';
    AppendNumber(out, s.outlinePixels);
    out += 'w';
    AppendNumber(out, s.wrapWidth);
    out += 'a';
    AppendNumber(out, s.wrapAlign);
    if (s.teaching) out += 't';
    if (s.keepWhole) out += 'k';
    if (zhuyin) {
        out += 'z';
        AppendNumber(out, readingsGeneration);
    }
    out += '|';
    out += words;
}

void SdlRenderer::FitKey(std::string& out, const TextStyle& s, const std::string& words, bool zhuyin,
                         float width, float height) const {
    StyleKey(out, "", s, words, zhuyin);
    out += '@';
    AppendNumber(out, int(width));
    out += 'x';
    AppendNumber(out, int(height));
}

bool SdlRenderer::IsNumerals(const std::string& text) {
    if (text.empty() || text.size() > 12) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || c == ':' || c == '/' || c == '.' || c == '%' || c == '-' || c == '+'))
            return false;
    return true;
}

bool SdlRenderer::DrawNumerals(const TextLook& text, const Affine2& m, Color color, SDL_Color tint,
                               const Rect& r, bool linger, std::size_t& uses) {
    const Vec2 px = m.ScaleFactors();
    // The whole text's size, fitted as a whole picture of it would be, and
    // where each character's own picture goes in that whole.
    TextStyle style = StyleAt(text, px, r);
    const float availableW = r.width * px.x, availableH = r.height * px.y;
    int wholeW = 0, wholeH = 0;
    // Most times it fits at its own size, which the advances kept tell at once.
    const bool laid = fonts->OneLine(text.text, style, numeralLefts, wholeW, wholeH);
    if (text.shrinkToFit && availableW >= 1 && availableH >= 1 &&
        (!laid || float(wholeW) > availableW + 0.5f || float(wholeH) > availableH + 0.5f ||
         style.pixelSize < FontLibrary::kMinPixelSize)) {
        FitKey(fitKey, style, text.text, false, availableW, availableH);
        style.pixelSize = FittedTextSize(fitKey, text.text, style, availableW, availableH, nullptr);
        if (!fonts->OneLine(text.text, style, numeralLefts, wholeW, wholeH)) return false;
    } else if (!laid) {
        return false;  // it breaks across lines, or a character is not in its face
    }

    // Each character at exactly the size found, on one line of its own.
    TextLook one = text;
    one.shrinkToFit = false;
    one.wrap = false;
    one.fontSize = float(style.pixelSize) / px.y;
    numeralPieces.clear();
    std::size_t i = 0;
    for (const char c : text.text) {
        one.text.assign(1, c);
        MadeText made;
        if (!MakeText(one, px, r, tint, made) || made.style.pixelSize != style.pixelSize ||
            (style.outlinePixels > 0) != (made.ring.texture != nullptr))
            return false;
        // Kept a while unshown: the next time shows most of them again.
        if (linger) textures->Linger(made.fillTicket);
        if (made.ring.texture) textures->Linger(made.ringTicket);  // always the outline's ink
        numeralPieces.push_back({made, numeralLefts[i++]});
    }

    const float w = float(wholeW) / px.x, h = float(wholeH) / px.y;  // local units
    const float left = r.x + (r.width - w) * AlignX(text.alignment);
    const float top = r.y + r.height - (r.height - h) * AlignY(text.alignment);
    const float outline = float(style.outlinePixels);
    // The rings under every character first, as in a whole picture's ring.
    if (style.outlinePixels > 0) {
        Color ink = Color::White();  // inked when it was made
        ink.a = color.a;
        for (const NumeralPiece& piece : numeralPieces) {
            const CachedTexture& ring = piece.made.ring;
            const Rect at{left + float(piece.x) / px.x, top - float(ring.height) / px.y,
                          float(ring.width) / px.x, float(ring.height) / px.y};
            DrawQuad(m, at, &ring, {0, 0, float(ring.width), float(ring.height)}, ink);
        }
    }
    for (const NumeralPiece& piece : numeralPieces) {
        const CachedTexture& fill = piece.made.fill;
        Color ink = color;
        if (piece.made.fillBaked) ink.r = ink.g = ink.b = 1;
        const Rect at{left + (float(piece.x) + outline) / px.x, top - (outline + float(fill.height)) / px.y,
                      float(fill.width) / px.x, float(fill.height) / px.y};
        DrawQuad(m, at, &fill, {0, 0, float(fill.width), float(fill.height)}, ink);
    }
    uses = 0;
    for (const NumeralPiece& piece : numeralPieces) {
        plannedUses.push_back(piece.made.fillTicket);
        ++uses;
        if (piece.made.ring.texture) {
            plannedUses.push_back(piece.made.ringTicket);
            ++uses;
        }
    }
    return true;
}

bool SdlRenderer::MakeText(const TextLook& text, Vec2 px, const Rect& r, SDL_Color tint, MadeText& made) {
    // Glyphs are made at the size they appear, so they stay sharp at any window size.
    TextStyle& style = made.style;
    style = StyleAt(text, px, r);
    const float availableW = r.width * px.x, availableH = r.height * px.y;
    const ZhuyinRow* zhuyin = text.zhuyin && zhuyinShown ? ZhuyinFor(text.text) : nullptr;
    made.zhuyin = zhuyin;

    if (text.shrinkToFit && availableW >= 1 && availableH >= 1) {
        FitKey(fitKey, style, text.text, zhuyin != nullptr, availableW, availableH);
        style.pixelSize = FittedTextSize(fitKey, text.text, style, availableW, availableH, zhuyin);
    }

    // The glyphs and their outline ring are made together and kept together.
    StyleKey(textKey, "text:", style, text.text, zhuyin != nullptr);
    // A coloured copy is kept under a key of its own, so the white glyphs it
    // was made from may go idle and be let go.
    const bool baking = software && !SameRgb(tint, {255, 255, 255, 255});
    if (baking) {
        char ink[16];
        std::snprintf(ink, sizeof ink, "#%02x%02x%02x", tint.r, tint.g, tint.b);
        inkKey.assign(textKey);
        inkKey += ink;
    }
    CachedTexture fill = textures->Find(baking ? inkKey : textKey, now);
    made.fillTicket = textures->LastTicket();
    bool inked = baking && fill.texture;
    if (baking && !fill.texture) fill = textures->Find(textKey, now);
    CachedTexture ring;
    if (style.outlinePixels > 0 && fill.texture) {
        StyleKey(ringKey, "ring:", style, text.text, zhuyin != nullptr);
        ring = textures->Find(ringKey, now);
    }
    if (!fill.texture || (style.outlinePixels > 0 && !ring.texture)) {
        const TextPictures glyphs = fonts->Render(text.text, style, zhuyin);
        inked = false;  // the coloured copy is made again from these
        if (glyphs.ring) {
            // Outlines are always this ink: it goes into the picture, so the
            // ring is copied plainly (the blitter's colour multiply is slow).
            InkSurface(glyphs.ring, ToSdl(kOutlineInk));
            StyleKey(ringKey, "ring:", style, text.text, zhuyin != nullptr);
            ring = textures->Insert(ringKey, glyphs.ring, now);
            SDL_FreeSurface(glyphs.ring);
        }
        if (!glyphs.fill) return false;
        fill = textures->Insert(textKey, glyphs.fill, now);
        SDL_FreeSurface(glyphs.fill);
        if (!fill.texture) return false;
    }
    // Tickets for the next frames.
    made.fill = fill;
    made.ring = ring;
    if (ring.texture) {
        textures->Find(ringKey, now);
        made.ringTicket = textures->LastTicket();
    }
    if (inked) {
        made.fillBaked = true;
        return true;
    }
    textures->Find(textKey, now);
    made.fillTicket = textures->LastTicket();
    if (!software) return true;
    // Ink baked in: white glyphs keep their texture, others get a tinted copy.
    if (!baking) {
        made.fillBaked = true;
    } else if (CachedTexture tinted = Tinted(fill, tint, &inkKey); tinted.texture) {
        made.fill = tinted;
        made.fillTicket = textures->LastTicket();
        made.fillBaked = true;
    }
    return true;
}

void SdlRenderer::RecordZhuyin(const Text& text, const Affine2& m, const Rect& r, const Rect& fillRect,
                               const TextStyle& style, const ZhuyinRow* zhuyin) {
    // Boxes in output pixels: the picture's pixels from its top-left corner on the screen.
    const Vec2 corner = m.Apply({fillRect.x, fillRect.y + fillRect.height});
    const Vec2 rectTopLeft = m.Apply({r.x, r.y + r.height}), rectBottomRight = m.Apply({r.x + r.width, r.y});
    ZhuyinBoxes boxes;
    boxes.path = text.GetNode().Path();
    boxes.words = text.text;
    boxes.pixelSize = style.pixelSize;
    boxes.rect = {int(std::lround(rectTopLeft.x)), int(std::lround(rectTopLeft.y)),
                  int(std::lround(rectBottomRight.x - rectTopLeft.x)), int(std::lround(rectBottomRight.y - rectTopLeft.y))};
    auto shift = [&](SDL_Rect b) {
        b.x += int(std::lround(corner.x));
        b.y += int(std::lround(corner.y));
        return b;
    };
    for (const FontLibrary::CellBoxes& cell : fonts->Cells(text.text, style, zhuyin)) {
        boxes.characters.push_back(shift(cell.character));
        boxes.zhuyin.push_back(cell.zhuyin.w > 0 ? shift(cell.zhuyin) : SDL_Rect{});
    }
    recordedZhuyin.push_back(std::move(boxes));
}

// ---- particles --------------------------------------------------------------

void SdlRenderer::DrawParticles(const ParticleEffect& effect, const Affine2& m, float alpha) {
    const float size = effect.size;
    if (size <= 0) return;
    const Rect local{-size * 0.5f, -size * 0.5f, size, size};
    const Vec2 px = m.ScaleFactors();
    for (const auto& p : effect.Particles()) {
        Color color = effect.color;
        const float life = effect.lifetime > 0 ? Clamp01(1 - p.age / effect.lifetime) : 1.0f;
        color.a *= alpha * life;
        if (color.a <= 0) continue;
        const Affine2 pm = m * Affine2::Translate(p.position) * Affine2::ScaleRotate({1, 1}, p.rotation);
        if (effect.picture) {
            const CachedTexture tex = pictures->Get(effect.picture, {size * px.x, size * px.y}, now);
            DrawQuad(pm, local, &tex, {0, 0, float(tex.width), float(tex.height)}, color);
        } else {
            DrawQuad(pm, local, nullptr, {}, color);
        }
    }
}

}  // namespace nadi
