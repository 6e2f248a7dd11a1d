/*
 * Splits an answer at 和, looks each piece up in a table of colour names, and tints one dot per
 * colour found. Update does this work only when the label's text differs from the one last
 * handled, and hides the dots left over.
 */
#include "zar/AnswerColourSwatch.h"

#include <utility>

#include "platform/core/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nadi {

namespace {

const std::pair<std::string_view, Color> kColours[] = {
    {"紅色", Color::Bytes(0xE5, 0x39, 0x35)},   {"橘色", Color::Bytes(0xFB, 0x8C, 0x00)},
    {"黃色", Color::Bytes(0xFD, 0xD8, 0x35)},   {"綠色", Color::Bytes(0x43, 0xA0, 0x47)},
    {"藍色", Color::Bytes(0x1E, 0x88, 0xE5)},   {"紫色", Color::Bytes(0x8E, 0x24, 0xAA)},
    {"粉紅色", Color::Bytes(0xF4, 0x8F, 0xB1)}, {"白色", Color::Bytes(0xFF, 0xFF, 0xFF)},
    {"黑色", Color::Bytes(0x21, 0x21, 0x21)},   {"咖啡色", Color::Bytes(0x79, 0x55, 0x48)},
    {"灰色", Color::Bytes(0x9E, 0x9E, 0x9E)},
};

}  // namespace

std::vector<Color> AnswerColourSwatch::ColoursOf(std::string_view answer) {
    constexpr std::string_view kAnd = "和";
    std::vector<Color> out;
    while (!answer.empty()) {
        // For 藍色和綠色 the cut is at byte 6; removing 6 + 3 bytes leaves 綠色, where no further 和 is
        // found and the loop ends.
        const size_t cut = answer.find(kAnd);
        const std::string_view part = answer.substr(0, cut);
        bool known = false;
        for (const auto& [name, colour] : kColours)
            if (part == name) {
                out.push_back(colour);
                known = true;
            }
        // One unknown piece discards the colours already collected.
        if (!known) return {};
        if (cut == std::string_view::npos) break;
        answer.remove_prefix(cut + kAnd.size());
    }
    return out;
}

void AnswerColourSwatch::Update() {
    const Text* label = word.Get();
    const std::string answer = label ? label->text : std::string();
    // shownFor starts empty, so without shownOnce a card whose first answer is empty would never
    // get its dots hidden.
    if (shownOnce && answer == shownFor) return;
    shownOnce = true;
    shownFor = answer;
    const std::vector<Color> colours = ColoursOf(answer);
    for (size_t i = 0; i < dots.size(); ++i) {
        Node* dot = dots[i].Get();
        if (!dot) continue;
        if (i >= colours.size()) {
            dot->Hide();
            continue;
        }
        if (Node* fill = dot->Child("Fill"))
            if (auto* image = fill->Get<Image>()) image->SetColor(colours[i]);
        dot->Show();
    }
}

// Points a cloned card's handles at the clone's own label and dots.
void AnswerColourSwatch::RemapReferences(const CloneMap& map) {
    map.Remap(word);
    for (Handle<Node>& dot : dots) map.Remap(dot);
}

}  // namespace nadi
