/*
 * Places a node's active children in equal cells, row by row from the top left of a block that is
 * aligned inside the padding. Layout takes its counts from Columns and Rows, and skips hidden and
 * dying children by the same test that ActiveChildCount uses, so they leave no empty cell.
 */
#include "platform/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"

namespace nadi {

int GridLayout::ActiveChildCount() const {
    int n = 0;
    for (int k = 0; k < GetNode().ChildCount(); ++k)
        if (const Node* c = GetNode().ChildAt(k); c->ActiveSelf() && !c->IsDestroying()) ++n;
    return n;
}

int GridLayout::Columns() const {
    const int n = ActiveChildCount();
    if (constraint == Constraint::FixedColumnCount) return std::max(1, constraintCount);
    if (constraint == Constraint::FixedRowCount) {
        const int rows = std::max(1, constraintCount);
        // Rounds up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
        return std::max(1, (n + rows - 1) / rows);
    }
    const float width = GetNode().Size().x - padding.left - padding.right;
    // The last column needs no gap after it, so one spacing is added to the width: 320 with cells
    // of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps rounding from losing a column
    // that fits exactly.
    const int fit = int(std::floor((width + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
    return std::max(1, fit);
}

int GridLayout::Rows() const {
    const int n = ActiveChildCount();
    if (constraint == Constraint::FixedRowCount) return std::max(1, constraintCount);
    const int cols = Columns();
    return std::max(1, (n + cols - 1) / cols);
}

void GridLayout::Layout() {
    const int n = ActiveChildCount();
    if (n == 0) return;
    int cols = Columns();
    // Still right after the columns are cut to the child count below, since any wider grid has one
    // row either way.
    int rows = Rows();
    // A flexible grid shows no more columns than it has children.
    if (constraint == Constraint::Flexible) cols = std::min(cols, n);
    const Vec2 size = GetNode().Size();
    const float needW = cols * cellSize.x + (cols - 1) * spacing.x;
    const float needH = rows * cellSize.y + (rows - 1) * spacing.y;
    const float startX = padding.left + (size.x - padding.left - padding.right - needW) * AlignX(childAlignment);
    const float startY = padding.top + (size.y - padding.top - padding.bottom - needH) * AlignY(childAlignment);
    int i = 0;
    for (int k = 0; k < GetNode().ChildCount(); ++k) {
        Node* c = GetNode().ChildAt(k);
        if (!c->ActiveSelf() || c->IsDestroying()) continue;
        const int col = i % cols, row = i / cols;
        ++i;
        const float x = startX + col * (cellSize.x + spacing.x);
        const float y = startY + row * (cellSize.y + spacing.y);
        // Laid out every frame: a child already in its place is not changed.
        RectTransform r = c->rect;
        r.anchorMin = r.anchorMax = {0, 1};
        r.sizeDelta = cellSize;
        // Measured from the parent's top left with y upward, hence the minus, and to the child's
        // pivot. A 100 by 50 cell at x 110, y 0 with a centred pivot gives (160, -25).
        r.anchoredPosition = {x + r.pivot.x * cellSize.x, -(y + (1 - r.pivot.y) * cellSize.y)};
        c->SetRect(r);
    }
}

}  // namespace nadi
