/*
 * Flows the entries left to right into rows, top down, ending a row once it has reached a shared
 * target width. Layout and PreferredWidth walk the children by the same wrapping rule, so a change
 * to one has to be made in the other, or the measured width no longer matches what is placed.
 * Nothing is cached: each call measures the children afresh.
 */
#include "tarvo/WordListLayoutGroup.h"

#include <algorithm>

#include "platform/core/Node.h"

namespace nadi {

namespace {
// An entry's preferred size is the size it was made with; hidden ones take no room.
Vec2 PreferredSize(const Node& node) {
    return node.ActiveSelf() ? node.rect.sizeDelta : Vec2{0, 0};
}

int RowCount(int rows) {
    // Keeps RowWidth from dividing by zero when `rows` is 0 or less.
    return std::max(1, rows);
}
}  // namespace

float WordListLayoutGroup::RowWidth() const {
    const auto children = GetNode().Children();
    if (children.empty()) return 0;
    float sum = 0;
    for (const Node* child : children) sum += PreferredSize(*child).x;
    sum += float(spacing) * float(children.size() - 1);
    return sum / float(RowCount(rows));
}

void WordListLayoutGroup::Layout() {
    Node& area = GetNode();
    if (fitHeight) {
        // Anchors that stretch vertically would fight this; the list is anchored at a point.
        // (Laid out every frame: only a size that differs is a change.)
        RectTransform r = area.rect;
        r.sizeDelta.y = PreferredHeight() -
                        (r.anchorMax.y - r.anchorMin.y) * (area.Parent() ? area.Parent()->Size().y : 0);
        area.SetRect(r);
    }
    const Vec2 size = area.Size();
    const float target = RowWidth();
    const float x0 = padding.left + (size.x - (padding.left + padding.right)) * AlignX(childAlignment);
    const float y0 = padding.top + (size.y - (padding.top + padding.bottom)) * AlignY(childAlignment);
    float x = x0, y = y0;
    for (Node* child : area.Children()) {
        const Vec2 preferred = PreferredSize(*child);
        if (child->ActiveSelf()) {
            RectTransform r = child->rect;
            r.anchorMin = r.anchorMax = {0, 1};
            // Offsets run from the top left corner with y pointing up, hence the minus: a 100 by
            // 40 entry with a central pivot, placed at 0, 0, gets (50, -20).
            r.anchoredPosition = {x + r.pivot.x * preferred.x, -(y + (1 - r.pivot.y) * preferred.y)};
            child->SetRect(r);
        }
        x += preferred.x + float(spacing);
        // Four entries 100 wide with spacing 10 in 2 rows give a target of 430 / 2 = 215; two of
        // them advance x by 220, so the row ends there.
        if (x - x0 >= target) {
            x = x0;
            y += preferred.y + float(spacing);
        }
    }
}

float WordListLayoutGroup::PreferredWidth() const {
    const float target = RowWidth();
    float widest = 0, row = 0;
    for (const Node* child : GetNode().Children()) {
        row += PreferredSize(*child).x + float(spacing);
        if (row >= target) {
            widest = std::max(widest, row);
            row = 0;
        }
    }
    // A last row short of the target is left unmeasured, being narrower than any row that reached
    // it.
    return widest + padding.left + padding.right;
}

float WordListLayoutGroup::PreferredHeight() const {
    const float vertical = padding.top + padding.bottom;
    const Node* first = GetNode().ChildAt(0);
    if (!first) return vertical;
    const int n = RowCount(rows);
    return float(n) * PreferredSize(*first).y + float(n - 1) * float(spacing) + vertical;
}

}  // namespace nadi
