/*
 * Looks up the grid and the cell template by child name and hands them back through the caller's
 * handles.
 */
#include "shell/CellGrid.h"

#include "platform/core/Node.h"

namespace nadi {

Button* FindCellGrid(Node& controller, Handle<Node>& grid, Handle<Button>& cellTemplate) {
    if (Node* found = controller.Child("GridObject")) grid = found;
    if (Node* cell = controller.Child("ImageObject")) {
        cellTemplate = cell->Get<Button>();
        cell->Hide();
    }
    // A missing child leaves its handle as the caller passed it.
    return cellTemplate.Get();
}

Node* FirstCell(Node& grid) { return grid.Child(kFirstCellName); }

}  // namespace nadi
