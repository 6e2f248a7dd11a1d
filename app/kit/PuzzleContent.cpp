/*
 * Turns the puzzle's tab-separated tables into lists of modes, difficulties and categories, and
 * loads the icon and word file of each category. Read fetches each file as text and hands it to
 * the matching parser. The parsers share one shape: split the text into rows, check the fields,
 * then either append an entry or report the line through Skip and go on. They load nothing
 * themselves, and source serves just to name the file in warnings. A file that cannot be read is
 * logged as an error and treated as empty text.
 */
#include "app/kit/PuzzleContent.h"

#include <charconv>

#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/core/TextTable.h"
#include "platform/services/IResources.h"
#include "tarvo/TextCodec.h"

namespace nadi {

namespace {

// The entries of a TAB table, each split into its trimmed fields, with their line numbers.
struct Row {
    int line;
    // Views into the text given to Rows, not copies, so that text must outlive the rows. In Read
    // the temporary text lasts until the parser has returned, and the parsers copy the names they
    // keep.
    std::vector<std::string_view> fields;
};

std::vector<Row> Rows(std::string_view text) {
    std::vector<Row> rows;
    tsv::ForEachRow(text, [&](int number, std::string_view line) {
        rows.push_back({number, tsv::SplitTabs(line)});
    });
    return rows;
}

// True when the whole field is one number: reading must succeed and stop exactly at the field's
// end, so 12x is refused although it starts with digits.
template <class T>
bool Number(std::string_view s, T& out) {
    const auto [end, ec] = ReadNumber(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

// Accepts yes, 1, no and 0 exactly as written; other text, Yes included, returns false and leaves
// out as it was.
bool Flag(std::string_view s, bool& out) {
    if (s == "yes" || s == "1") return out = true, true;
    if (s == "no" || s == "0") return out = false, true;
    return false;
}

void Skip(std::string_view source, int line, std::string_view expected) {
    Log::Warning(std::string(source) + " line " + std::to_string(line) + ": expected " +
                 std::string(expected) + "; the line is skipped.");
}

}  // namespace

std::vector<ModeInfo> PuzzleContent::ParseModes(std::string_view text, std::string_view source) {
    std::vector<ModeInfo> modes;
    for (const Row& row : Rows(text)) {
        ModeInfo mode;
        const auto& f = row.fields;
        int sort = 0;
        // The field count is tested first because the indexes after it rely on it: a row of three
        // fields stops here before f[3] is read. The order must be 0 to 2 before it is cast to
        // SortType below.
        if (f.size() != 4 || f[0].empty() || !Number(f[1], sort) || sort < 0 || sort > 2 ||
            !Flag(f[2], mode.isTimed) || !Flag(f[3], mode.isSequential)) {
            Skip(source, row.line,
                 "name, order (0 random, 1 alphabetical, 2 length), timed and one-at-a-time (yes/no)");
            continue;
        }
        mode.modeName = std::string(f[0]);
        mode.sortType = SortType(sort);
        modes.push_back(std::move(mode));
    }
    return modes;
}

std::vector<DifficultyInfo> PuzzleContent::ParseDifficulties(std::string_view text, std::string_view source) {
    std::vector<DifficultyInfo> difficulties;
    for (const Row& row : Rows(text)) {
        DifficultyInfo d;
        const auto& f = row.fields;
        const bool ok = f.size() == 7 && !f[0].empty() && Number(f[1], d.boardRowSize) &&
                        Number(f[2], d.boardColumnSize) && Number(f[3], d.maxWords) &&
                        Number(f[4], d.maxWordLength) && Number(f[5], d.timedModeStartTime) &&
                        Number(f[6], d.timedModeFoundBouns);
        // A board this large would take too long to build and be unreadable on a phone.
        const auto fits = [](int n) { return n >= 1 && n <= 20; };
        // With !ok first, the ranges are tested after all six numbers have been read. A side of 20
        // passes; 0 or 21 drops the row.
        if (!ok || !fits(d.boardRowSize) || !fits(d.boardColumnSize) || d.maxWords < 1 ||
            d.maxWordLength < 1) {
            Skip(source, row.line,
                 "name, rows and columns (1 to 20), most words, longest word, start time and bonus seconds");
            continue;
        }
        d.difficultyName = std::string(f[0]);
        difficulties.push_back(std::move(d));
    }
    return difficulties;
}

std::vector<std::pair<std::string, std::string>> PuzzleContent::ParseCategories(std::string_view text,
                                                                                std::string_view source) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const Row& row : Rows(text)) {
        const auto& f = row.fields;
        // Both names become parts of resource paths in Read, so an empty name or one that holds a
        // path is refused here.
        const auto plainName = [](std::string_view s) { return !s.empty() && !tsv::HoldsPath(s); };
        if (f.size() != 2 || !plainName(f[0]) || !plainName(f[1])) {
            Skip(source, row.line, "a category name and the name of its icon picture");
            continue;
        }
        out.emplace_back(std::string(f[0]), std::string(f[1]));
    }
    return out;
}

PuzzleContent PuzzleContent::Read(IResources& resources) {
    PuzzleContent content;
    const auto read = [&](const char* path) {
        auto text = resources.ReadText(path);
        if (!text) Log::Error(std::string("[Puzzle] ") + path + " is missing.");
        return text.value_or(std::string());
    };
    content.modes = ParseModes(read("tarvo/modes.tsv"), "tarvo/modes.tsv");
    content.difficulties = ParseDifficulties(read("tarvo/difficulties.tsv"), "tarvo/difficulties.tsv");
    // Trimmed so that a line break ending the file does not become a fill character.
    content.randomCharacters = ToUtf16(tsv::Trim(read("tarvo/randomCharacters.txt")));
    for (auto& [name, icon] : ParseCategories(read("tarvo/categories.tsv"), "tarvo/categories.tsv")) {
        CategoryInfo category;
        category.categoryName = name;
        category.categoryIcon = resources.LoadPicture("Images/" + icon);
        // A missing icon costs a warning and the category stays, with a null picture; missing
        // words, below, drop it, since there would be nothing to hide.
        if (!category.categoryIcon)
            Log::Warning("[Puzzle] The icon Images/" + icon + " of " + name + " is missing.");
        const std::string wordsPath = "tarvo/" + name + ".txt";
        auto words = resources.ReadText(wordsPath);
        if (!words) {
            Log::Warning("[Puzzle] " + wordsPath + " is missing; the category is left out.");
            continue;
        }
        category.wordsFile = std::move(*words);
        content.categories.push_back(std::move(category));
    }
    return content;
}

}  // namespace nadi
