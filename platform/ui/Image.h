#pragma once
#include "platform/services/Assets.h"
#include "platform/ui/Graphic.h"

namespace nadi {

class Image : public Graphic {
    NADI_COMPONENT(Image)
public:
    DrawRole DeclaredRole() const override { return DrawRole::Image; }
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    Picture picture;  // nothing: a plain rectangle in `color`
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom,1 right,2 top,3 left
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Nine-slice borders in picture pixels: left, bottom, right, top.
    float sliceLeft = 0, sliceBottom = 0, sliceRight = 0, sliceTop = 0;
    float slicePixelsPerUnit = 1;  // picture pixels per reference unit for the borders

    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value) { fillAmount = Clamp01(value); }  // the platform clamps to 0..1
    void SetSlices(float all) { sliceLeft = sliceBottom = sliceRight = sliceTop = all; }
    std::string PictureName() const { return picture ? picture->name : std::string(); }

private:
    float fillAmount = 1;
};

}  // namespace nadi
