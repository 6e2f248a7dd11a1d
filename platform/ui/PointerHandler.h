#pragma once
#include "platform/core/Math.h"

namespace nadi {

class Node;

struct PointerEventData {
    int pointerId = -1;
    Vec2 position;       // scene reference space
    Vec2 pressPosition;  // where the pointer went down
    Vec2 delta;          // since the last event
    bool dragging = false;
};

// Implemented by components that take pointer events. The dispatcher gives a
// press to the nearest handler at or above the node that was hit, and the
// following drag and release to the same handler.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    // Release over the same handler that took the press.
    virtual void OnPointerClick(const PointerEventData&) {}
    // The mouse came over the handler, or left it (touches do not hover).
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
};

}  // namespace nadi
