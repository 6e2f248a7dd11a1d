#include "app/kit/PairFile.h"

#include <set>
#include <string>

#include "app/kit/TabFile.h"
#include "platform/core/Log.h"
#include "platform/services/IResources.h"

namespace nadi {

std::vector<PairTextText> PairFile::Parse(std::string_view text, std::string_view source) {
    std::vector<PairTextText> pairs;
    std::set<std::string, std::less<>> firsts;
    ForEachTabLine(text, source, [&](const TabLine& line) {
        const std::string_view first = line.first;
        const std::string_view second = TrimBlanks(line.rest);
        if (first.empty() || second.empty() || line.rest.find('\t') != line.rest.npos) {
            Log::Warning(line.where + ": expected a word, a TAB and the word it goes with; the line is skipped.");
            return;
        }
        // The left word names its button; twice would put two equal buttons on a board.
        if (!firsts.emplace(first).second) {
            Log::Warning(line.where + ": " + std::string(first) + " is listed twice; the second line is skipped.");
            return;
        }
        pairs.push_back({std::string(first), std::string(second)});
    });
    return pairs;
}

namespace {

bool PlainName(std::string_view set) {
    return !set.empty() && set.find('/') == set.npos && set.find('\\') == set.npos && set != "." && set != "..";
}

std::string PathOf(std::string_view set) { return "dov/" + std::string(set) + ".tsv"; }

}  // namespace

bool PairFile::Exists(IResources& resources, std::string_view set) {
    return PlainName(set) && resources.ReadText(PathOf(set)).has_value();
}

std::vector<PairTextText> PairFile::Read(IResources& resources, std::string_view set) {
    if (!PlainName(set)) {
        Log::Error("The word-pair set name \"" + std::string(set) + "\" is not a file name; the game has no pairs.");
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
