/*
 * Turns a category's text file into entries, and the entries into loaded pictures. LoadPictures
 * calls Read, which fetches the text and hands it to Parse. Each step logs what it cannot use and
 * goes on, so the caller gets a shorter or empty list.
 */
#include "app/kit/CategoryFile.h"

#include <set>

#include "platform/core/Log.h"
#include "platform/core/TextTable.h"
#include "platform/services/IResources.h"

namespace nadi {

std::vector<CategoryEntry> CategoryFile::Parse(std::string_view text, std::string_view source) {
    std::vector<CategoryEntry> entries;
    std::set<std::string, std::less<>> seen;
    tsv::ForEachRow(text, [&](int lineNumber, std::string_view line) {
        const std::string where = std::string(source) + " line " + std::to_string(lineNumber);
        const size_t tab = line.find('\t');
        const std::string_view name = tsv::Trim(line.substr(0, tab));
        // Without a TAB, `tab` is npos and the name takes the whole line. The pinyin needs its own
        // test, since npos + 1 wraps to 0 and would read the name again as the pinyin.
        const std::string_view pinyin = tab == line.npos ? std::string_view{} : tsv::Trim(line.substr(tab + 1));
        if (name.empty() || pinyin.empty()) {
            Log::Warning(where + ": expected a name, a TAB and its pinyin; the line is skipped.");
            return;
        }
        if (tsv::HoldsPath(name)) {
            Log::Warning(where + ": a picture name cannot hold a path; the line is skipped.");
            return;
        }
        // The first line with a name wins. Only lines that passed both checks above are
        // remembered, so a broken line does not block a later good one of the same name.
        if (!seen.emplace(name).second) {
            Log::Warning(where + ": " + std::string(name) + " is listed twice; the second line is skipped.");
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
