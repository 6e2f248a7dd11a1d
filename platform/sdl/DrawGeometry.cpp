/*
 * Computes positions and sizes for drawing as pure functions of their arguments, with no state
 * kept between calls. Degenerate sizes are answered with a harmless default or an empty list,
 * mostly before any division. The fan and nine-slice shapes each come in two forms: one returns a
 * fresh vector, and the other clears and refills the caller's vector and does the real work.
 */
#include "platform/sdl/DrawGeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace nadi {

Letterbox DrawGeometry::Fit(Vec2 reference, int outputWidth, int outputHeight) {
    Letterbox box;
    box.reference = reference;
    // The default scale of 1 and zero offsets remain, so converting back to scene coordinates
    // never divides by zero.
    if (reference.x <= 0 || reference.y <= 0 || outputWidth <= 0 || outputHeight <= 0) return box;
    // The smaller ratio makes both sides fit. A 1280x720 scene in 1920x1200 gets scale 1.5, and
    // the 120 rows left over put offsetY at 60.
    box.scale = std::min(float(outputWidth) / reference.x, float(outputHeight) / reference.y);
    box.offsetX = (float(outputWidth) - reference.x * box.scale) * 0.5f;
    box.offsetY = (float(outputHeight) - reference.y * box.scale) * 0.5f;
    return box;
}

int DrawGeometry::RasterBucket(float pixels) {
    // Written as a negation so that NaN also ends up here.
    if (!(pixels > 0)) return 16;
    // Rounds up to a multiple of 16. The small subtraction keeps float noise from costing a step:
    // 32.001 stays at 32, while 33 becomes 48.
    const int up = int(std::ceil(pixels / 16.0f - 1e-4f)) * 16;
    return std::clamp(up, 16, 1024);
}

void DrawGeometry::RasterSize(Vec2 natural, Vec2 shown, int& width, int& height) {
    if (natural.x <= 0 || natural.y <= 0) natural = {1, 1};
    // The larger ratio is used so that neither side comes out short, apart from the cap at 1024.
    // Absolute values let mirrored, negative sizes through.
    const float scale = std::max(std::fabs(shown.x) / natural.x, std::fabs(shown.y) / natural.y);
    // Only the longer side is bucketed; the other follows from the bucketed value to hold the
    // aspect. A 200x100 picture shown at 300x100 has scale 1.5, so 300 goes up to 304 and the
    // height is 152.
    if (natural.x >= natural.y) {
        width = RasterBucket(natural.x * scale);
        height = std::max(1, int(std::lround(float(width) * natural.y / natural.x)));
    } else {
        height = RasterBucket(natural.y * scale);
        width = std::max(1, int(std::lround(float(height) * natural.x / natural.y)));
    }
}

