#include "app/kit/CategoryFile.h"

#include <set>

#include "platform/core/Log.h"
#include "platform/services/IResources.h"

namespace nadi {

namespace {

std::string_view Trim(std::string_view s) {
    const char* space = " \t\r\n";
    const size_t begin = s.find_first_not_of(space);
    if (begin == s.npos) return {};
    const size_t end = s.find_last_not_of(space);
    return s.substr(begin, end - begin + 1);
}

}  // namespace

std::vector<CategoryEntry> CategoryFile::Parse(std::string_view text, std::string_view source) {
    std::vector<CategoryEntry> entries;
    std::set<std::string, std::less<>> seen;
    // A byte-order mark from a Windows editor is not part of the first name.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == text.npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (Trim(line).empty() || Trim(line).front() == '#') continue;

        const std::string where = std::string(source) + " line " + std::to_string(lineNumber);
        const size_t tab = line.find('\t');
        const std::string_view name = Trim(line.substr(0, tab));
        const std::string_view pinyin = tab == line.npos ? std::string_view{} : Trim(line.substr(tab + 1));
        if (name.empty() || pinyin.empty()) {
            Log::Warning(where + ": expected a name, a TAB and its pinyin; the line is skipped.");
            continue;
        }
        if (name.find('/') != name.npos || name.find('\\') != name.npos || name == "." || name == "..") {
            Log::Warning(where + ": a picture name cannot hold a path; the line is skipped.");
            continue;
        }
        if (!seen.emplace(name).second) {
            Log::Warning(where + ": " + std::string(name) + " is listed twice; the second line is skipped.");
            continue;
        }
        entries.push_back({std::string(name), std::string(pinyin)});
    }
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
