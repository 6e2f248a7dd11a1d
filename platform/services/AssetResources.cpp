/*
 * Turns resource paths into pictures, sound clips and text read from disk, looking in the overlay
 * folder before the shipped one. Pictures and clips go through a search that can add an extension,
 * and the result is kept under the path as it was asked for, a miss included. Text is found by its
 * exact file name and read afresh on every call. A picture gets its names, its file and, for an
 * SVG, a size, while a clip is decoded in full.
 */
#include "platform/services/AssetResources.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/services/DiskStorage.h"
#include "platform/services/WavFile.h"

namespace nadi {

namespace fs = std::filesystem;

AssetResources::AssetResources(std::string assetFolder, std::string overlayFolder)
    : folder(std::move(assetFolder)), overlay(std::move(overlayFolder)) {}

std::string AssetResources::Resolve(std::string_view path, std::initializer_list<const char*> extensions) const {
    if (!IsSafePath(path)) return {};
    std::error_code ec;
    // The overlay is tried with every extension before the shipped folder is looked at, so an
    // overlay a.svg wins over a shipped a.png.
    for (const std::string* root : {&overlay, &folder}) {
        if (root->empty()) continue;
        const std::string base = *root + "/" + std::string(path);
        // A name with a dot is first taken as it stands. If no such file exists the extensions are
        // still added, so "a.b" can find a.b.png.
        if (fs::path(base).has_extension() && fs::is_regular_file(base, ec)) return base;
        for (const char* ext : extensions) {
            const std::string candidate = base + ext;
            if (fs::is_regular_file(candidate, ec)) return candidate;
        }
    }
    return {};
}

std::string AssetResources::FileOf(std::string_view path) const {
    if (!IsSafePath(path)) return {};
    std::error_code ec;
    for (const std::string* root : {&overlay, &folder}) {
        if (root->empty()) continue;
        const std::string file = *root + "/" + std::string(path);
        if (fs::is_regular_file(file, ec)) return file;
    }
    return {};
}

bool SvgNaturalSize(std::string_view svg, int& width, int& height) {
    const size_t open = svg.find("<svg");
    if (open == svg.npos) return false;
    const size_t close = svg.find('>', open);
    const std::string_view tag = svg.substr(open, close == svg.npos ? svg.npos : close - open);
    auto attr = [&](std::string_view name) -> std::string {
        size_t p = 0;
        while ((p = tag.find(name, p)) != tag.npos) {
            // White space must stand before the name, or "width" would match inside
            // "stroke-width".
            const bool boundary = p > 0 && (tag[p - 1] == ' ' || tag[p - 1] == '\n' || tag[p - 1] == '\t');
            const size_t eq = p + name.size();
            if (boundary && eq + 1 < tag.size() && tag[eq] == '=' && (tag[eq + 1] == '"' || tag[eq + 1] == '\'')) {
                const char q = tag[eq + 1];
                const size_t end = tag.find(q, eq + 2);
                if (end != tag.npos) return std::string(tag.substr(eq + 2, end - eq - 2));
            }
            p = eq;
        }
        return {};
    };
    const std::string w = attr("width"), h = attr("height");
    // A width in percent says nothing about pixels, so the viewBox decides then. atoi stops at a
    // unit: "120px" gives 120.
    if (!w.empty() && !h.empty() && w.find('%') == w.npos) {
        width = std::atoi(w.c_str());
        height = std::atoi(h.c_str());
        if (width > 0 && height > 0) return true;
    }
    const std::string vb = attr("viewBox");
    if (!vb.empty()) {
        float x, y, vw, vh;
        // The skipped separators do not count towards the 4. Sizes round to the nearest pixel: "0
        // 0 99.5 50.2" gives 100 by 50.
        if (std::sscanf(vb.c_str(), "%f%*[ ,]%f%*[ ,]%f%*[ ,]%f", &x, &y, &vw, &vh) == 4 && vw > 0 && vh > 0) {
            width = int(vw + 0.5f);
            height = int(vh + 0.5f);
            return true;
        }
    }
    return false;
}

Picture AssetResources::LoadPicture(std::string_view path) {
    // A kept null is returned as well, so a file added after a miss is not noticed by this object.
    if (auto it = pictures.find(path); it != pictures.end()) return it->second;
    const std::string file = Resolve(path, {".png", ".svg"});
    Picture result;
    if (!file.empty()) {
        auto asset = std::make_shared<PictureAsset>();
        asset->path = std::string(path);
        asset->name = fs::path(std::string(path)).stem().string();
        asset->filePath = file;
        if (fs::path(file).extension() == ".svg") {
            if (auto text = DiskStorage::ReadFile(file)) SvgNaturalSize(*text, asset->width, asset->height);
        }
        result = asset;
    }
    pictures.emplace(std::string(path), result);
    return result;
}

ClipRef AssetResources::LoadClip(std::string_view path) {
    if (auto it = clips.find(path); it != clips.end()) return it->second;
    const std::string file = Resolve(path, {".wav"});
    ClipRef result;
    if (!file.empty()) {
        if (auto bytes = DiskStorage::ReadFile(file)) {
            // A clip that cannot be decoded stays null and is kept so, which means the warning
            // comes once for each path.
            if (auto clip = DecodeWav(*bytes, fs::path(file).stem().string()))
                result = std::make_shared<AudioClip>(std::move(*clip));
            else
                Log::Warning("The sound " + std::string(path) + " is not a WAV file the game can read.");
        }
    }
    clips.emplace(std::string(path), result);
    return result;
}

std::optional<std::string> AssetResources::ReadText(std::string_view path) {
    const std::string file = FileOf(path);
    if (file.empty()) return std::nullopt;
    return DiskStorage::ReadFile(file);
}

}  // namespace nadi
