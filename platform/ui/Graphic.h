#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace nadi {

// Something drawn on a node's rectangle: an image or a text.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;  // takes taps (they go to the nearest handler above)
    // Set by a Button on the same node: its colour state, multiplied in when drawn.
    Color stateTint = Color::White();
};

}  // namespace nadi
