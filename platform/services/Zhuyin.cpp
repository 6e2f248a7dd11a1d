/*
 * Converts numbered pinyin into a column of zhuyin symbols with a tone, and text between UTF-8 and
 * code points. FromPinyin first normalizes the spelling to lower-case letters with v for ü and
 * takes off the tone digit. Column then looks the rest up, whole or split into initial and final,
 * and a syllable it does not know gets a second try as erhua. The tables are constant, so calls
 * share no changing state.
 */
#include "platform/services/Zhuyin.h"

#include <algorithm>
#include <array>
#include <utility>

namespace nadi {

namespace {

// Both views point at string literals, so a table entry owns nothing and stays valid for the whole
// run.
struct Spelling {
    std::string_view pinyin;
    std::u32string_view zhuyin;
};

// Longest first, so "zh" is taken before "z".
constexpr std::array<Spelling, 21> kInitials{{
    {"zh", U"ㄓ"}, {"ch", U"ㄔ"}, {"sh", U"ㄕ"}, {"b", U"ㄅ"}, {"p", U"ㄆ"}, {"m", U"ㄇ"}, {"f", U"ㄈ"},
    {"d", U"ㄉ"},  {"t", U"ㄊ"},  {"n", U"ㄋ"},  {"l", U"ㄌ"}, {"g", U"ㄍ"}, {"k", U"ㄎ"}, {"h", U"ㄏ"},
    {"j", U"ㄐ"},  {"q", U"ㄑ"},  {"x", U"ㄒ"},  {"r", U"ㄖ"}, {"z", U"ㄗ"}, {"c", U"ㄘ"}, {"s", U"ㄙ"},
}};

// Finals as written after an initial (ü as v).
constexpr std::array<Spelling, 38> kFinals{{
    {"a", U"ㄚ"},     {"o", U"ㄛ"},     {"e", U"ㄜ"},     {"eh", U"ㄝ"},    {"ai", U"ㄞ"},    {"ei", U"ㄟ"},
    {"ao", U"ㄠ"},    {"ou", U"ㄡ"},    {"an", U"ㄢ"},    {"en", U"ㄣ"},    {"ang", U"ㄤ"},   {"eng", U"ㄥ"},
    {"ong", U"ㄨㄥ"}, {"er", U"ㄦ"},    {"i", U"ㄧ"},     {"ia", U"ㄧㄚ"},  {"io", U"ㄧㄛ"},  {"ie", U"ㄧㄝ"},
    {"iao", U"ㄧㄠ"}, {"iu", U"ㄧㄡ"},  {"ian", U"ㄧㄢ"}, {"in", U"ㄧㄣ"},  {"iang", U"ㄧㄤ"}, {"ing", U"ㄧㄥ"},
    {"iong", U"ㄩㄥ"}, {"u", U"ㄨ"},    {"ua", U"ㄨㄚ"},  {"uo", U"ㄨㄛ"},  {"uai", U"ㄨㄞ"}, {"ui", U"ㄨㄟ"},
    {"uan", U"ㄨㄢ"}, {"un", U"ㄨㄣ"},  {"uang", U"ㄨㄤ"}, {"v", U"ㄩ"},    {"ve", U"ㄩㄝ"},  {"van", U"ㄩㄢ"},
    {"vn", U"ㄩㄣ"},  {"ue", U"ㄩㄝ"},  // lue, nue: üe written without its dots
}};

// Syllables without an initial, spelt with y and w or standing alone.
constexpr std::array<Spelling, 42> kStandalone{{
    {"yi", U"ㄧ"},    {"ya", U"ㄧㄚ"},   {"yo", U"ㄧㄛ"},  {"ye", U"ㄧㄝ"},  {"yai", U"ㄧㄞ"},  {"yao", U"ㄧㄠ"},
    {"you", U"ㄧㄡ"}, {"yan", U"ㄧㄢ"},  {"yin", U"ㄧㄣ"}, {"yang", U"ㄧㄤ"}, {"ying", U"ㄧㄥ"}, {"yong", U"ㄩㄥ"},
    {"yu", U"ㄩ"},    {"yue", U"ㄩㄝ"},  {"yuan", U"ㄩㄢ"}, {"yun", U"ㄩㄣ"}, {"wu", U"ㄨ"},     {"wa", U"ㄨㄚ"},
    {"wo", U"ㄨㄛ"},  {"wai", U"ㄨㄞ"},  {"wei", U"ㄨㄟ"}, {"wan", U"ㄨㄢ"}, {"wen", U"ㄨㄣ"},  {"wang", U"ㄨㄤ"},
    {"weng", U"ㄨㄥ"}, {"a", U"ㄚ"},     {"o", U"ㄛ"},     {"e", U"ㄜ"},     {"eh", U"ㄝ"},     {"ai", U"ㄞ"},
    {"ei", U"ㄟ"},    {"ao", U"ㄠ"},     {"ou", U"ㄡ"},    {"an", U"ㄢ"},    {"en", U"ㄣ"},     {"ang", U"ㄤ"},
    {"eng", U"ㄥ"},   {"er", U"ㄦ"},     {"m", U"ㄇ"},     {"n", U"ㄣ"},     {"ng", U"ㄫ"},     {"hm", U"ㄏㄇ"},
}};

// Matches the whole spelling, never a prefix, so the order of a table searched here does not
// matter. The result points into the table, or is null.
template <size_t N>
const Spelling* Find(const std::array<Spelling, N>& table, std::string_view pinyin) {
    for (const Spelling& s : table)
        if (s.pinyin == pinyin) return &s;
    return nullptr;
}

bool IsSibilant(std::string_view initial) {
    return initial == "zh" || initial == "ch" || initial == "sh" || initial == "r" || initial == "z" ||
           initial == "c" || initial == "s";
}

// The column of a toneless syllable, or nothing.
std::optional<std::u32string> Column(std::string_view s) {
    // Whole syllables go first: "n" and "m" would otherwise be taken as initials with an empty
    // final and be refused.
    if (const Spelling* alone = Find(kStandalone, s)) return std::u32string(alone->zhuyin);
    if (s == "hng") return std::u32string(U"ㄏㄫ");
    // The first initial that matches decides, with no second attempt at a shorter one. "zhuang"
    // splits into "zh" and "uang" and gives ㄓㄨㄤ.
    for (const Spelling& initial : kInitials) {
        if (s.substr(0, initial.pinyin.size()) != initial.pinyin) continue;
        std::string final(s.substr(initial.pinyin.size()));
        if (final.empty()) return std::nullopt;
        std::u32string column(initial.zhuyin);
        // zhi chi shi ri zi ci si: the vowel is not written.
        if (final == "i" && IsSibilant(initial.pinyin)) return column;
        // After j q x the u is ü (ju, que, xuan, jun).
        const bool palatal = initial.pinyin == "j" || initial.pinyin == "q" || initial.pinyin == "x";
        // "juan" leaves the final "uan", which becomes "van" and gives ㄐㄩㄢ. This must come before
        // the "ue" test below, or "jue" and "xue" would be refused there.
        if (palatal && final[0] == 'u') final[0] = 'v';
        if (palatal && final[0] != 'i' && final[0] != 'v') return std::nullopt;  // no "ja", "qo"
        // What still reads "ue" here did not follow j, q or x, so just "lue" and "nue" may pass;
        // "gue" is refused although the table has the final.
        if (final == "ue" && initial.pinyin != "l" && initial.pinyin != "n") return std::nullopt;
        const Spelling* f = Find(kFinals, final);
        if (!f) return std::nullopt;
        return column + std::u32string(f->zhuyin);
    }
    return std::nullopt;
}

}  // namespace

char32_t Zhuyin::ToneMark() const {
    switch (tone) {
        case 2: return U'ˊ';
        case 3: return U'ˇ';
        case 4: return U'ˋ';
        case 5: return U'˙';
        default: return 0;
    }
}

std::string Zhuyin::Text() const {
    std::string out;
    if (tone == 5) AppendUtf8(out, ToneMark());
    for (char32_t c : symbols) AppendUtf8(out, c);
    // The first tone must stay out: its mark is 0, which AppendUtf8 would write as a NUL byte.
    if (tone >= 2 && tone <= 4) AppendUtf8(out, ToneMark());
    return out;
}

std::optional<Zhuyin> Zhuyin::FromPinyin(std::string_view syllable) {
    std::string s;
    for (size_t i = 0; i < syllable.size(); ++i) {
        char c = syllable[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
        // "lu:4" becomes "lv4". A colon anywhere else is copied and then fails the letter check
        // below.
        if (c == ':' && !s.empty() && s.back() == 'u') {
            s.back() = 'v';
            continue;
        }
        // ü takes two bytes in UTF-8, so the extra step skips the second one.
        if (syllable.substr(i, 2) == "\xC3\xBC") {  // ü
            s += 'v';
            ++i;
            continue;
        }
        s += c;
    }
    Zhuyin z;
    z.tone = 5;
    // One digit at most is taken off: "ma3" has tone 3 and "ma" keeps 5, while "ma33" leaves a
    // digit behind and is refused below.
    if (!s.empty() && s.back() >= '0' && s.back() <= '9') {
        z.tone = s.back() - '0';
        s.pop_back();
        if (z.tone < 1 || z.tone > 5) return std::nullopt;
    }
    if (s.empty() || !std::all_of(s.begin(), s.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
        return std::nullopt;
    // The plain reading is tried before erhua, so "er" stays ㄦ. "huar" fails here, then "hua" is
    // found and the result is ㄏㄨㄚㄦ.
    std::optional<std::u32string> column = Column(s);
    // Erhua: 花兒 read as one syllable, "huar", takes ㄦ after its column.
    if (!column && s.size() > 1 && s.back() == 'r') {
        column = Column(std::string_view(s).substr(0, s.size() - 1));
        if (column) *column += U'ㄦ';
    }
    // A lone "r" is an initial without a final, so Column refuses it, and it is too short for the
    // branch above; it stands for the suffix ㄦ written separately.
    if (!column && s == "r") column = std::u32string(U"ㄦ");
    if (!column) return std::nullopt;
    z.symbols.assign(column->begin(), column->end());
    return z;
}

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    // A code point uses up at least one byte, so the byte count is an upper bound and the string
    // need not grow.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes follow; -1 marks a stray continuation byte or one
        // that cannot start a sequence.
        int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
        char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
        // Checked before the loop reads ahead, so a sequence broken off at the end of the text is
        // not read past it.
        bool ok = extra >= 0 && i + size_t(extra) + 1 <= text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + size_t(k)]);
            if ((c & 0xC0) != 0x80) ok = false;
            else cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok || cp > 0x10FFFF) {
            out.push_back(0xFFFD);
            // Only the bad lead byte is skipped, so decoding picks up again at the next one: E8 41
            // gives U+FFFD and then "A".
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
    return out;
}

// The value picks a length of one to four bytes, with the high bits first: ㄌ, U+310C, becomes E3
// 84 8C. The code point is not range-checked here.
void AppendUtf8(std::string& s, char32_t cp) {
    if (cp < 0x80) {
        s += char(cp);
    } else if (cp < 0x800) {
        s += char(0xC0 | (cp >> 6));
        s += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += char(0xE0 | (cp >> 12));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    } else {
        s += char(0xF0 | (cp >> 18));
        s += char(0x80 | ((cp >> 12) & 0x3F));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    }
}

}  // namespace nadi
