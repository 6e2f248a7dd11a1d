#pragma once
#include "platform/services/Assets.h"
#include "platform/ui/Graphic.h"

namespace nadi {

enum class ImageType { Simple, Sliced, Filled };
enum class ImageFillMethod { Horizontal, Vertical, Radial360 };

struct ImageLook : GraphicLook {
    Picture picture;  // nothing: a plain rectangle in `color`
    ImageType type = ImageType::Simple;
    ImageFillMethod fillMethod = ImageFillMethod::Horizontal;
    int fillOrigin = 0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom,1 right,2 top,3 left
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Nine-slice borders in picture pixels: left, bottom, right, top.
    float sliceLeft = 0, sliceBottom = 0, sliceRight = 0, sliceTop = 0;
    float slicePixelsPerUnit = 1;  // picture pixels per reference unit for the borders
};

class Image : public Graphic {
    NADI_COMPONENT(Image)
public:
    DrawRole DeclaredRole() const override { return DrawRole::Image; }
    using Type = ImageType;
    using FillMethod = ImageFillMethod;

    Image() : Graphic(own) {}
    Image(const Image& other) : Graphic(other, own), own(other.own), fillAmount(other.fillAmount) {}

    const Picture& picture{own.picture};
    const Type& type{own.type};
    const FillMethod& fillMethod{own.fillMethod};
    const int& fillOrigin{own.fillOrigin};
    const bool& fillClockwise{own.fillClockwise};
    const bool& preserveAspect{own.preserveAspect};
    const float& sliceLeft{own.sliceLeft};
    const float& sliceBottom{own.sliceBottom};
    const float& sliceRight{own.sliceRight};
    const float& sliceTop{own.sliceTop};
    const float& slicePixelsPerUnit{own.slicePixelsPerUnit};

    // The whole look, read in one place (the renderer reads it every frame).
    const ImageLook& Look() const { return own; }
    ImageLook& Edit() {
        Changed();
        return own;
    }
    void SetPicture(Picture value) {
        if (own.picture == value) return;
        own.picture = std::move(value);
        Changed();
    }

    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value) {  // the platform clamps to 0..1
        value = Clamp01(value);
        if (value == fillAmount) return;
        fillAmount = value;
        Changed();
    }
    void SetSlices(float all) {
        ImageLook& l = Edit();
        l.sliceLeft = l.sliceBottom = l.sliceRight = l.sliceTop = all;
    }
    std::string PictureName() const { return own.picture ? own.picture->name : std::string(); }

private:
    ImageLook own;
    float fillAmount = 1;
};

}  // namespace nadi
