/*
 * Builds the panel where a grown-up answers a question on a number pad, and connects it to the
 * gate component. The buttons only pass digits, erase, submit and close on to the gate, which
 * holds the answer. The gate in turn gets pointers to the panel, labels and buttons. The panel is
 * left hidden.
 */
#include "app/kit/ParentalGateKit.h"

#include <string>

#include "app/kit/SceneKit.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Text.h"

namespace nadi::kit {

ParentalGate* AddParentalGate(Node& root) {
    auto* gate = AddService<ParentalGate>(root, "ParentalGate");
    // The buttons hold this handle instead of the bare pointer, so a press after the gate is gone
    // finds null and does nothing.
    const Handle<ParentalGate> self(gate);
    Node* screen = Screen(root, "ParentalGatePanel", {760, 600});
    Node* card = screen->Child("Card");
    Label(*card, "Title", "請家長回答", {0.5f, 1}, {0, -44}, {600, 50}, 34, palette::Ink);
    Node* question = Label(*card, "Question", "", {0.5f, 1}, {0, -104}, {700, 64}, 46, palette::Ocean);
    Node* answer = Label(*card, "Answer", "？", {0.5f, 1}, {0, -166}, {300, 56}, 44, palette::Ink);
    // A wrong answer leaves its mark beside what is typed, in the berry red of a miss.
    Node* mark = Label(*card, "Mark", "", {1, 1}, {-110, -166}, {200, 56}, 26, palette::Berry);

    // 1 2 3 / 4 5 6 / 7 8 9 / 清除 0 確定, like a telephone.
    const Vec2 key{120, 76};
    const Vec2 gap{14, 12};
    // Three keys and two gaps make 388 across, four keys and three gaps 340 down. The pivot at the
    // top lets the pad hang from 210 to 550 below the top of the card, which is 600 high.
    Node* pad = Place(*card, "Keypad", {0.5f, 1}, {0, -210}, {3 * key.x + 2 * gap.x, 4 * key.y + 3 * gap.y}, {0.5f, 1});
    // Gives a key's centre from the pad's top left corner: column 1, row 3 is at (194, -302).
    auto at = [&](int column, int row) {
        return Vec2{float(column) * (key.x + gap.x) + key.x * 0.5f, -(float(row) * (key.y + gap.y) + key.y * 0.5f)};
    };
    Node* first = nullptr;
    for (int d = 0; d <= 9; ++d) {
        // Digit 5 gives column 4 % 3 = 1 and row 4 / 3 = 1, the middle of the pad. Zero does not
        // fit the formula and gets its own place in the last row.
        const Vec2 position = d == 0 ? at(1, 3) : at((d - 1) % 3, (d - 1) / 3);
        Node* b = MakeButton(*pad, "Digit" + std::to_string(d), std::to_string(d), {0, 1}, position, key, palette::Sky,
                             [self, d] {
                                 if (ParentalGate* g = self.Get()) g->Digit(d);
                             });
        // The focus starts on 1, the top left key, although 0 is built first.
        if (d == 1) first = b;
    }
    MakeButton(*pad, "Erase", "清除", {0, 1}, at(0, 3), key, palette::Sun, [self] {
        if (ParentalGate* g = self.Get()) g->Erase();
    });
    Node* submit = MakeButton(*pad, "Submit", "確定", {0, 1}, at(2, 3), key, palette::Grass, [self] {
        if (ParentalGate* g = self.Get()) g->Submit();
    });
    Node* back = MakeButton(*card, "ButtonBack", "返回", {1, 0}, {-90, 60}, {140, 70}, palette::Berry, [self] {
        if (ParentalGate* g = self.Get()) g->Close();
    });

    gate->panel = screen;
    gate->questionLabel = question->Get<Text>();
    gate->answerLabel = answer->Get<Text>();
    gate->markLabel = mark->Get<Text>();
    gate->keypad = pad;
    gate->firstButton = first;
    gate->submitButton = submit;
    gate->backButton = back;
    if (auto* scope = screen->Get<FocusScope>()) scope->firstSelected = first;
    // Hidden last, once everything is built and connected.
    screen->Hide();
    return gate;
}

}  // namespace nadi::kit
