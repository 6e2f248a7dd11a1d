#pragma once
// The line reader of the plain content files a parent edits: one entry a
// line, a TAB between its fields, '#' at the start of a comment, blank lines
// ignored, and a byte-order mark or Windows line ends from an editor taken
// in their stride.
#include <functional>
#include <string>
#include <string_view>

namespace nadi {

struct TabLine {
    std::string_view first;  // before the first TAB, without blanks around it
    std::string_view rest;   // everything after that TAB, as it stands; empty without one
    std::string where;       // "<source> line <n>", for the messages about it
};

std::string_view TrimBlanks(std::string_view s);
// Calls `entry` for every line that is neither blank nor a comment.
void ForEachTabLine(std::string_view text, std::string_view source, const std::function<void(const TabLine&)>& entry);

}  // namespace nadi
