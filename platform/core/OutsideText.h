#pragma once
// Text that comes from outside the game (a downloaded document, a file a
// parent edited by hand) is cut where it is read, before anything lays it
// out: no screen shows more than a few lines, and a text of megabytes would
// only cost time and memory in every frame that draws it.
#include <cstddef>
#include <string>

namespace nadi {

class OutsideText {
public:
    // A question, an answer or a follow-up: a few lines on a card.
    static constexpr std::size_t kMaxTextCharacters = 300;
    // A name on a button or a slice: a child's, a category's.
    static constexpr std::size_t kMaxNameCharacters = 40;

    // The first `maxCharacters` characters of UTF-8 text, never cutting one
    // in two; true when something was cut.
    static bool Cut(std::string& text, std::size_t maxCharacters);
};

}  // namespace nadi
