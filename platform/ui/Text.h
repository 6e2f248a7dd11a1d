#pragma once
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"

namespace nadi {

class Text : public Graphic {
    NADI_COMPONENT(Text)
public:
    DrawRole DeclaredRole() const override { return DrawRole::Text; }
    Text() { raycastTarget = false; }  // labels let taps through to the button they sit on
    std::string text;                  // UTF-8
    float fontSize = 32;
    Alignment alignment = Alignment::MiddleCenter;
    bool bold = false;
    bool wrap = true;
    bool shrinkToFit = true;  // a text that would not fit gets smaller instead of spilling
    bool outline = false;
    // A word being taught: 注音 beside each character (unless the player has
    // turned it off), in the teaching face.
    bool zhuyin = false;
    bool teaching = false;   // the teaching (Kai) face without 注音 (the puzzle's letter grid)
    bool keepWhole = false;  // a word label: it shrinks rather than breaks across lines
};

}  // namespace nadi
