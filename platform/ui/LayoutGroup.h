#pragma once
#include "platform/core/Component.h"

namespace nadi {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

enum class Alignment { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Horizontal and vertical fractions of an alignment: x 0 left .. 1 right,
// y 0 top .. 1 bottom (layouts fill from the top).
inline float AlignX(Alignment a) { return float(int(a) % 3) * 0.5f; }
inline float AlignY(Alignment a) { return float(int(a) / 3) * 0.5f; }

// Arranges the node's active children in the layout phase of each frame.
class LayoutGroup : public Component {
public:
    Padding padding;
    Alignment childAlignment = Alignment::UpperLeft;
    virtual void Layout() = 0;
};

}  // namespace nadi
