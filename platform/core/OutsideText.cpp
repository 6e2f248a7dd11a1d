/*
 * Counts only bytes that start a character, and trims the string in place.
 */
#include "platform/core/OutsideText.h"

namespace nadi {

bool OutsideText::Cut(std::string& text, std::size_t maxCharacters) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;  // inside a character
        // With a limit of 2, "aéb" is cut at index 3.
        if (characters++ == maxCharacters) {
            text.resize(i);
            return true;
        }
    }
    return false;
}

}  // namespace nadi
