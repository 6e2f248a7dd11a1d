/*
 * Places a node's active children in a column or a row. Layout takes the total from ContentLength,
 * aligns the whole stack in the space left over, then walks the children with an offset that grows
 * by each one's size and the spacing.
 */
#include "platform/ui/StackLayout.h"

#include "platform/core/Node.h"

namespace nadi {

float StackLayout::ContentLength() const {
    float total = vertical ? padding.top + padding.bottom : padding.left + padding.right;
    int n = 0;
    for (int k = 0; k < GetNode().ChildCount(); ++k) {
        Node* c = GetNode().ChildAt(k);
        if (!c->ActiveSelf() || c->IsDestroying()) continue;
        total += vertical ? c->rect.sizeDelta.y : c->rect.sizeDelta.x;
        ++n;
    }
    if (n > 1) total += spacing * float(n - 1);
    return total;
}

void StackLayout::Layout() {
    const Vec2 size = GetNode().Size();
    const float length = ContentLength();
    // The length already includes both paddings. A column 300 high with 200 of content starts 50
    // below its top padding when aligned to the middle.
    float along = vertical ? padding.top + (size.y - length) * AlignY(childAlignment)
                           : padding.left + (size.x - length) * AlignX(childAlignment);
    for (int k = 0; k < GetNode().ChildCount(); ++k) {
        Node* c = GetNode().ChildAt(k);
        if (!c->ActiveSelf() || c->IsDestroying()) continue;
        // Laid out every frame: a child already in its place is not changed.
        RectTransform r = c->rect;
        r.anchorMin = r.anchorMax = {0, 1};
        if (vertical) {
            const float avail = size.x - padding.left - padding.right;
            if (controlCrossSize) r.sizeDelta.x = avail;
            const float x = padding.left + (avail - r.sizeDelta.x) * AlignX(childAlignment);
            // Measured from the top left corner with y growing upwards, so going down is negative:
            // a child 40 high with pivot 0.5 at offset 10 gets y = -30.
            r.anchoredPosition = {x + r.pivot.x * r.sizeDelta.x, -(along + (1 - r.pivot.y) * r.sizeDelta.y)};
            along += r.sizeDelta.y + spacing;
        } else {
            const float avail = size.y - padding.top - padding.bottom;
            if (controlCrossSize) r.sizeDelta.y = avail;
            const float y = padding.top + (avail - r.sizeDelta.y) * AlignY(childAlignment);
            r.anchoredPosition = {along + r.pivot.x * r.sizeDelta.x, -(y + (1 - r.pivot.y) * r.sizeDelta.y)};
            along += r.sizeDelta.x + spacing;
        }
        c->SetRect(r);
    }
}

}  // namespace nadi