Rect DrawGeometry::FitAspect(const Rect& r, float pw, float ph) {
    if (pw <= 0 || ph <= 0 || r.width <= 0 || r.height <= 0) return r;
    // A 200x100 picture in a 100x100 rect gets s = 0.5, so it is 100x50 with 25 units free above
    // and below.
    const float s = std::min(r.width / pw, r.height / ph);
    const float w = pw * s, h = ph * s;
    return Rect{r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
}

Rect DrawGeometry::LinearFill(bool horizontal, int origin, float amount) {
    amount = Clamp01(amount);
    // Origin 1 fills from the right, or from the top when vertical; other values fill from the
    // left or bottom. Horizontal with origin 1 and amount 0.25 starts at x = 0.75.
    if (horizontal) return origin == 1 ? Rect{1 - amount, 0, amount, 1} : Rect{0, 0, amount, 1};
    return origin == 1 ? Rect{0, 1 - amount, 1, amount} : Rect{0, 0, 1, amount};
}

std::vector<Vec2> DrawGeometry::RadialFan(int origin, bool clockwise, float amount) {
    std::vector<Vec2> fan;
    RadialFan(origin, clockwise, amount, fan);
    return fan;
}

void DrawGeometry::RadialFan(int origin, bool clockwise, float amount, std::vector<Vec2>& fan) {
    amount = Clamp01(amount);
    fan.clear();
    if (amount <= 0) return;
    static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
    const float start = kStart[std::clamp(origin, 0, 3)];
    const float sweep = amount * 360.0f;
    const float dir = clockwise ? -1.0f : 1.0f;  // y up: clockwise turns the angle down

    // Stretches the direction until its longer component is 0.5, which lands on the unit square's
    // border: 45° gives (1, 1). The divisor is at least about 0.7, so it cannot be zero.
    auto edgePoint = [](float degrees) {
        const float r = degrees * 3.14159265358979f / 180.0f;
        const float c = std::cos(r), s = std::sin(r);
        const float t = 0.5f / std::max(std::fabs(c), std::fabs(s));
        return Vec2{0.5f + c * t, 0.5f + s * t};
    };

    fan.push_back({0.5f, 0.5f});
    fan.push_back(edgePoint(start));
    // The corners sit at odd multiples of 45°; every corner the sweep passes
    // is a point of the outline.
    float travelled = 0;
    float angle = start;
    // From the bottom, clockwise at 0.5, the sweep is 180° from -90. It passes the corners at -135
    // and -225, then stops before -315, giving centre, (0.5, 0), (0, 0), (0, 1), (0.5, 1).
    while (true) {
        // Next corner strictly ahead in the sweep direction.
        const float k = clockwise ? std::floor((angle - 45.0f) / 90.0f - 1e-4f) : std::ceil((angle - 45.0f) / 90.0f + 1e-4f);
        const float corner = 45.0f + k * 90.0f;
        const float step = std::fabs(corner - angle);
        // A sweep that ends on a corner stops here, so the final push adds that point once.
        if (travelled + step >= sweep - 1e-3f) break;
        travelled += step;
        angle = corner;
        fan.push_back(edgePoint(angle));
    }
    fan.push_back(edgePoint(start + dir * sweep));
}

std::vector<SlicePiece> DrawGeometry::NineSlice(const Rect& t, float pw, float ph, const float pb[4],
                                                const float sb[4]) {
    std::vector<SlicePiece> pieces;
    NineSlice(t, pw, ph, pb, sb, pieces);
    return pieces;
}

void DrawGeometry::NineSlice(const Rect& t, float pw, float ph, const float pb[4], const float sb[4],
                             std::vector<SlicePiece>& pieces) {
    pieces.clear();
    if (pw <= 0 || ph <= 0) return;
    // Shown borders: left, bottom, right, top, shrunk when the rect is too small.
    float l = std::max(0.0f, sb[0]), b = std::max(0.0f, sb[1]), r = std::max(0.0f, sb[2]), tp = std::max(0.0f, sb[3]);
    if (l + r > t.width && l + r > 0) {
        // Both sides shrink by one factor: borders of 30 and 30 in a width of 40 become 20 each,
        // leaving no middle.
        const float k = t.width / (l + r);
        l *= k;
        r *= k;
    }
    if (b + tp > t.height && b + tp > 0) {
        const float k = t.height / (b + tp);
        b *= k;
        tp *= k;
    }
    // Picture borders: left, bottom, right, top, in picture pixels.
    const float pl = std::clamp(pb[0], 0.0f, pw), pr = std::clamp(pb[2], 0.0f, pw - std::clamp(pb[0], 0.0f, pw));
    const float pbo = std::clamp(pb[1], 0.0f, ph), pt = std::clamp(pb[3], 0.0f, ph - std::clamp(pb[1], 0.0f, ph));

    const float xs[4] = {t.x, t.x + l, t.x + t.width - r, t.x + t.width};
    const float ys[4] = {t.y, t.y + b, t.y + t.height - tp, t.y + t.height};  // up
    const float us[4] = {0, pl, pw - pr, pw};
    const float vs[4] = {ph, ph - pbo, pt, 0};  // picture rows for the same lines (down)
    // Borders that meet in the picture (a bar 16 pixels high with ends of 8)
    // leave no middle to stretch; the target's middle then shows the line of
    // the picture where they meet, stretched, rather than a gap.
    auto band = [](float from, float to, float side) -> std::pair<float, float> {
        // In that 16-pixel bar both middle lines are at 8, so the band starts at 7.5 and is 1
        // high.
        if (to - from > 1e-4f) return {from, to - from};
        const float one = std::min(1.0f, side);
        return {std::clamp(from - one / 2, 0.0f, side - one), one};
    };
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect target{xs[col], ys[row], xs[col + 1] - xs[col], ys[row + 1] - ys[row]};
            // Drops the pieces of a zero border, or of a middle that shrinking has used up.
            if (target.width <= 1e-4f || target.height <= 1e-4f) continue;
            const auto [u, w] = band(us[col], us[col + 1], pw);
            // Rows run upwards in the target but downwards in the picture, so the upper line's
            // value is the smaller and goes first.
            const auto [v, h] = band(vs[row + 1], vs[row], ph);
            pieces.push_back({target, SourceRect{u, v, w, h}});
        }
    }
}

}  // namespace nadi
