#pragma once
// Draws the engine's scene with SDL2: into a window (resizable, high-DPI,
// fullscreen on request) or into a software surface for screenshots, which
// needs no display. The scene is scaled uniformly from its reference size and
// letterboxed; pictures, texts and particles are drawn from cached textures.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/sdl/DrawGeometry.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/FontFinder.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/TextureCache.h"
#include "platform/services/Assets.h"
#include "platform/services/IRenderer.h"
#include "platform/services/Zhuyin.h"

namespace nadi {

class Engine;
class Node;
class Image;
class Text;
struct TextLook;
class ParticleEffect;
class FontLibrary;
class SdlPictureSource;
class TextureCache;
class IReadings;
struct CachedTexture;
struct TextStyle;
struct ImageMemo;
struct PlannedRange;
struct PlannedImage;
struct PlannedText;
class DrawnAsOne;

struct WindowOptions {
    std::string title = "nadi";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    std::string icon = "UI/app_icon.png";  // inside the asset folder; none if missing
};

class SdlRenderer final : public IRenderer {
public:
    // A real window with an accelerated (or any available) SDL renderer. Null (with a Log::Error) on failure.
    static std::unique_ptr<SdlRenderer> CreateWindowed(const WindowOptions& options, const std::string& assetFolder);
    // The same, with the fonts found by `finder` (a browser page has no fontconfig).
    static std::unique_ptr<SdlRenderer> CreateWindowed(const WindowOptions& options, const std::string& assetFolder,
                                                       const FontFinder& finder);
    // Whether OpenGL here would run on the processor: no graphics device, or
    // Mesa told to draw in software.
    static bool GraphicsAreEmulated();
    // Off-screen software surface of the given pixel size; needs no display.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height, const std::string& assetFolder);
    // The same with the font lookup given (tests use it to stand for a system without fonts).
    static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height, const std::string& assetFolder,
                                                        const FontFinder& fonts);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Draws the scene tree (scene root, then the kept nodes on top) and
    // presents, where it differs from the last frame drawn; a frame that
    // looks like the last one is neither drawn nor presented.
    void Render(Engine& engine) override;
    // The next frame is drawn whole (the picture was lost).
    void Invalidate();
    // The window was uncovered: what it showed is sent to it again from what
    // is kept (the window's own surface, or the kept picture), and nothing is
    // drawn for it; only a window that keeps no picture is drawn whole.
    void Reshow();
    // The last rendered frame as a PNG; false + Log::Warning on failure.
    bool SavePng(const std::string& path);
    // Letterbox-aware mapping of window coordinates (SDL's, y down) to scene space (y up).
    Vec2 WindowToScene(Vec2 windowPixels) const;
    void SetFullscreen(bool on);
    SDL_Window* Window() const { return window; }
    // Whether presenting waits for the display (a renderer with vertical
    // sync; not the software renderer, which hands its areas over at once).
    bool SyncsToDisplay() const;

    // The off-screen surface (null for a window), what the last frame was
    // fitted into, and cache counts: for screenshots and tests.
    SDL_Surface* Surface() const { return surface; }
    const Letterbox& CurrentLetterbox() const { return box; }
    long TexturesCreated() const;
    long CopiesCreated() const;  // tinted and stretched copies made so far
    // Frames drawn and presented, frames that changed nothing, and what the
    // last drawn frame did: draw calls made and the areas drawn again.
    long FramesDrawn() const { return framesDrawn; }
    long FramesSkipped() const { return framesSkipped; }
    // Subtrees whose drawing was taken whole from the frame before, not walked.
    long SubtreesTaken() const { return subtreesTaken; }
    // The nodes the last plan looked into (a part taken whole is not).
    long LastNodesWalked() const { return nodesWalked; }
    bool LastFrameDrawn() const { return lastFrameDrawn; }
    int LastDrawCalls() const { return lastDrawCalls; }
    // Seconds the last drawn frame spent walking the scene into draw calls,
    // making them, and presenting.
    struct FrameTimes {
        double plan = 0, draw = 0, present = 0;
    };
    const FrameTimes& LastFrameTimes() const { return times; }
    const std::vector<SDL_Rect>& LastDamage() const { return damage; }
    // The areas of the last frame handed to a window drawn in place: the
    // damage, inside the window.
    const std::vector<SDL_Rect>& LastPresented() const { return presented; }
    size_t TexturesKept() const;
    // A screen at rest draws nothing, and so lets nothing go: the seconds
    // (from the last frame drawn) until textures it no longer shows are due
    // to go, infinity when there are none; and the letting go, for the loop
    // to call when that time has come while it sleeps.
    double SecondsUntilTidy() const;
    void Tidy();
    std::size_t TextureBytes() const;  // the pixels of the textures kept
    // Empty when words can be drawn; otherwise why not (naming the package to install).
    std::string FontError() const;

