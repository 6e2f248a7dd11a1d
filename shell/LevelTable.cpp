/*
 * Turns the TAB-separated level text into a list sorted by number. Read fetches the text and hands
 * it to Parse, which tests one row at a time: field count, number, category, then duplicates. A
 * row that fails is logged with its source and line number and skipped, and the walk goes on to
 * the next.
 */
#include "shell/LevelTable.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "platform/core/Log.h"
#include "platform/core/TextTable.h"
#include "platform/services/IResources.h"

namespace nadi {

namespace {

// The whole field must be a number of 1 or more. "12" gives 12; "12a", an empty field, "0" and a
// value too large for int give nothing.
std::optional<int> Number(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

}  // namespace

std::vector<LevelEntry> LevelTable::Parse(std::string_view text, std::string_view source) {
    std::vector<LevelEntry> levels;
    tsv::ForEachRow(text, [&](int lineNumber, std::string_view line) {
        const std::string where = std::string(source) + " line " + std::to_string(lineNumber) + ": ";
        const auto fields = tsv::SplitTabs(line);
        // The size is tested first, so the indexes below exist. Fields after the fourth are
        // ignored.
        if (fields.size() < 4 || fields[1].empty() || fields[2].empty() || fields[3].empty()) {
            Log::Warning(where + "expected a level number, a scene, a category and a game, separated by TABs; the line is skipped.");
            return;
        }
        const auto number = Number(fields[0]);
        if (!number) {
            Log::Warning(where + "'" + std::string(fields[0]) + "' is not a level number; the line is skipped.");
            return;
        }
        if (tsv::HoldsPath(fields[2])) {
            Log::Warning(where + "a category cannot hold a path; the line is skipped.");
            return;
        }
        // Compares with accepted rows only: a row skipped earlier does not reserve its number or
        // scene.
        const bool taken = std::any_of(levels.begin(), levels.end(), [&](const LevelEntry& l) {
            return l.number == *number || l.scene == fields[1];
        });
        if (taken) {
            Log::Warning(where + "level " + std::to_string(*number) + " or scene " + std::string(fields[1]) +
                         " is listed twice; the second line is skipped.");
            return;
        }
        // The entry owns copies of its strings, so the list can outlive the text.
        levels.push_back({*number, std::string(fields[1]), std::string(fields[2]), std::string(fields[3])});
    });
    // Row positions follow the numbers, not the file: 7, 1, 3 become rows 1, 3, 7, and gaps stay.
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

}  // namespace nadi
