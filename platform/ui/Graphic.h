#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Node.h"

namespace nadi {

// What a graphic looks like. Read on the component as `color` and the rest;
// changed through its Edit() or a setter, so that its node is known to
// have changed for the renderer.
struct GraphicLook {
    Color color = Color::White();
    // Set by a Button on the same node: its colour state, multiplied in when drawn.
    Color stateTint = Color::White();
};

// Something drawn on a node's rectangle: an image or a text.
class Graphic : public Component {
public:
    const Color& color;
    const Color& stateTint;
    bool raycastTarget = true;  // takes taps (they go to the nearest handler above)

    GraphicLook& Edit() {
        Changed();
        return *look;
    }
    void SetColor(const Color& value) {
        if (look->color == value) return;
        look->color = value;
        Changed();
    }
    void SetStateTint(const Color& value) {
        if (look->stateTint == value) return;
        look->stateTint = value;
        Changed();
    }

protected:
    // The look lives in the concrete class, which hands it over.
    explicit Graphic(GraphicLook& own) : color(own.color), stateTint(own.stateTint), look(&own) {}
    Graphic(const Graphic& other, GraphicLook& own)
        : Component(other),
          color(own.color),
          stateTint(own.stateTint),
          raycastTarget(other.raycastTarget),
          look(&own) {}
    void Changed() {
        if (Node* n = NodePtr()) n->MarkChanged();
    }

private:
    GraphicLook* look;
};

}  // namespace nadi
