#pragma once
// An answer that names colours (紅色, 藍色和綠色) shows them: a dot of each
// colour on its card, whose own colour is another, so a child who cannot read
// the word still sees which colour the card means. Other answers show none.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace nadi {

class Node;
class Text;

class AnswerColourSwatch : public Component {
    NADI_COMPONENT(AnswerColourSwatch)
public:
    Handle<Text> word;               // the card's answer
    std::vector<Handle<Node>> dots;  // each an image shown in one named colour

    void Update() override;
    bool WantsFrames() const override { return false; }  // it follows the label, changed elsewhere
    void RemapReferences(const CloneMap& map) override;

    // The colours an answer names, in order; empty unless every part of it
    // (parts joined by 和) is a colour.
    static std::vector<Color> ColoursOf(std::string_view answer);

private:
    std::string shownFor;
    bool shownOnce = false;
};

}  // namespace nadi
