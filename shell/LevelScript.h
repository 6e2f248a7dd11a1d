#pragma once
// The level menu: opens the level buttons one after another from the high
// scores the games store, and gives each opened button its category name.
// The levels, their scenes and their categories come from the level table.
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "shell/LevelTable.h"

namespace nadi {

class Button;

class LevelScript : public Component {
    NADI_COMPONENT(LevelScript)
public:
    Handle<Button> Button2, Button3, Button4, Button5, Button6, Button7, Button8, Button9, Button10;
    // The menu's levels; read from the level table when the scene leaves it empty.
    std::vector<LevelEntry> levels;

    void Start() override;

private:
    void FindButtons();
    void OpenUpTo(int lastLevel);
    Button* ButtonOf(int level) const;

    // Every level's button by its number, the named ten among them.
    std::vector<std::pair<int, Handle<Button>>> buttons;
};

}  // namespace nadi
