#pragma once
#include "platform/core/Math.h"
#include "platform/ui/LayoutGroup.h"

namespace nadi {

// Lays children out in a grid of equal cells, rows first, from the top left.
class GridLayout : public LayoutGroup {
    NADI_COMPONENT(GridLayout)
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void Layout() override;
    // Columns and rows the current children take.
    int Columns() const;
    int Rows() const;

private:
    int ActiveChildCount() const;
};

}  // namespace nadi
