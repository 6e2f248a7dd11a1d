#pragma once
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"

namespace nadi {

struct TextLook : GraphicLook {
    std::string text;  // UTF-8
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

class Text : public Graphic {
    NADI_COMPONENT(Text)
public:
    DrawRole DeclaredRole() const override { return DrawRole::Text; }
    Text() : Graphic(own) { raycastTarget = false; }  // labels let taps through to the button they sit on
    Text(const Text& other) : Graphic(other, own), own(other.own) {}

    const std::string& text{own.text};
    const float& fontSize{own.fontSize};
    const Alignment& alignment{own.alignment};
    const bool& bold{own.bold};
    const bool& wrap{own.wrap};
    const bool& shrinkToFit{own.shrinkToFit};
    const bool& outline{own.outline};
    const bool& zhuyin{own.zhuyin};
    const bool& teaching{own.teaching};
    const bool& keepWhole{own.keepWhole};

    // The whole look, read in one place (the renderer reads it every frame).
    const TextLook& Look() const { return own; }
    TextLook& Edit() {
        Changed();
        return own;
    }
    void SetText(std::string value) {
        if (own.text == value) return;
        own.text = std::move(value);
        Changed();
    }

private:
    TextLook own;
};

}  // namespace nadi
