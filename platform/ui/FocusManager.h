#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace nadi {

class Node;
class Button;

// Holds the control that keyboard and gamepad play act on. The arrow keys,
// the d-pad and the stick move it to the nearest button in that direction;
// "Submit" clicks it. A scene may have none.
class FocusManager : public Component {
    NADI_COMPONENT(FocusManager)
public:
    Handle<Node> firstSelected;
    // Give the focus back to `firstSelected` whenever nothing has it (a panel
    // with one control, such as an ad's close button, that a stray tap must
    // not leave without focus).
    bool keepFirstSelected = false;
    // The arrows keep to the siblings of the focused control and wrap round
    // at the ends of their rows and columns: a grid of cells whose far side
    // is one press away, and that the focus never leaves by accident.
    bool wrapAmongSiblings = false;
    float repeatDelay = 0.5f;  // real seconds before a held direction repeats
    float repeatRate = 0.12f;

    Node* Selected() const { return selected.Get(); }
    // The selection as keys see it: null when it is hidden or lies under a
    // screen that covers it (see FocusScope).
    Node* SelectedUsable() const;
    void SetSelected(Node* node);
    void Move(Vec2 direction);
    // How many times a direction key or the stick has moved the focus: what
    // follows the keys (a word said as they land on it) tells their moves from
    // the game's own placing of the focus.
    long Moves() const { return moves; }
    void Process();  // called by the engine in the input phase

    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    Node* WrapTarget(const Node& current, Vec2 dir, const std::vector<Button*>& buttons) const;
    Handle<Node> selected;
    bool moving = false;
    double nextRepeat = 0;
    long moves = 0;
};

}  // namespace nadi
