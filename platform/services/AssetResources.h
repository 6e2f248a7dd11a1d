#pragma once
#include <map>
#include <mutex>
#include <string>

#include "platform/services/IResources.h"

namespace nadi {

// Resources from the asset folder on disk. "Images/蘋果" finds Images/蘋果.png
// or Images/蘋果.svg; "Sounds/correct" finds Sounds/correct.wav. Loaded
// pictures and clips are kept, so asking again costs nothing.
// A family's own folder may lie over the shipped one: a file there (a word
// list changed, a picture added) is taken instead of the shipped file of the
// same path, and an upgrade, which replaces the shipped folder, leaves it be.
class AssetResources final : public IResources {
public:
    explicit AssetResources(std::string assetFolder, std::string overlayFolder = {});
    Picture LoadPicture(std::string_view path) override;
    ClipRef LoadClip(std::string_view path) override;
    std::optional<std::string> ReadText(std::string_view path) override;
    const std::string& Folder() const { return folder; }
    const std::string& OverlayFolder() const { return overlay; }
    // The file a path names: the overlay's if it has one, else the shipped
    // folder's; empty when neither has it or the path is not a safe one.
    std::string FileOf(std::string_view path) const;

private:
    std::string Resolve(std::string_view path, std::initializer_list<const char*> extensions) const;
    std::string folder;
    std::string overlay;
    std::map<std::string, Picture, std::less<>> pictures;
    std::map<std::string, ClipRef, std::less<>> clips;
};

// Reads an SVG's natural size from its width/height or viewBox.
bool SvgNaturalSize(std::string_view svg, int& width, int& height);

}  // namespace nadi
