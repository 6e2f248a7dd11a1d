#pragma once
// Pictures as textures: PNG files at their own size, SVG files rasterised at
// the size they are shown (in 16-pixel steps), pixels made in code as they
// are. Everything goes through the texture cache; a picture that cannot be
// loaded is reported once and then left alone.
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/Math.h"
#include "platform/services/Assets.h"
#include "platform/sdl/TextureCache.h"

namespace nadi {

class SdlPictureSource {
public:
    SdlPictureSource(TextureCache& cache, std::string assetFolder);

    // The picture's own size in pixels (an SVG's view box); zero when it cannot be loaded.
    Vec2 NaturalSize(const Picture& picture, double now);
    // A texture for `picture` shown about `shownPixels` large; null texture on failure.
    CachedTexture Get(const Picture& picture, Vec2 shownPixels, double now);

    static bool IsSvg(const std::string& file);
    // Whether Get makes the picture anew for another shown size (an SVG file).
    bool RastersBySize(const Picture& picture) { return picture && IsSvg(FileOf(*picture)); }

private:
    const std::string& FileOf(const PictureAsset& picture);
    CachedTexture LoadPixels(const Picture& picture, double now);
    CachedTexture LoadPng(const std::string& file, double now);
    CachedTexture LoadSvg(const std::string& file, int width, int height, double now);
    Vec2 SvgNaturalSize(const std::string& file);
    void Failed(const std::string& what, const std::string& why);

    TextureCache& cache;
    std::string assetFolder;
    std::unordered_map<std::string, Vec2> svgSizes;
    std::unordered_set<std::string> failed;
    std::string fileBuffer, keyBuffer;
};

}  // namespace nadi
