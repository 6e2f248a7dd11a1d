#pragma once
// Reading the plain TAB-separated tables of the content: a byte-order mark
// from a Windows editor and Windows line endings are dropped, and blank lines
// and '#' comments are passed over.
#include <string_view>
#include <vector>

namespace nadi::tsv {

inline std::string_view Trim(std::string_view s) {
    constexpr std::string_view space = " \t\r\n";
    const size_t begin = s.find_first_not_of(space);
    if (begin == s.npos) return {};
    return s.substr(begin, s.find_last_not_of(space) - begin + 1);
}

// Calls `row(lineNumber, line)` for every line that holds an entry; lines
// count from 1.
template <class F>
void ForEachRow(std::string_view text, F&& row) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == text.npos ? std::string_view{} : text.substr(end + 1);
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string_view content = Trim(line);
        if (content.empty() || content.front() == '#') continue;
        row(lineNumber, line);
    }
}

// The line's fields between TABs, each trimmed.
inline std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    while (true) {
        const size_t tab = line.find('\t');
        fields.push_back(Trim(line.substr(0, tab)));
        if (tab == line.npos) return fields;
        line.remove_prefix(tab + 1);
    }
}

// A name that would reach another folder when used as a file name.
inline bool HoldsPath(std::string_view name) {
    return name.find('/') != name.npos || name.find('\\') != name.npos || name == "." || name == "..";
}

}  // namespace nadi::tsv
