/*
 * Turns a named word-pair set into the list of pairs a board is made of. Reading checks the name,
 * builds the path, loads the text and hands it to the parser, which also works alone on any text.
 * Nothing is thrown for bad input here: a broken line costs only that line, and an unusable name
 * or file gives an empty list.
 */
#include "app/kit/PairFile.h"

#include <set>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/OutsideText.h"
#include "platform/core/TextTable.h"
#include "platform/services/IResources.h"

namespace nadi {

namespace {

// Does not check the name, so callers ask PlainName first.
std::string PathOf(std::string_view set) {
    return "dov/" + std::string(set) + ".tsv";
}

bool PlainName(std::string_view set) {
    return !set.empty() && !tsv::HoldsPath(set);
}

}  // namespace

// The pairs keep the order of the file and own their strings, so they may outlive `text`. The
// result can be empty even when the file was read.
std::vector<PairTextText> PairFile::Parse(std::string_view text, std::string_view source) {
    std::vector<PairTextText> pairs;
    std::set<std::string, std::less<>> firsts;
    tsv::ForEachRow(text, [&](int lineNumber, std::string_view line) {
        const std::string where = std::string(source) + " line " + std::to_string(lineNumber);
        const auto fields = tsv::SplitTabs(line);
        if (fields.size() != 2 || fields[0].empty() || fields[1].empty()) {
            Log::Warning(where + ": expected a word, a TAB and the word it goes with; the line is skipped.");
            return;
        }
        PairTextText pair{std::string(fields[0]), std::string(fields[1])};
        // Each word is shown on a button: cut like any text from outside.
        const bool cut = OutsideText::Cut(pair.firstText, OutsideText::kMaxNameCharacters);
        // The first word was cut on its own line and the second is cut on the left of the ||, so
        // both are always cut. With `cut` on the left, a long first word would leave the second
        // uncut.
        if (OutsideText::Cut(pair.secondText, OutsideText::kMaxNameCharacters) || cut)
            Log::Warning(where + ": a word is longer than " +
                         std::to_string(OutsideText::kMaxNameCharacters) + " characters; only the first " +
                         std::to_string(OutsideText::kMaxNameCharacters) + " are shown.");
        // The left word names its button; twice would put two equal buttons on a board.
        if (!firsts.emplace(pair.firstText).second) {
            // Words are compared after cutting, so two long words that begin alike count as the
            // same. The first line wins. Only the left word has to be unique; a right word may
            // come back in several pairs.
            Log::Warning(where + ": " + pair.firstText + " is listed twice; the second line is skipped.");
            return;
        }
        pairs.push_back(std::move(pair));
    });
    return pairs;
}

// True also for a file without one usable pair, since the text is not parsed.
bool PairFile::Exists(IResources& resources, std::string_view set) {
    return PlainName(set) && resources.ReadText(PathOf(set)).has_value();
}

std::vector<PairTextText> PairFile::Read(IResources& resources, std::string_view set) {
    if (!PlainName(set)) {
        Log::Error("The word-pair set name \"" + std::string(set) +
                   "\" is not a file name; the game has no pairs.");
        return {};
    }
    const std::string path = PathOf(set);
    const auto text = resources.ReadText(path);
    if (!text) {
        Log::Error("The word-pair file " + path + " could not be read; the game has no pairs.");
        return {};
    }
    return Parse(*text, path);
}

}  // namespace nadi
