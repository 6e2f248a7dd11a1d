/*
 * Converts text between UTF-8 and UTF-16 in a single forward pass each way, holding no state
 * between calls. The two loops do all the validation and swap in the replacement character, so the
 * append helpers encode whatever they are given without checking it.
 */
#include "tarvo/TextCodec.h"

#include <cstdint>

namespace nadi {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// Expects at most U+10FFFF. A larger plane needs a pair: U+1F600 less 0x10000 is 0xF600, whose
// upper bits 0x3D give 0xD83D and lower ten bits 0x200 give 0xDE00.
void AppendUtf16(std::u16string& out, char32_t code) {
    if (code < 0x10000) {
        out.push_back(char16_t(code));
    } else {
        code -= 0x10000;
        out.push_back(char16_t(0xD800 + (code >> 10)));
        out.push_back(char16_t(0xDC00 + (code & 0x3FF)));
    }
}

// A surrogate passed in would be written as three ill-formed bytes, so callers must replace it
// first.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(char(code));
    } else if (code < 0x800) {
        out.push_back(char(0xC0 | (code >> 6)));
        out.push_back(char(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(char(0xE0 | (code >> 12)));
        out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(char(0x80 | (code & 0x3F)));
    } else {
        out.push_back(char(0xF0 | (code >> 18)));
        out.push_back(char(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(char(0x80 | (code & 0x3F)));
    }
}

}  // namespace

std::u16string ToUtf16(std::string_view utf8) {
    std::u16string out;
    // Enough for any input: no sequence yields more UTF-16 units than it has bytes.
    out.reserve(utf8.size());
    const std::size_t size = utf8.size();
    std::size_t i = 0;
    while (i < size) {
        const std::uint8_t lead = std::uint8_t(utf8[i]);
        if (lead < 0x80) {
            out.push_back(char16_t(lead));
            ++i;
            continue;
        }
        // Length and the allowed range of the second byte, which is where
        // overlongs, surrogates and values past U+10FFFF are refused.
        int length = 0;
        std::uint8_t low = 0x80, high = 0xBF;
        char32_t code = 0;
        // 0xC0 and 0xC1 could only start overlong forms, so they fall through to the replacement
        // branch with stray continuation bytes.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0F;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;
        } else {
            out.push_back(char16_t(Replacement));
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        bool complete = true;
        for (int k = 1; k < length; ++k, ++j) {
            const std::uint8_t next = j < size ? std::uint8_t(utf8[j]) : 0;
            const std::uint8_t lo = k == 1 ? low : 0x80;
            const std::uint8_t hi = k == 1 ? high : 0xBF;
            if (j >= size || next < lo || next > hi) {
                complete = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        AppendUtf16(out, complete ? code : Replacement);
        // After a failure j stands on the byte that did not fit, which is then read afresh as a
        // lead: E2 82 41 gives U+FFFD and then "A", so the letter is not swallowed.
        i = j;
    }
    return out;
}

std::string ToUtf8(std::u16string_view utf16) {
    std::string out;
    // One unit takes at most three bytes; a pair takes four for its two units.
    out.reserve(utf16.size() * 3);
    const std::size_t size = utf16.size();
    for (std::size_t i = 0; i < size; ++i) {
        const char16_t unit = utf16[i];
        // A high surrogate without a low one after it drops to the next branch, and the following
        // unit is still read on its own.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < size && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(utf16[i + 1]) - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(out, Replacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace nadi
