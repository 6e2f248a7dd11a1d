#pragma once
// A card whose word sits under its picture when it has one, and fills the
// card when it has none, so word-only answers and questions are large too.
#include "platform/core/Component.h"

namespace nadi {

class PictureWordLayout : public Component {
    NADI_COMPONENT(PictureWordLayout)
public:
    float withPictureFont = 34, withoutPictureFont = 48;
    float wordStripHeight = 56;
    bool wordOnTop = false;  // with a picture: the word above it rather than below
    void Update() override;
    bool WantsFrames() const override { return false; }  // it follows changes made elsewhere

private:
    bool withPicture = false, laidOut = false;
};

}  // namespace nadi
