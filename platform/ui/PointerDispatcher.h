#pragma once
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerHandler.h"

namespace nadi {

class Engine;
class Node;
class Component;

// Hit-tests pointer events against the drawn tree and delivers them.
class PointerDispatcher {
public:
    void Process(Engine& engine);
    // Topmost node whose graphic takes taps at `point` (inactive nodes and
    // nodes under a fade group that lets taps through are skipped).
    static Node* HitTest(Engine& engine, Vec2 point);
    // The handler that would receive a press at `point`.
    static Component* HandlerAt(Engine& engine, Vec2 point);

    float dragThreshold = 5;

private:
    struct Press {
        int pointerId;
        Handle<Component> handler;
        Vec2 pressPosition;
        Vec2 lastPosition;
        bool dragging = false;
    };
    std::vector<Press> presses;
    Handle<Component> hovered;  // what the mouse is over
};

}  // namespace nadi
