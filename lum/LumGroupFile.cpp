/*
 * Turns a group file into picture groups in two passes. Parse splits the text into lines and names
 * without touching any picture, and Load reads the file, runs Parse and fetches each picture. Both
 * drop groups that fall below two entries, as an intruder needs a second picture to differ from.
 */
#include "lum/LumGroupFile.h"

#include "platform/core/Log.h"
#include "platform/services/IResources.h"

namespace nadi {

namespace {

constexpr std::string_view kSpace = " \t\r";

// Refusing separators and dot names keeps "Images/" + name directly inside that folder.
bool IsPictureName(std::string_view name) {
    return name.find('/') == name.npos && name.find('\\') == name.npos && name != "." && name != "..";
}

// The words are views into the line, so its text must outlive them. The carriage return counts as
// space, so Windows line ends do not stick to the last name.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t at = line.find_first_not_of(kSpace);
    while (at != line.npos) {
        const size_t end = line.find_first_of(kSpace, at);
        words.push_back(line.substr(at, end == line.npos ? line.npos : end - at));
        at = end == line.npos ? end : line.find_first_not_of(kSpace, end);
    }
    return words;
}

}  // namespace

std::vector<LumGroupFile::Names> LumGroupFile::Parse(std::string_view text, std::string_view source) {
    std::vector<Names> groups;
    // A byte-order mark from a Windows editor is not part of the first name.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line without a newline is taken whole, and the emptied text ends the loop.
        text = end == text.npos ? std::string_view{} : text.substr(end + 1);
        // Counted before comments and blank lines are skipped, so warnings give the number an
        // editor shows.
        ++lineNumber;
        const auto words = Words(line);
        // Only a '#' that begins the first word makes a comment; later in the line it is part of a
        // name.
        if (words.empty() || words.front().front() == '#') continue;

        const std::string where = std::string(source) + " line " + std::to_string(lineNumber);
        Names group;
        for (std::string_view word : words) {
            if (!IsPictureName(word)) {
                Log::Warning(where + ": a picture name cannot hold a path; " + std::string(word) + " is skipped.");
                continue;
            }
            group.emplace_back(word);
        }
        // Tested after bad names are dropped: "a b/c" keeps one name and is skipped.
        if (group.size() < 2) {
            Log::Warning(where + ": a group needs at least two pictures; the line is skipped.");
            continue;
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

std::vector<LumImageGroup::ImageGroup> LumGroupFile::Load(IResources& resources, std::string_view set) {
    const std::string path = PathOf(set);
    const auto text = resources.ReadText(path);
    if (!text) {
        Log::Error("The intruder groups " + path + " could not be read; the game has no levels.");
        return {};
    }
    std::vector<LumImageGroup::ImageGroup> groups;
    for (const Names& names : Parse(*text, path)) {
        LumImageGroup::ImageGroup group;
        for (const std::string& name : names) {
            if (Picture picture = resources.LoadPicture("Images/" + name)) group.images.push_back(std::move(picture));
            else Log::Warning("The picture Images/" + name + " of " + path + " is missing; it is left out.");
        }
        // Parse counted names, not pictures: three names with two pictures missing leave one.
        if (group.images.size() < 2) {
            Log::Warning("A group of " + path + " keeps fewer than two pictures; it is left out.");
            continue;
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

}  // namespace nadi
