/*
 * Cuts one picture into equal frames at start and then picks a frame from the total time played.
 * Start fills the frame list and finds the image that Update needs. Until both exist, Update
 * returns early and the clock does not advance.
 */
#include "tarvo/ImageSpriteSheet.h"

#include <cmath>
#include <memory>
#include <string>

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

namespace nadi {

std::vector<Picture> ImageSpriteSheet::CutFrames(const Picture& sheet, int frames) {
    std::vector<Picture> out;
    if (!sheet || frames <= 0) return out;
    // Whole division: a sheet 10 wide in 3 frames gives 3 each, and the last column belongs to no
    // frame.
    const int frameWidth = sheet->width / frames;
    const bool pixels = !sheet->rgba.empty() && sheet->width > 0 && sheet->height > 0 &&
                        sheet->rgba.size() >= std::size_t(sheet->width) * std::size_t(sheet->height) * 4;
    for (int f = 0; f < frames; ++f) {
        auto frame = std::make_shared<PictureAsset>();
        frame->name = sheet->name + "#" + std::to_string(f);
        frame->path = sheet->path;
        frame->filePath = sheet->filePath;
        frame->width = frameWidth;
        frame->height = sheet->height;
        if (pixels && frameWidth > 0) {
            frame->rgba.reserve(std::size_t(frameWidth) * std::size_t(sheet->height) * 4);
            for (int y = 0; y < sheet->height; ++y) {
                // Four bytes per pixel: in a sheet 8 wide with 2 frames, frame 1 at y = 2 starts
                // at byte (2 * 8 + 1 * 4) * 4 = 80.
                const auto row = sheet->rgba.begin() + (std::size_t(y) * std::size_t(sheet->width) +
                                                        std::size_t(f) * std::size_t(frameWidth)) *
                                                           4;
                frame->rgba.insert(frame->rgba.end(), row, row + std::size_t(frameWidth) * 4);
            }
        }
        out.push_back(std::move(frame));
    }
    return out;
}

void ImageSpriteSheet::Start() {
    sprites = CutFrames(spriteSheet, numberOfFrames);
    if (!image) image = GetComponent<Image>();
    if (image && !sprites.empty()) image->SetPicture(sprites.front());
}

void ImageSpriteSheet::Update() {
    if (sprites.empty() || !image) return;
    time += GetTime().deltaTime;
    const long frame = long(std::floor(double(time) * double(framesASecond)));
    const long count = long(sprites.size());
    // The second remainder keeps the index in range when a negative rate plays backwards: frame -1
    // of 4 gives 3.
    image->SetPicture(sprites[std::size_t(((frame % count) + count) % count)]);
}

}  // namespace nadi
