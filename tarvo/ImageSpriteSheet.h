#pragma once
// A frame animation on an image: one picture holds the frames side by side,
// and the image shows them in turn at `framesASecond`.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/services/Assets.h"

namespace nadi {

class Image;

class ImageSpriteSheet : public Component {
    NADI_COMPONENT(ImageSpriteSheet)
public:
    Picture spriteSheet;
    int numberOfFrames = 1;
    float framesASecond = 10;
    Handle<Image> image;
    std::vector<Picture> sprites;  // the cut frames
    float time = 0;                // seconds played

    void Start() override;
    void Update() override;

    // The frames of a sheet: equal widths, full height. A sheet with pixels in
    // memory is cut into pixels of its own; a sheet that lives in a file keeps
    // pointing at that file, frame by name, because the engine's pictures have
    // no source rectangle yet.
    static std::vector<Picture> CutFrames(const Picture& sheet, int frames);
};

}  // namespace nadi
