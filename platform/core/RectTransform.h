#pragma once
// Where a node sits inside its parent's rectangle: anchors (fractions of the
// parent's rect), a pivot (fraction of its own), the anchored position of the
// pivot relative to the anchors, the size beyond the anchors, scale and a
// rotation about the view axis. Units are the scene's reference pixels, y up.
#include "platform/core/Math.h"

namespace nadi {

struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 localScale{1, 1};
    float rotation = 0;  // degrees, counter-clockwise about the view axis

    bool operator==(const RectTransform&) const = default;

    Vec2 OffsetMin() const { return anchoredPosition - sizeDelta.Scale(pivot); }
    Vec2 OffsetMax() const { return anchoredPosition + sizeDelta.Scale(Vec2{1, 1} - pivot); }
    void SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
        sizeDelta = offsetMax - offsetMin;
        anchoredPosition = offsetMin + sizeDelta.Scale(pivot);
    }
    // Stretch over the whole parent with the given margins (all 0 by default).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0) {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        SetOffsets({left, bottom}, {-right, -top});
    }
    // Fixed size, anchored at one point of the parent.
    void Place(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot_ = {0.5f, 0.5f}) {
        anchorMin = anchorMax = anchor;
        pivot = pivot_;
        anchoredPosition = position;
        sizeDelta = size;
    }
};

}  // namespace nadi
