#pragma once
// The grid games keep their cells below the controller: the grid
// "GridObject", whose children are the cells, and the cell template
// "ImageObject", hidden, whose button every cell copies along with its one
// tap handler.
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"

namespace nadi {

class Node;

// Finds both below `controller` (either may be missing), hides the template
// and gives its button `onTap`, which every copy then calls with itself.
void FindCellGrid(Node& controller, Handle<Node>& grid, Handle<Button>& cellTemplate, Button::SenderListener onTap);

}  // namespace nadi
