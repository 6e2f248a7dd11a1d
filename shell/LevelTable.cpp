#include "shell/LevelTable.h"

#include <algorithm>
#include <charconv>

#include "platform/core/Log.h"
#include "platform/services/IResources.h"

namespace nadi {

namespace {

std::string_view Trim(std::string_view s) {
    const char* space = " \t\r\n";
    const size_t begin = s.find_first_not_of(space);
    if (begin == s.npos) return {};
    return s.substr(begin, s.find_last_not_of(space) - begin + 1);
}

std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    while (true) {
        const size_t tab = line.find('\t');
        fields.push_back(Trim(line.substr(0, tab)));
        if (tab == line.npos) return fields;
        line.remove_prefix(tab + 1);
    }
}

std::optional<int> Number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

bool HoldsPath(std::string_view name) {
    return name.find('/') != name.npos || name.find('\\') != name.npos || name == "." || name == "..";
}

}  // namespace

std::vector<LevelEntry> LevelTable::Parse(std::string_view text, std::string_view source) {
    std::vector<LevelEntry> levels;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == text.npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (Trim(line).empty() || Trim(line).front() == '#') continue;

        const std::string where = std::string(source) + " line " + std::to_string(lineNumber) + ": ";
        const auto fields = Fields(line);
        if (fields.size() < 4 || fields[1].empty() || fields[2].empty() || fields[3].empty()) {
            Log::Warning(where + "expected a level number, a scene, a category and a game, separated by TABs; the line is skipped.");
            continue;
        }
        const auto number = Number(fields[0]);
        if (!number) {
            Log::Warning(where + "'" + std::string(fields[0]) + "' is not a level number; the line is skipped.");
            continue;
        }
        if (HoldsPath(fields[2])) {
            Log::Warning(where + "a category cannot hold a path; the line is skipped.");
            continue;
        }
        const bool taken = std::any_of(levels.begin(), levels.end(), [&](const LevelEntry& l) {
            return l.number == *number || l.scene == fields[1];
        });
        if (taken) {
            Log::Warning(where + "level " + std::to_string(*number) + " or scene " + std::string(fields[1]) +
                         " is listed twice; the second line is skipped.");
            continue;
        }
        levels.push_back({*number, std::string(fields[1]), std::string(fields[2]), std::string(fields[3])});
    }
    std::stable_sort(levels.begin(), levels.end(), [](const LevelEntry& a, const LevelEntry& b) { return a.number < b.number; });
    return levels;
}

std::vector<LevelEntry> LevelTable::Read(IResources& resources) {
    const auto text = resources.ReadText(kPath);
    if (!text) {
        Log::Error(std::string("The level table ") + kPath + " could not be read; the menu has no levels.");
        return {};
    }
    return Parse(*text, kPath);
}

std::optional<LevelEntry> LevelTable::Find(const std::vector<LevelEntry>& levels, int number) {
    for (const LevelEntry& level : levels)
        if (level.number == number) return level;
    return std::nullopt;
}

}  // namespace nadi
