// The drawing arithmetic on its own.
#include <gtest/gtest.h>

#include "platform/sdl/DrawGeometry.h"

namespace nadi {
namespace {

TEST(DrawGeometry, RasterBucketsRoundUpInSixteensUpToACap) {
    const std::pair<float, int> cases[] = {{1, 16}, {16, 16}, {16.5f, 32}, {200, 208}, {208, 208}, {5000, 1024}, {0, 16}};
    for (auto [pixels, bucket] : cases) EXPECT_EQ(DrawGeometry::RasterBucket(pixels), bucket) << pixels;
    int w = 0, h = 0;
    DrawGeometry::RasterSize({64, 32}, {300, 60}, w, h);  // wide picture stretched wider still
    EXPECT_EQ(w, 304);
    EXPECT_EQ(h, 152);
}

TEST(DrawGeometry, RadialFanOutlinesTheSweptShare) {
    // Area of the fan polygon in the unit square equals the fill amount.
    for (int origin = 0; origin < 4; ++origin)
        for (bool cw : {true, false})
            for (float amount : {0.1f, 0.25f, 0.4f, 0.5f, 0.77f, 1.0f}) {
                const auto fan = DrawGeometry::RadialFan(origin, cw, amount);
                double area = 0;
                for (size_t i = 1; i + 1 < fan.size(); ++i) {
                    const Vec2 a = fan[i] - fan[0], b = fan[i + 1] - fan[0];
                    area += std::fabs(a.x * b.y - a.y * b.x) / 2;
                }
                // Equal angles cover equal area only per octant; compare the quadrant counts instead.
                if (amount == 0.25f || amount == 0.5f || amount == 1.0f) {
                    EXPECT_NEAR(area, amount, 1e-4) << origin << cw << amount;
                }
                EXPECT_GT(area, 0);
            }
    EXPECT_TRUE(DrawGeometry::RadialFan(0, true, 0).empty());
    // From the bottom: the first edge point is the bottom middle.
    const auto fan = DrawGeometry::RadialFan(0, true, 0.3f);
    EXPECT_NEAR(fan[1].x, 0.5f, 1e-5);
    EXPECT_NEAR(fan[1].y, 0.0f, 1e-5);
}

TEST(DrawGeometry, NineSliceShrinksBordersThatDoNotFit) {
    const float picture[4] = {16, 16, 16, 16};
    const float shown[4] = {16, 16, 16, 16};
    const auto wide = DrawGeometry::NineSlice({0, 0, 300, 100}, 64, 64, picture, shown);
    ASSERT_EQ(wide.size(), 9u);
    EXPECT_FLOAT_EQ(wide[0].target.width, 16);   // lower-left corner keeps its size
    EXPECT_FLOAT_EQ(wide[1].target.width, 268);  // bottom edge stretches
    EXPECT_FLOAT_EQ(wide[0].source.y, 48);       // and shows the picture's bottom rows
    const auto tiny = DrawGeometry::NineSlice({0, 0, 20, 100}, 64, 64, picture, shown);
    ASSERT_FALSE(tiny.empty());
    EXPECT_FLOAT_EQ(tiny[0].target.width, 10);  // two corners share the 20 units
}

TEST(DrawGeometry, NineSliceStretchesTheLineWhereBordersMeet) {
    // A 64×16 bar with ends of 8 pixels: no rows are left between its top
    // and bottom borders, yet a bar 30 units high has 14 of them to fill.
    const float picture[4] = {8, 8, 8, 8};
    const float shown[4] = {8, 8, 8, 8};
    const auto bar = DrawGeometry::NineSlice({0, 0, 300, 30}, 64, 16, picture, shown);
    ASSERT_EQ(bar.size(), 9u);
    float covered = 0;
    for (const SlicePiece& piece : bar) covered += piece.target.width * piece.target.height;
    EXPECT_FLOAT_EQ(covered, 300 * 30);  // no gap
    const SlicePiece& middle = bar[4];
    EXPECT_FLOAT_EQ(middle.target.height, 14);
    EXPECT_FLOAT_EQ(middle.source.h, 1);  // the picture's row where the borders meet
    EXPECT_FLOAT_EQ(middle.source.y, 7.5f);
    // A picture one pixel high still gives that pixel.
    const auto thin = DrawGeometry::NineSlice({0, 0, 300, 30}, 64, 1, picture, shown);
    ASSERT_FALSE(thin.empty());
    for (const SlicePiece& piece : thin) {
        EXPECT_GE(piece.source.y, 0);
        EXPECT_LE(piece.source.y + piece.source.h, 1.0f);
    }
}

}  // namespace
}  // namespace nadi
