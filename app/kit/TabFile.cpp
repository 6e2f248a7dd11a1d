/*
 * Cuts a text into lines and passes each entry to a callback as it goes, without copying the text:
 * the views it hands out point into the caller's text and must not outlive it.
 */
#include "app/kit/TabFile.h"

namespace nadi {

std::string_view TrimBlanks(std::string_view s) {
    const char* space = " \t\r\n";
    const size_t begin = s.find_first_not_of(space);
    // Nothing but blanks: substr with npos as its start would throw.
    if (begin == s.npos) return {};
    const size_t end = s.find_last_not_of(space);
    return s.substr(begin, end - begin + 1);
}

void ForEachTabLine(std::string_view text, std::string_view source, const std::function<void(const TabLine&)>& entry) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a byte-order mark is not part of the first word
    int lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == text.npos ? std::string_view{} : text.substr(end + 1);
        // Counted before any line is skipped, so the number matches the line an editor shows.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (TrimBlanks(line).empty() || TrimBlanks(line).front() == '#') continue;
        const size_t tab = line.find('\t');
        entry({TrimBlanks(line.substr(0, tab)), tab == line.npos ? std::string_view{} : line.substr(tab + 1),
               std::string(source) + " line " + std::to_string(lineNumber)});
    }
}

}  // namespace nadi
