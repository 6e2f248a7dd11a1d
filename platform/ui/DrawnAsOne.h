#pragma once
// Draws its node and everything under it as one picture, made again only
// when what it shows changes: a wheel that turns then costs one turned
// picture a frame instead of every wedge, icon and word turned on its own.
// Only while the node is turned, and only where drawing is done in
// software; unturned, or with a graphics device, the parts are drawn as they
// are (at rest the screen sleeps, and holds no copy of itself). While it is
// one picture, what lies outside the node's rect, grown by `margin` on every
// side, is cut off.
#include "platform/core/Component.h"

namespace nadi {

class DrawnAsOne : public Component {
    NADI_COMPONENT(DrawnAsOne)
public:
    DrawRole DeclaredRole() const override { return DrawRole::Layer; }
    float margin = 0;  // scene units
};

}  // namespace nadi