    // Where the 注音 of each drawn text went, for tests that check it fits:
    // the text's rect and, per character drawn, its own box and its column's
    // (empty without one), in output pixels. Kept only while asked for.
    struct ZhuyinBoxes {
        std::string path, words;
        int pixelSize = 0;
        SDL_Rect rect{};
        std::vector<SDL_Rect> characters, zhuyin;
    };
    void RecordZhuyinBoxes(bool on) { recordZhuyin = on; }
    // Off: numbers too are drawn as one picture each, as every other text.
    void DrawNumbersByCharacter(bool on) { numeralsWhole = !on; }
    const std::vector<ZhuyinBoxes>& RecordedZhuyinBoxes() const { return recordedZhuyin; }
    bool HasTeachingFace() const;

    // Seconds a texture may go undrawn before it is let go.
    static constexpr double kIdleSeconds = 1.0;
    static constexpr double kNumeralSeconds = 60.0;          // a clock's characters, kept unshown
    static constexpr std::size_t kTextureBudget = 8u << 20;  // bytes of texture pixels
    // How much larger than its raster a picture in motion may be shown
    // before a raster of its size is made.
    static constexpr float kStandInGrowth = 1.5f;
    // A raster this many pixels or more is let go as soon as its image shows another picture.
    static constexpr std::int64_t kLargeRasterPixels = 256 * 256;

private:
    SdlRenderer();
    bool Setup(SDL_Renderer* renderer, const std::string& assetFolder, const FontFinder& fonts);
    Letterbox FitOutput(Vec2 reference) const;
    bool DrawFrame(Engine& engine);  // false when nothing changed
    void Evict();                    // lets go of what has not been drawn for a while
    bool DrawChanges(int outputWidth, int outputHeight);
    void Replay(const SDL_Rect& area);
    void Replay(const DrawList& list, const SDL_Rect& area);
    void Present();

    struct Visit;
    Visit RootVisit(Node& root) const;
    void PlanTree(Node& root);
    void PlanFrom(const Visit& start, std::vector<Visit>& stack);
    // A node drawn as one picture: its subtree planned into the picture's
    // own list, the picture made again when that list changed, and one quad
    // of it added to the frame. False where that does not apply (drawn as usual).
    bool DrawLayer(const DrawnAsOne& layer, const Visit& at);
    CachedTexture MakeLayerPicture(const DrawList& commands, int width, int height);
    void DrawImage(const Image& image, const Affine2& toScreen, float alpha);
    void DrawImageNow(const Image& image, const Affine2& toScreen, float alpha, ImageMemo& memo);
    void DrawText(const Text& text, const Affine2& toScreen, float alpha);
    void DrawParticles(const ParticleEffect& effect, const Affine2& toScreen, float alpha);
    void DrawQuad(const Affine2& toScreen, const Rect& local, const CachedTexture* texture, const SourceRect& source,
                  const Color& color);
    // The filled `part` of `whole` copied out of one stretch of the whole
    // picture (software drawing, no turn); false where that does not apply.
    bool DrawFillPart(const Affine2& toScreen, const Rect& whole, const Rect& part,
                      const CachedTexture& texture, const Color& color);
    void DrawFan(const Affine2& toScreen, const Rect& local, const CachedTexture* texture, const SourceRect& source,
                 const std::vector<Vec2>& fan, const Color& color);
    // `texture` with its colours multiplied by `tint`, made once and kept.
    // Kept under `key` when given, else under the texture's serial and the tint.
    CachedTexture Tinted(const CachedTexture& texture, SDL_Color tint, const std::string* key = nullptr);
    // The same three through an image's memo: no key is built while the
    // image shows what it showed last frame.
    CachedTexture PictureFor(ImageMemo& memo, const Picture& picture, Vec2 shownPixels);
    Vec2 NaturalSizeOf(ImageMemo& memo, const Picture& picture);
    CachedTexture TintedFor(ImageMemo& memo, const CachedTexture& texture, SDL_Color tint);
    // Part `from` of `texture` stretched to `width` × `height`, made once and
    // kept (software drawing only; null beyond the size limit or on failure).
    CachedTexture Stretched(const CachedTexture& texture, const SDL_Rect& from, int width, int height);
    static constexpr long kMaxStretchPixels = 1280L * 720L;
    // A turned quad of `texture` drawn once onto a texture of its own: `at`
    // is where that copy goes (software drawing only; null on failure).
    CachedTexture Turned(const CachedTexture& texture, const SDL_Vertex (&verts)[4], SDL_Rect& at);
    static bool PlainTurn(const SDL_Vertex (&verts)[4]);
    // A triangle list drawn; for the software renderer, no triangle larger
    // than it draws safely.
    bool DrawTriangles(SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount, const int* indices, int count);
    std::vector<SDL_Vertex> cutTriangles;
    void DrawTurned(const DrawCommand& command, const SDL_Vertex* corners);
    // A text's textures as drawn (the ring always inked, the glyphs where `fillBaked`),
    // the style they were made at and the tickets to find them again.
    struct MadeText {
        CachedTexture fill, ring;
        bool fillBaked = false;
        TextureCache::Ticket fillTicket, ringTicket;
        TextStyle style;
        const ZhuyinRow* zhuyin = nullptr;
    };
    // Keys of a text's pictures and of its fitted size, written into buffers
    // kept from frame to frame, so a text already made costs no allocation
    // to find again (`zhuyin`: drawn with its readings).
    void StyleKey(std::string& out, const char* kind, const TextStyle& style, const std::string& words,
                  bool zhuyin) const;
    void FitKey(std::string& out, const TextStyle& style, const std::string& words, bool zhuyin, float width,
                float height) const;
    // A text's style at `px` output pixels a unit in `rect`, before any fitting.
    static TextStyle StyleAt(const TextLook& text, Vec2 px, const Rect& rect);
    bool MakeText(const TextLook& text, Vec2 px, const Rect& rect, SDL_Color tint, MadeText& made);
    // A clock's time, a count or a score (digits and a few marks, one line)
    // is drawn from a picture of each character, kept by character and
    // size: a new time is a few quads of pictures already made, not a new
    // picture of the whole. False when it does not apply (it broke across
    // lines) or a picture could not be made; then the text is drawn whole.
    static bool IsNumerals(const std::string& text);
    bool numeralsWhole = false;  // every text drawn as one picture (what the pieces are checked against)
    // `linger`: its characters' pictures stay a while unshown (not for a
    // number whose colour changes, which would leave a copy of each colour).
    bool DrawNumerals(const TextLook& text, const Affine2& toScreen, Color color, SDL_Color tint,
                      const Rect& rect, bool linger, std::size_t& uses);
    struct NumeralPiece {
        MadeText made;
        int x = 0;  // its picture's left edge in the whole text's glyphs, in pixels
    };
    std::vector<NumeralPiece> numeralPieces;
    std::vector<int> numeralLefts;
    int FittedTextSize(const std::string& key, const std::string& text, const TextStyle& style, float width,
                       float height, const ZhuyinRow* zhuyin);
    // The 注音 of a text from the engine's readings; null when none of it has a reading.
    const ZhuyinRow* ZhuyinFor(const std::string& text);
    void RecordZhuyin(const Text& text, const Affine2& toScreen, const Rect& rect, const Rect& fillRect,
                      const TextStyle& style, const ZhuyinRow* zhuyin);

