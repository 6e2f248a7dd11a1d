#pragma once
// The level menu: opens the level buttons one after another from the high
// scores the games store, and gives each opened button its category name.
#include <array>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace nadi {

class Button;

class LevelScript : public Component {
    NADI_COMPONENT(LevelScript)
public:
    Handle<Button> Button2, Button3, Button4, Button5, Button6, Button7, Button8, Button9, Button10;

    // The score a level needs before the next one opens.
    static constexpr float kUnlockScore = 1400;
    // The label of button n (2 … 10), or empty for any other n.
    static std::string_view CategoryLabel(int button);

    void Start() override;

private:
    std::array<Handle<Button>*, 9> Buttons();
};

}  // namespace nadi
