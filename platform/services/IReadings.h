#pragma once
// How each character of a text is read: the same readings the voice speaks
// (the content's word table first, then the character table), which the
// renderer writes beside the words being taught as 注音.
#include <string>
#include <string_view>
#include <vector>

namespace nadi {

class IReadings {
public:
    virtual ~IReadings() = default;
    // One tone-numbered pinyin syllable per code point of `text` ("le4"),
    // empty where there is none (punctuation, letters, digits, spaces).
    virtual std::vector<std::string> CharacterReadings(std::string_view text) const = 0;
    // Whether 注音 is shown at all (the player's setting).
    virtual bool Shown() const { return true; }
    // Moves on when the readings may have changed (a table finished loading),
    // so whatever was laid out with the old ones is laid out again.
    virtual int Generation() const { return 0; }
};

}  // namespace nadi
