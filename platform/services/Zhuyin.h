#pragma once
// 注音符號 for a tone-numbered pinyin syllable ("le4" -> ㄌㄜ with the fourth
// tone), as Taiwanese primers print them beside each character. One table of
// initials and one of finals, with the spelling rules of pinyin (y/w for a
// syllable without an initial, ü written u after j q x and y, -i after zh ch
// sh r z c s, erhua), cover every Mandarin syllable.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nadi {

struct Zhuyin {
    std::vector<char32_t> symbols;  // the column, top to bottom (ㄌ ㄜ)
    int tone = 1;                   // 1-4, 5 the neutral tone

    bool Empty() const { return symbols.empty(); }
    // The mark drawn with the column: ˊ ˇ ˋ to its right, ˙ above it; 0 for the first tone.
    char32_t ToneMark() const;
    // The syllable written out: "ㄌㄜˋ", the neutral tone first ("˙ㄉㄜ").
    std::string Text() const;
    bool operator==(const Zhuyin&) const = default;

    // Null for anything that is not a pinyin syllable with a tone number
    // (1-5; a syllable without one is taken as the neutral tone). "v" and
    // "u:" stand for ü.
    static std::optional<Zhuyin> FromPinyin(std::string_view numberedSyllable);
};

// 注音 for each code point of a text; an empty entry (or a short row) writes none.
using ZhuyinRow = std::vector<Zhuyin>;

// UTF-8 to code points; a broken byte becomes U+FFFD, so one bad byte costs one character.
std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t c);

}  // namespace nadi
