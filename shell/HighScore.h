#pragma once
// A label that shows the stored high score of the portrait game.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace nadi {

class Text;

class HighScore : public Component {
    NADI_COMPONENT(HighScore)
public:
    Handle<Text> hs;

    void Start() override;
};

}  // namespace nadi