    long serial = 0;  // which renderer wrote a component's memo, never reused
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;
    std::string assetFolder;
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<SdlPictureSource> pictures;
    std::unique_ptr<FontLibrary> fonts;
    struct FitEntry {
        int size;
        double lastUsed;
    };
    std::unordered_map<std::string, FitEntry> fittedSizes;
    struct ZhuyinEntry {
        ZhuyinRow row;
        double lastUsed;
    };
    std::unordered_map<std::string, ZhuyinEntry> zhuyinRows;  // by text
    struct StretchKey {
        long serial;
        int x, y, w, h, width, height;
        bool operator==(const StretchKey&) const = default;
    };
    struct StretchHash {
        size_t operator()(const StretchKey& k) const {
            size_t h = std::hash<long>()(k.serial);
            for (int v : {k.x, k.y, k.w, k.h, k.width, k.height}) h = h * 1000003u ^ std::hash<int>()(v);
            return h;
        }
    };
    std::unordered_map<StretchKey, TextureCache::Ticket, StretchHash> stretches;
    std::vector<TextureCache::Ticket> releases;  // copies no longer drawn, let go after the frame
    ImageMemo* stretchMemo = nullptr;  // the image being planned, which keeps count of its stretched copies
    // What is being drawn is another size than last frame: its stretches
    // are drawn as they are, not made into copies.
    bool resizing = false;
    bool turning = false;  // the image being planned turns frame by frame
    long plans = 0;
    const IReadings* readings = nullptr;
    bool zhuyinShown = false;
    int readingsGeneration = 0;
    bool recordZhuyin = false;
    std::vector<ZhuyinBoxes> recordedZhuyin;
    Letterbox box;
    SDL_Rect sceneRect{}, drawnScene{};
    // This frame's draw calls and the last drawn frame's, which the kept
    // picture shows.
    DrawList plan, drawn;
    // The images of this frame's walk in the order it met them, where their
    // commands lie in the whole list (before the hidden ones are dropped)
    // and the textures they drew; and the same of the frame before. An
    // image that is the one met at the same place last frame, with the same
    // inputs, while no texture has been let go of since, takes its commands
    // from there without a look at its memo or the texture cache.
    std::vector<PlannedImage> planned, lastPlanned;
    std::vector<PlannedText> plannedTexts, lastPlannedTexts;
    std::size_t textsPlanned = 0, lastTextsPlanned = 0;  // the slots of those in use
    std::unique_ptr<PlannedText> layerTextSlot;          // what a text in a layer writes instead
    std::vector<TextureCache::Ticket> plannedUses, lastPlannedUses;
    DrawList raw, lastRaw;
    std::vector<const void*> walked;  // the nodes, component lists and components the last walk read
    // Marks the textures the last frame's images drew as used at `at`:
    // the images taken from the frame before did not say so as they went.
    void NoteShown(double at);
    // A part drawn as last frame drew it: its commands and tickets copied
    // from there. And the range of a part drawn anew since `from` (its
    // tickets are added after it).
    PlannedRange TakeLastFrames(const PlannedRange& was);
    PlannedRange Planned(const DrawList::Mark& from, long losses) const;
    double lastShownNote = -1e300;
    std::vector<SDL_Rect> damage;
    std::vector<SDL_Rect> presented;
    struct Visit {
        Node* node = nullptr;
        Affine2 toScreen;
        float alpha;
        Rect rect;  // the node's LocalRect, handed down to its children
        // The node's record last frame (-1: none); with no node, the walk
        // has left the subtree whose record this is.
        std::int32_t last = -1;
    };
    // What one node's subtree was in a frame's plan: what it was handed from
    // above, and where its commands, texture tickets and the records below
    // it lie. A subtree in which nothing has changed since (by its
    // stamp, Node::ChangedAt), handed the same, takes all of it from last
    // frame's at once, without a look at any node in it.
    struct NodeRecord {
        const Node* node = nullptr;
        Affine2 toScreen;
        float alpha = 0;
        Rect rect;
        DrawList::Mark from, to;
        std::size_t usesFrom = 0, usesTo = 0;
        std::int32_t count = 1;    // records in the subtree, its own first
        std::int32_t parent = -1;  // the record of the node above
        long losses = -1;          // as PlannedRange::losses
        // Everything in it was planned for good: no stand-in, no picture
        // still to be made at its size, no particles, nothing missing.
        bool final = true;
    };
    std::vector<NodeRecord> records, lastRecords;
    std::int32_t openRecord = -1;  // the record of the node whose components are being drawn
    std::uint64_t planStamp = 0, lastPlanStamp = 0;
    bool takeSubtrees = false;  // this frame's plan may take subtrees from the last
    long subtreesTaken = 0, nodesWalked = 0;
    std::vector<std::pair<const Node*, std::int32_t>> lastChildren;
    // The last frame's records of the children of the node whose record last frame was `last`.
    void FindLastChildren(std::int32_t last);
    std::int32_t LastRecordOf(const Node* child, std::ptrdiff_t& cursor) const;  // -1: none
    bool AsLastPlanned(const Visit& v) const;  // its record last frame may be taken as it stands
    bool TakeSubtree(const Visit& v);
    void Provisional() {
        if (openRecord >= 0) records[std::size_t(openRecord)].final = false;
    }
    struct PlanState {
        int sceneX = 0, sceneY = 0, sceneW = 0, sceneH = 0;
        float scale = 0, offsetX = 0, offsetY = 0;
        bool zhuyinShown = false;
        int readingsGeneration = 0;
        bool operator==(const PlanState&) const = default;
    } lastPlanState;
    Rect nodeRect;  // the LocalRect of the node whose components are being drawn
    std::vector<Visit> visits, layerVisits;
    int layerDepth = 0;  // inside the walk of a node drawn as one picture
    long layersMade = 0;
    DrawList layerList;
    std::vector<SDL_Vertex> fanVertices;
    std::vector<Vec2> fanPoints;
    std::vector<SlicePiece> slices;
    std::string fitKey, textKey, tintKey, ringKey, inkKey;
    std::vector<int> fanIndices;
    SDL_Texture* canvas = nullptr;
    bool canvasFailed = false;
    bool software = false;  // SDL's software renderer (a window without a graphics device, or off screen)
    bool inPlace = false;   // a software renderer on the window's own surface
    bool needFull = true;
    bool reshow = false;  // the whole kept picture goes to the window at the next present
    int outputWidth = 0, outputHeight = 0;
    long framesDrawn = 0, framesSkipped = 0;
    bool lastFrameDrawn = false;
    int lastDrawCalls = 0;
    FrameTimes times;
    double now = 0;
    double clockOffset = 0;  // keeps `now` moving forward when a new engine brings a new clock
    double lastEviction = 0;
    Engine* lastEngine = nullptr;
    bool rendered = false;
    bool ownsTtf = false;
    bool ownsVideo = false;
};

}  // namespace nadi
