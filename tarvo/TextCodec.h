#pragma once
// Word files and the fill characters come in as UTF-8; the board works on
// 16-bit code units. Broken input never stops the game: every ill-formed
// piece becomes U+FFFD.
#include <string>
#include <string_view>

namespace nadi {

// UTF-8 to UTF-16. Each maximal ill-formed subsequence (stray continuation
// byte, truncated or overlong sequence, encoded surrogate, value above
// U+10FFFF) turns into one U+FFFD.
std::u16string ToUtf16(std::string_view utf8);

// UTF-16 to UTF-8. A lone surrogate turns into U+FFFD.
std::string ToUtf8(std::u16string_view utf16);

}  // namespace nadi
