/*
 * Keeps a number within a range and shows it through the position of a handle node. Presses and
 * drags become a fraction of the rectangle's width and go through SetValue, which normalizes the
 * value, places the handle and then calls the listeners if the value changed.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"

namespace nadi {

float Slider::Normalize(float v) const {
    if (maxValue <= minValue) return minValue;
    if (wholeNumbers) v = std::round(v);
    return std::clamp(v, minValue, maxValue);
}

void Slider::SetValueWithoutNotify(float v) {
    value = Normalize(v);
    PlaceHandle();
}

void Slider::SetValue(float v) {
    const float before = value;
    SetValueWithoutNotify(v);
    if (value != before)
        for (auto& l : listeners) l(value);
}

void Slider::Start() { SetValueWithoutNotify(value); }

void Slider::SetFromPointer(Vec2 position) {
    if (!interactable || maxValue <= minValue) return;
    const Vec2 local = GetNode().WorldToLocal(position);
    const Rect r = GetNode().LocalRect();
    // A point 50 from the left edge of a 200 wide slider gives 0.25, which in a range of 0 to 8
    // sets 2.
    const float t = r.Size().x > 0 ? Clamp01((local.x - r.x) / r.Size().x) : 0;
    SetValue(minValue + t * (maxValue - minValue));
}

void Slider::OnPointerDown(const PointerEventData& e) { SetFromPointer(e.position); }
void Slider::OnDrag(const PointerEventData& e) { SetFromPointer(e.position); }

void Slider::PlaceHandle() {
    Node* handle = NodePtr() ? GetNode().Find(handlePath) : nullptr;
    // Without a handle the value is still kept.
    if (!handle) return;
    const float t = maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0;
    RectTransform r = handle->rect;
    r.anchorMin.x = r.anchorMax.x = t;
    r.anchoredPosition.x = 0;
    handle->SetRect(r);
}

}  // namespace nadi
