#include "shell/CellGrid.h"

#include "platform/core/Node.h"

namespace nadi {

void FindCellGrid(Node& controller, Handle<Node>& grid, Handle<Button>& cellTemplate, Button::SenderListener onTap) {
    if (Node* found = controller.Child("GridObject")) grid = found;
    if (Node* cell = controller.Child("ImageObject")) {
        cellTemplate = cell->Get<Button>();
        cell->Hide();
    }
    if (Button* button = cellTemplate.Get()) button->AddListener(std::move(onTap));
}

}  // namespace nadi
