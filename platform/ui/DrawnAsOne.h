#pragma once
// Draws its node and everything under it as one picture, made again only
// when what it shows changes: a wheel that turns then costs one turned
// picture a frame instead of every wedge, icon and word turned on its own.
// Only where drawing is done in software; with a graphics device the parts
// are drawn as they are. What lies outside the node's rect, grown by
// `margin` on every side, is cut off.
#include "platform/core/Component.h"

namespace nadi {

class DrawnAsOne : public Component {
    NADI_COMPONENT(DrawnAsOne)
public:
    DrawRole DeclaredRole() const override { return DrawRole::Layer; }
    float margin = 0;  // scene units
};

}  // namespace nadi
