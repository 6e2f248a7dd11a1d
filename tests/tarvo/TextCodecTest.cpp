// Word files are UTF-8 and the board works on 16-bit units; broken bytes must
// become U+FFFD and never take a word apart around them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tarvo/TextCodec.h"

namespace nadi {
namespace {

struct DecodeCase {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

TEST(TextCodec, DecodesUtf8AndReplacesEachBrokenPieceOnce) {
    const std::vector<DecodeCase> cases = {
        {"ascii", "cat", u"cat"},
        {"Chinese", "\xE5\x8B\x95\xE7\x89\xA9", u"動物"},
        {"outside the basic plane", "\xF0\x9F\x90\xAF!", u"\xD83D\xDC2F!"},
        {"stray continuation byte", "a\x80z", u"a\xFFFDz"},
        {"byte that never starts a character", "\xFF\xFEok", u"\xFFFD\xFFFDok"},
        {"truncated in the middle",
         "\xE5\x8B"
         "a",
         u"\xFFFD"
         "a"},
        {"truncated at the end", "ok\xF0\x9F\x90", u"ok\xFFFD"},
        {"overlong", "\xC0\xAF\xE0\x80\xAF", u"\xFFFD\xFFFD\xFFFD\xFFFD\xFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\xFFFD\xFFFD\xFFFD\xFFFD"},
        {"largest code point", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
        {"empty", "", u""},
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(ToUtf16(c.utf8), c.utf16) << c.name;
    }
}

TEST(TextCodec, EncodesUtf16AndRoundTripsValidText) {
    for (const std::string text :
         {"tiger", "\xE9\x95\xB7\xE9\xA0\xB8\xE9\xB9\xBF", "\xF0\x9F\x90\xAF\x7F\xC2\x80"})
        EXPECT_EQ(ToUtf8(ToUtf16(text)), text);
    EXPECT_EQ(ToUtf8(u"\xD800x"), "\xEF\xBF\xBDx");                  // lone high surrogate
    EXPECT_EQ(ToUtf8(u"\xDC00\xD800"), "\xEF\xBF\xBD\xEF\xBF\xBD");  // pair in the wrong order
    EXPECT_EQ(ToUtf8(u"a\xD83D"), "a\xEF\xBF\xBD");                  // cut off at the end
}

}  // namespace
}  // namespace nadi
