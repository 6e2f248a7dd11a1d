#pragma once
// Draws the engine's scene with SDL2: into a window (resizable, high-DPI,
// fullscreen on request) or into a software surface for screenshots, which
// needs no display. The scene is scaled uniformly from its reference size and
// letterboxed; pictures, texts and particles are drawn from cached textures.
#include <SDL.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/core/Math.h"
#include "platform/services/IRenderer.h"
#include "platform/sdl/DrawGeometry.h"
#include "platform/sdl/FontFinder.h"

namespace nadi {

class Engine;
class Node;
class Image;
class Text;
class ParticleEffect;
class FontLibrary;
class SdlPictureSource;
class TextureCache;
struct CachedTexture;
struct TextStyle;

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
    // Off-screen software surface of the given pixel size; needs no display.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height, const std::string& assetFolder);
    // The same with the font lookup given (tests use it to stand for a system without fonts).
    static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height, const std::string& assetFolder,
                                                        const FontFinder& fonts);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Draws the scene tree (scene root, then the kept nodes on top) and presents.
    void Render(Engine& engine) override;
    // The last rendered frame as a PNG; false + Log::Warning on failure.
    bool SavePng(const std::string& path);
    // Letterbox-aware mapping of window coordinates (SDL's, y down) to scene space (y up).
    Vec2 WindowToScene(Vec2 windowPixels) const;
    void SetFullscreen(bool on);
    SDL_Window* Window() const { return window; }

    // The off-screen surface (null for a window), what the last frame was
    // fitted into, and cache counts: for screenshots and tests.
    SDL_Surface* Surface() const { return surface; }
    const Letterbox& CurrentLetterbox() const { return box; }
    long TexturesCreated() const;
    size_t TexturesKept() const;
    // Empty when words can be drawn; otherwise why not (naming the package to install).
    std::string FontError() const;

    // Seconds a texture may go undrawn before it is let go.
    static constexpr double kIdleSeconds = 5.0;

private:
    SdlRenderer();
    bool Setup(SDL_Renderer* renderer, const std::string& assetFolder, const FontFinder& fonts);
    Letterbox FitOutput(Vec2 reference) const;
    void DrawFrame(Engine& engine);

    void DrawTree(Node& node, float alpha);
    void DrawImage(const Image& image, const Affine2& toScreen, float alpha);
    void DrawText(const Text& text, const Affine2& toScreen, float alpha);
    void DrawParticles(const ParticleEffect& effect, const Affine2& toScreen, float alpha);
    void DrawQuad(const Affine2& toScreen, const Rect& local, const CachedTexture* texture, const SourceRect& source,
                  const Color& color);
    void DrawFan(const Affine2& toScreen, const Rect& local, const CachedTexture* texture, const SourceRect& source,
                 const std::vector<Vec2>& fan, const Color& color);
    int FittedTextSize(const std::string& key, const std::string& text, const TextStyle& style, float width,
                       float height);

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
    Letterbox box;
    double now = 0;
    double clockOffset = 0;  // keeps `now` moving forward when a new engine brings a new clock
    double lastEviction = 0;
    Engine* lastEngine = nullptr;
    bool rendered = false;
    bool ownsTtf = false;
    bool ownsVideo = false;
};

}  // namespace nadi
