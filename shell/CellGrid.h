#pragma once
// The grid games keep their cells below the controller: the grid
// "GridObject", whose children are the cells, and the cell template
// "ImageObject", hidden, whose button every cell copies along with its one
// tap handler. A game's taps all reach one handler of its controller, bound
// here the same way for every game.
#include <type_traits>

#include "platform/core/Handle.h"
#include "platform/ui/Button.h"

namespace nadi {

class Node;

// The cell the keyboard and the stick begin on when a level is ready: the
// top-left one carries this name.
inline constexpr const char* kFirstCellName = "00";

// Finds both below `controller` (either may be missing) and hides the
// template; the template's button, or none.
Button* FindCellGrid(Node& controller, Handle<Node>& grid, Handle<Button>& cellTemplate);

// The grid's first cell, by its name, or none.
Node* FirstCell(Node& grid);

// A tap on `button` (and on every copy of it, which carries the listener
// along) calls `self.*method` with the button tapped, or with its node; once
// the controller is gone the tap does nothing.
template <class C, class Arg>
void BindTap(Button& button, C& self, void (C::*method)(Arg)) {
    static_assert(std::is_same_v<Arg, Button&> || std::is_same_v<Arg, Node*> || std::is_same_v<Arg, Node&>,
                  "a tap handler takes the tapped Button&, or its Node* or Node&");
    Handle<C> handle(&self);
    button.AddListener([handle, method](Button& sender) {
        C* controller = handle.Get();
        if (!controller) return;
        if constexpr (std::is_same_v<Arg, Button&>) (controller->*method)(sender);
        else if constexpr (std::is_same_v<Arg, Node&>) (controller->*method)(sender.GetNode());
        else (controller->*method)(&sender.GetNode());
    });
}

}  // namespace nadi
