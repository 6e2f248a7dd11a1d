#pragma once
// The arithmetic of drawing, kept apart from SDL so it can be checked on its
// own: letterboxing the scene into the output, raster-size buckets, aspect
// fitting, fill shapes and nine-slice pieces.
#include <vector>

#include "platform/core/Math.h"

namespace nadi {

// How the scene's reference rectangle sits in the output: one uniform scale
// and the offset of its upper-left corner (output pixels, y down).
struct Letterbox {
    Vec2 reference{1280, 720};
    float scale = 1;
    float offsetX = 0, offsetY = 0;

    Vec2 ToScreen(Vec2 scene) const {
        return {offsetX + scene.x * scale, offsetY + (reference.y - scene.y) * scale};
    }
    Vec2 ToScene(Vec2 screen) const {
        return {(screen.x - offsetX) / scale, reference.y - (screen.y - offsetY) / scale};
    }
    float Width() const { return reference.x * scale; }
    float Height() const { return reference.y * scale; }
};

// A rectangle of a picture in its own pixels, y down (what SDL calls a source rect).
struct SourceRect {
    float x = 0, y = 0, w = 0, h = 0;
};

// One piece of a nine-slice: where it goes (local units, y up) and what of the picture it shows.
struct SlicePiece {
    Rect target;
    SourceRect source;
};

class DrawGeometry {
public:
    static Letterbox Fit(Vec2 reference, int outputWidth, int outputHeight);

    // Raster sizes come in steps of 16 pixels (at most 1024), so a window
    // being resized does not rasterise a picture again every frame.
    static int RasterBucket(float pixels);
    // The raster size for a picture of natural size `natural` shown at least
    // `shown` pixels large in either direction; keeps the picture's aspect.
    static void RasterSize(Vec2 natural, Vec2 shown, int& width, int& height);

    // The largest rectangle of the picture's aspect inside `r`, centred.
    static Rect FitAspect(const Rect& r, float pictureWidth, float pictureHeight);

    // The visible part of a horizontal or vertical fill, as a fraction of the
    // rect ([0,1]², y up).
    static Rect LinearFill(bool horizontal, int origin, float amount);
    // A radial fill as a fan: the centre first, then points on the edge in
    // sweep order ([0,1]², y up). Empty at amount 0.
    static std::vector<Vec2> RadialFan(int origin, bool clockwise, float amount);
    // The same into `out`, whose room is kept from frame to frame.
    static void RadialFan(int origin, bool clockwise, float amount, std::vector<Vec2>& out);

    // Nine pieces (fewer when a border is 0): corners keep their size, edges
    // and centre stretch. `pictureBorders` are in picture pixels (left,
    // bottom, right, top), `shownBorders` the same borders in local units; a
    // rect too small for its borders shrinks them evenly.
    static std::vector<SlicePiece> NineSlice(const Rect& target, float pictureWidth, float pictureHeight,
                                             const float pictureBorders[4], const float shownBorders[4]);
    static void NineSlice(const Rect& target, float pictureWidth, float pictureHeight, const float pictureBorders[4],
                          const float shownBorders[4], std::vector<SlicePiece>& out);
};

}  // namespace nadi
