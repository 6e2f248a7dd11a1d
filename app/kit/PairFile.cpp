#include "app/kit/PairFile.h"

#include <set>
#include <string>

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

std::vector<PairTextText> PairFile::Parse(std::string_view text, std::string_view source) {
    std::vector<PairTextText> pairs;
    std::set<std::string, std::less<>> firsts;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark is no word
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
        const std::string_view first = Trim(line.substr(0, tab));
        const std::string_view rest = tab == line.npos ? std::string_view{} : line.substr(tab + 1);
        const std::string_view second = Trim(rest);
        if (first.empty() || second.empty() || rest.find('\t') != rest.npos) {
            Log::Warning(where + ": expected a word, a TAB and the word it goes with; the line is skipped.");
            continue;
        }
        // The left word names its button; twice would put two equal buttons on a board.
        if (!firsts.emplace(first).second) {
            Log::Warning(where + ": " + std::string(first) + " is listed twice; the second line is skipped.");
            continue;
        }
        pairs.push_back({std::string(first), std::string(second)});
    }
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
