#include "app/kit/CategoryFile.h"

#include <set>

#include "app/kit/TabFile.h"
#include "platform/core/Log.h"
#include "platform/services/IResources.h"

namespace nadi {

std::vector<CategoryEntry> CategoryFile::Parse(std::string_view text, std::string_view source) {
    std::vector<CategoryEntry> entries;
    std::set<std::string, std::less<>> seen;
    ForEachTabLine(text, source, [&](const TabLine& line) {
        const std::string_view name = line.first;
        const std::string_view pinyin = TrimBlanks(line.rest);
        if (name.empty() || pinyin.empty()) {
            Log::Warning(line.where + ": expected a name, a TAB and its pinyin; the line is skipped.");
            return;
        }
        if (name.find('/') != name.npos || name.find('\\') != name.npos || name == "." || name == "..") {
            Log::Warning(line.where + ": a picture name cannot hold a path; the line is skipped.");
            return;
        }
        if (!seen.emplace(name).second) {
            Log::Warning(line.where + ": " + std::string(name) + " is listed twice; the second line is skipped.");
            return;
        }
        entries.push_back({std::string(name), std::string(pinyin)});
    });
    return entries;
}

std::vector<CategoryEntry> CategoryFile::Read(IResources& resources, std::string_view category) {
    const std::string path = "categories/" + std::string(category) + ".tsv";
    const auto text = resources.ReadText(path);
    if (!text) {
        Log::Error("The category file " + path + " could not be read; the level has no pictures.");
        return {};
    }
    return Parse(*text, path);
}

std::vector<Picture> CategoryFile::LoadPictures(IResources& resources, std::string_view category) {
    std::vector<Picture> pictures;
    for (const CategoryEntry& entry : Read(resources, category)) {
        if (Picture picture = resources.LoadPicture("Images/" + entry.name)) pictures.push_back(std::move(picture));
        else Log::Warning("The picture Images/" + entry.name + " of " + std::string(category) + " is missing; it is left out.");
    }
    return pictures;
}

}  // namespace nadi
