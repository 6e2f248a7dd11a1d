/*
 * Turns a picture asset into a cached texture by one of three routes: no file path means pixels
 * from memory, an .svg ending means rasterising at a chosen size, and other files are decoded at
 * their own size. Each route builds a prefixed key, asks the cache, and does the costly work just
 * on a miss. The key and path buffers are shared members, so a reference into one holds only until
 * it is next rewritten.
 */
#include "platform/sdl/SdlPictureSource.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/core/Log.h"
#include "platform/sdl/DrawGeometry.h"

namespace nadi {

SdlPictureSource::SdlPictureSource(TextureCache& c, std::string folder) : cache(c), assetFolder(std::move(folder)) {}

bool SdlPictureSource::IsSvg(const std::string& file) {
    // Keeps size() - 4 below from wrapping round on short names. Case is ignored, so "A.SVG"
    // counts too.
    if (file.size() < 4) return false;
    static constexpr char kSvg[] = ".svg";
    for (size_t i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(file[file.size() - 4 + i])) != kSvg[i]) return false;
    return true;
}

// Paths and keys are written into buffers kept between frames: finding a
// picture that is already made allocates nothing.
const std::string& SdlPictureSource::FileOf(const PictureAsset& picture) {
    const std::string& f = picture.filePath;
    // An empty path is passed on as it is, because callers read it as "pixels in memory". A
    // relative one such as "a.png" under folder "art" becomes "art/a.png" in fileBuffer, which the
    // next such call overwrites.
    if (f.empty() || f.front() == '/' || assetFolder.empty()) return f;
    fileBuffer.assign(assetFolder);
    fileBuffer += '/';
    fileBuffer += f;
    return fileBuffer;
}

void SdlPictureSource::Failed(const std::string& what, const std::string& why) {
    // insert reports true only for a name not yet in the set, which limits the warning to one. The
    // file loaders also read this set to skip further attempts.
    if (failed.insert(what).second) Log::Warning("Picture " + what + " cannot be drawn: " + why);
}

Vec2 SdlPictureSource::SvgNaturalSize(const std::string& file) {
    if (auto it = svgSizes.find(file); it != svgSizes.end()) return it->second;
    Vec2 size{0, 0};
    if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
        // Width and height 0 ask SDL_image for the drawing's own size. It leaves the stream open,
        // hence the close below.
        if (SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, 0, 0)) {
            size = {float(s->w), float(s->h)};
            SDL_FreeSurface(s);
        }
        SDL_RWclose(rw);
    }
    // A zero size is stored as well, so a broken file is not parsed again.
    svgSizes[file] = size;
    return size;
}

Vec2 SdlPictureSource::NaturalSize(const Picture& picture, double now) {
    if (!picture) return {0, 0};
    // A size declared on the asset wins, and the file is not opened.
    if (picture->width > 0 && picture->height > 0) return {float(picture->width), float(picture->height)};
    const std::string& file = FileOf(*picture);
    if (file.empty()) {
        const CachedTexture t = LoadPixels(picture, now);
        return {float(t.width), float(t.height)};
    }
    if (IsSvg(file)) return SvgNaturalSize(file);
    const CachedTexture t = LoadPng(file, now);
    return {float(t.width), float(t.height)};
}

CachedTexture SdlPictureSource::Get(const Picture& picture, Vec2 shownPixels, double now) {
    if (!picture) return {};
    const std::string& file = FileOf(*picture);
    if (file.empty()) return LoadPixels(picture, now);
    if (!IsSvg(file)) return LoadPng(file, now);
    // This runs FileOf again and rewrites fileBuffer, but with the same path, so `file` still
    // reads correctly afterwards.
    const Vec2 natural = NaturalSize(picture, now);
    if (natural.x <= 0 || natural.y <= 0) {
        Failed(file, "the SVG has no size or does not parse");
        return {};
    }
    int w = 0, h = 0;
    DrawGeometry::RasterSize(natural, shownPixels, w, h);
    return LoadSvg(file, w, h, now);
}

CachedTexture SdlPictureSource::LoadPixels(const Picture& picture, double now) {
    char name[64];
    std::snprintf(name, sizeof name, "mem:%p", static_cast<const void*>(picture.get()));
    keyBuffer.assign(name);
    const std::string& key = keyBuffer;
    if (CachedTexture t = cache.Find(key, now); t.texture) return t;
    const int w = picture->width, h = picture->height;
    // Four bytes per pixel: 2x3 needs at least 24. Widening to size_t first avoids int overflow.
    // The failed set is not consulted here, so pixels filled in later are picked up.
    if (w <= 0 || h <= 0 || picture->rgba.size() < size_t(w) * size_t(h) * 4) {
        Failed(picture->name.empty() ? picture->path : picture->name,
               picture->rgba.empty() ? "it has neither a file nor pixels" : "its pixels do not match its size");
        return {};
    }
    // The surface borrows the asset's pixels without copying, and freeing it leaves them alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture->rgba.data()), w, h, 32,
                                                        w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Failed(picture->name, SDL_GetError());
        return {};
    }
    const CachedTexture t = cache.Insert(key, s, now, picture);
    SDL_FreeSurface(s);
    return t;
}

CachedTexture SdlPictureSource::LoadPng(const std::string& file, double now) {
    keyBuffer.assign("file:");
    keyBuffer += file;
    const std::string& key = keyBuffer;
    if (CachedTexture t = cache.Find(key, now); t.texture) return t;
    // Checked after the cache, so a texture already made is still served, while a failed file is
    // not read from disk again.
    if (failed.count(file)) return {};
    SDL_Surface* s = IMG_Load(file.c_str());
    if (!s) {
        Failed(file, IMG_GetError());
        return {};
    }
    const CachedTexture t = cache.Insert(key, s, now);
    SDL_FreeSurface(s);
    return t;
}

CachedTexture SdlPictureSource::LoadSvg(const std::string& file, int width, int height, double now) {
    keyBuffer.assign("svg:");
    keyBuffer += file;
    keyBuffer += '@';
    // The size is part of the key, as in "svg:a.svg@64x32", so each raster size has its own entry.
    // Failure is recorded by file alone and stops new rasters at every size.
    keyBuffer += std::to_string(width);  // short enough to need no allocation of its own
    keyBuffer += 'x';
    keyBuffer += std::to_string(height);
    const std::string& key = keyBuffer;
    if (CachedTexture t = cache.Find(key, now); t.texture) return t;
    if (failed.count(file)) return {};
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) {
        Failed(file, SDL_GetError());
        return {};
    }
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);
    SDL_RWclose(rw);
    if (!s) {
        Failed(file, IMG_GetError());
        return {};
    }
    const CachedTexture t = cache.Insert(key, s, now);
    SDL_FreeSurface(s);
    return t;
}

}  // namespace nadi
