// Boxes, fills, fades, nine-slice and turning: where the scene's shapes land
// in the output picture.
#include "tests/render/RenderFixture.h"
#include "platform/ui/FadeGroup.h"

namespace nadi::test {
namespace {

using RenderShapes = RenderTest;

TEST_F(RenderShapes, BoxLandsWhereItsRectSaysAtEveryOutputShape) {
    struct Case {
        int width, height;
        float scale, barX, barY;  // expected fit
    };
    const Case cases[] = {
        {1280, 720, 1.0f, 0, 0},     // same shape as the scene
        {640, 360, 0.5f, 0, 0},      // smaller, same shape
        {800, 600, 0.625f, 0, 75},   // 4:3 — bars above and below
        {1000, 400, 400.0f / 720, (1000 - 1280 * 400.0f / 720) / 2, 0},  // wider — bars left and right
    };
    const Rect red{100, 100, 400, 200};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        SDL_Surface* s = Draw([&](Node& root) { ColourBox(root, "Red", red, Color(1, 0, 0)); }, c.width, c.height);
        ASSERT_NE(s, nullptr);
        const Letterbox& box = renderer->CurrentLetterbox();
        EXPECT_NEAR(box.scale, c.scale, 1e-4);
        EXPECT_NEAR(box.offsetX, c.barX, 0.5);
        EXPECT_NEAR(box.offsetY, c.barY, 0.5);

        // The box's output rect: y flips, the lower-left corner of the scene is the bottom of the picture.
        const float left = c.barX + red.x * c.scale, right = c.barX + (red.x + red.width) * c.scale;
        const float top = c.barY + (720 - red.y - red.height) * c.scale, bottom = c.barY + (720 - red.y) * c.scale;
        EXPECT_TRUE(IsRed(PixelAt(s, int(left) + 2, int(top) + 2)));
        EXPECT_TRUE(IsRed(PixelAt(s, int(right) - 3, int(bottom) - 3)));
        EXPECT_TRUE(IsBackground(PixelAt(s, int(left) - 3, int(top) + 5)));
        EXPECT_TRUE(IsBackground(PixelAt(s, int(right) + 3, int(bottom) - 5)));
        EXPECT_TRUE(IsBackground(PixelAt(s, int(left) + 5, int(top) - 3)));
        const Bounds ink = InkBounds(s, int(c.barX), int(c.barY), int(c.barX + 1280 * c.scale),
                                     int(c.barY + 720 * c.scale));
        EXPECT_NEAR(ink.Width(), red.width * c.scale, 1.5);
        EXPECT_NEAR(ink.Height(), red.height * c.scale, 1.5);

        // Bars are their own dark colour, not the scene's.
        if (c.barY > 0) {
            const Rgba bar = PixelAt(s, c.width / 2, 2);
            EXPECT_FALSE(IsBackground(bar));
            EXPECT_LT(bar.r + bar.g + bar.b, 120);
        }
        if (c.barX > 0) { EXPECT_FALSE(IsBackground(PixelAt(s, 2, c.height / 2))); }

        // And a click at the box's centre maps back to it.
        const Vec2 centre = renderer->WindowToScene({(left + right) / 2, (top + bottom) / 2});
        EXPECT_NEAR(centre.x, 300, 0.5);
        EXPECT_NEAR(centre.y, 200, 0.5);
    }
}

TEST_F(RenderShapes, NothingSpillsIntoTheBars) {
    // 4:3 output: bars 75 pixels high above and below. Boxes reaching out of
    // the scene, plain and turned, stop at its edge.
    SDL_Surface* s = Draw([](Node& root) {
        ColourBox(root, "Tall", {100, 500, 200, 600}, Color(1, 0, 0));
        Node* n = root.AddChild("Turned");
        n->EditRect().Place({0, 0}, {900, 0}, {300, 300});
        n->EditRect().rotation = 30;
        n->AddComponent<Image>()->SetColor(Color(1, 0, 0));
    }, 800, 600);
    EXPECT_TRUE(IsRed(PixelAt(s, 120, 76)));
    EXPECT_TRUE(IsRed(PixelAt(s, 562, 524)));
    for (int x = 0; x < 800; ++x) {
        ASSERT_FALSE(IsRed(PixelAt(s, x, 74))) << x;
        ASSERT_FALSE(IsRed(PixelAt(s, x, 526))) << x;
    }
}

TEST_F(RenderShapes, SceneWithItsOwnReferenceSizeIsLetterboxedToIt) {
    // A portrait scene in a landscape output: bars left and right.
    SDL_Surface* s = Draw([](Node& root) { ColourBox(root, "All", {0, 0, 720, 1280}, Color(1, 0, 0)); }, 1280, 720,
                          {720, 1280});
    const Bounds ink = InkBounds(s, 0, 0, -1, -1, IsRed);
    EXPECT_NEAR(ink.Height(), 720, 1);
    EXPECT_NEAR(ink.Width(), 720 * 720.0 / 1280, 1.5);
    EXPECT_NEAR(ink.minX, (1280 - 405) / 2, 1.5);
}

TEST_F(RenderShapes, LinearFillsColourOnlyTheirShare) {
    struct Case {
        Image::FillMethod method;
        int origin;
        float amount;
        Vec2 filled, empty;  // fractions of the box (y up)
    };
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
        {Image::FillMethod::Horizontal, 1, 0.5f, {0.75f, 0.5f}, {0.25f, 0.5f}},
        {Image::FillMethod::Horizontal, 0, 0.2f, {0.1f, 0.5f}, {0.3f, 0.5f}},
        {Image::FillMethod::Vertical, 0, 0.5f, {0.5f, 0.25f}, {0.5f, 0.75f}},
        {Image::FillMethod::Vertical, 1, 0.5f, {0.5f, 0.75f}, {0.5f, 0.25f}},
    };
    const Rect r{200, 100, 400, 300};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(int(c.method)) + "/" + std::to_string(c.origin) + "/" + std::to_string(c.amount));
        for (bool withPicture : {false, true}) {
            Draw([&](Node& root) {
                Image* img = ColourBox(root, "Bar", r, Color::White());
                if (withPicture) img->SetPicture(Load("UI/bar"));
                img->Edit().type = Image::Type::Filled;
                img->Edit().fillMethod = c.method;
                img->Edit().fillOrigin = c.origin;
                img->SetFillAmount(c.amount);
            });
            auto at = [&](Vec2 f) { return At({r.x + f.x * r.width, r.y + f.y * r.height}); };
            EXPECT_FALSE(IsBackground(at(c.filled))) << "picture " << withPicture;
            EXPECT_TRUE(IsBackground(at(c.empty))) << "picture " << withPicture;
        }
    }
    // The share is exact for a plain box: half of 400 units.
    Draw([&](Node& root) {
        Image* img = ColourBox(root, "Bar", r, Color::White());
        img->Edit().type = Image::Type::Filled;
        img->SetFillAmount(0.5f);
    });
    EXPECT_NEAR(InkBounds(renderer->Surface()).Width(), 200, 1);
}

TEST_F(RenderShapes, RadialFillSweepsFromItsOriginInItsDirection) {
    // A quarter of a turn covers exactly one quadrant of the box.
    struct Case {
        int origin;
        bool clockwise;
        Vec2 quadrant;  // the covered one, as a sign pair (x, y up)
    };
    const Case cases[] = {
        {0, true, {-1, -1}},   // from the bottom, clockwise on screen: lower left
        {0, false, {1, -1}},   // from the bottom, counter-clockwise: lower right
        {1, true, {1, -1}},    // from the right, clockwise: lower right
        {2, true, {1, 1}},     // from the top, clockwise: upper right
        {3, false, {-1, -1}},  // from the left, counter-clockwise: lower left
    };
    const Rect r{300, 100, 400, 400};
    const Vec2 centre = r.Center();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.origin) + (c.clockwise ? " cw" : " ccw"));
        Draw([&](Node& root) {
            Image* img = ColourBox(root, "Timer", r, Color(1, 0, 0));
            img->Edit().type = Image::Type::Filled;
            img->Edit().fillMethod = Image::FillMethod::Radial360;
            img->Edit().fillOrigin = c.origin;
            img->Edit().fillClockwise = c.clockwise;
            img->SetFillAmount(0.25f);
        });
        for (float qx : {-1.0f, 1.0f})
            for (float qy : {-1.0f, 1.0f}) {
                const bool covered = qx == c.quadrant.x && qy == c.quadrant.y;
                EXPECT_EQ(IsRed(At(centre + Vec2{qx * 100, qy * 100})), covered) << qx << "," << qy;
            }
    }
    // Three quarters leave one quadrant empty; nothing is drawn at zero.
    Draw([&](Node& root) {
        Image* img = ColourBox(root, "Timer", r, Color(1, 0, 0));
        img->Edit().type = Image::Type::Filled;
        img->Edit().fillMethod = Image::FillMethod::Radial360;
        img->SetFillAmount(0.75f);
    });
    EXPECT_TRUE(IsRed(At(centre + Vec2{-100, -100})));
    EXPECT_TRUE(IsRed(At(centre + Vec2{-100, 100})));
    EXPECT_TRUE(IsRed(At(centre + Vec2{100, 100})));
    EXPECT_TRUE(IsBackground(At(centre + Vec2{100, -100})));
    h->SceneRoot().Find("Timer")->Get<Image>()->SetFillAmount(0);
    EXPECT_TRUE(InkBounds(Redraw()).Empty());
}

TEST_F(RenderShapes, FadeGroupsMultiplyOpacityDownTheTree) {
    struct Case {
        float outer, inner;
        bool innerEnabled;
        int expectedRed;
    };
    const Case cases[] = {
        {0.5f, 1.0f, true, 128},
        {0.5f, 0.5f, true, 64},
        {0.5f, 0.5f, false, 128},  // a switched-off group does not fade
        {0.0f, 1.0f, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.outer) + " x " + std::to_string(c.inner));
        Draw([&](Node& root) {
            Node* outer = Box(root, "Outer", {0, 0, 1280, 720});
            outer->AddComponent<FadeGroup>()->SetAlpha(c.outer);
            Node* inner = Box(*outer, "Inner", {0, 0, 1280, 720});
            auto* g = inner->AddComponent<FadeGroup>();
            g->SetAlpha(c.inner);
            g->SetEnabled(c.innerEnabled);
            ColourBox(*inner, "Red", {100, 100, 200, 200}, Color(1, 0, 0));
        });
        EXPECT_NEAR(At({200, 200}).r, c.expectedRed, 2);
    }
    // The graphic's own alpha and the button tint multiply in too.
    Draw([&](Node& root) {
        Image* img = ColourBox(root, "Red", {100, 100, 200, 200}, Color(1, 0, 0, 0.5f));
        img->SetStateTint(Color(0.5f, 1, 1, 1));
    });
    EXPECT_NEAR(At({200, 200}).r, 64, 2);
}

TEST_F(RenderShapes, InactiveNodesAndDisabledImagesAreNotDrawn) {
    Draw([](Node& root) {
        ColourBox(root, "Hidden", {100, 100, 100, 100}, Color(1, 0, 0))->GetNode().Hide();
        Node* parent = Box(root, "HiddenParent", {300, 100, 300, 300});
        ColourBox(*parent, "Child", {0, 0, 100, 100}, Color(1, 0, 0));
        parent->Hide();
        ColourBox(root, "Off", {700, 100, 100, 100}, Color(1, 0, 0))->SetEnabled(false);
    });
    EXPECT_TRUE(InkBounds(renderer->Surface()).Empty());
}

TEST_F(RenderShapes, LaterSiblingsAndKeptNodesDrawOnTop) {
    Draw([](Node& root) {
        ColourBox(root, "Under", {100, 100, 300, 300}, Color(1, 0, 0));
        ColourBox(root, "Over", {200, 200, 300, 300}, Color(0, 0, 1));
    });
    EXPECT_EQ(At({250, 250}).b, 255);
    EXPECT_EQ(At({150, 150}).r, 255);

    // A node kept across scene loads sits above the scene.
    Node* kept = h->SceneRoot().AddChild("Kept");
    kept->EditRect().Place({0, 0}, {120, 120}, {50, 50}, {0, 0});
    kept->AddComponent<Image>()->SetColor(Color(0, 1, 0));
    kept->DontDestroyOnLoad();
    Draw([](Node& root) { ColourBox(root, "Scene", {0, 0, 1280, 720}, Color(1, 0, 0)); });
    EXPECT_EQ(At({130, 130}).g, 255);
    EXPECT_EQ(At({300, 300}).r, 255);
}

TEST_F(RenderShapes, RotatedBoxTurnsAboutItsPivot) {
    // 300×100, pivot at its centre (640, 360), a quarter turn: 100 wide and 300 tall on screen.
    Draw([](Node& root) {
        Node* n = root.AddChild("Turned");
        n->EditRect().Place({0, 0}, {640, 360}, {300, 100});
        n->EditRect().rotation = 90;
        n->AddComponent<Image>()->SetColor(Color(1, 0, 0));
    });
    const Bounds ink = InkBounds(renderer->Surface());
    EXPECT_NEAR(ink.Width(), 100, 2);
    EXPECT_NEAR(ink.Height(), 300, 2);
    EXPECT_NEAR((ink.minX + ink.maxX) / 2.0, 640, 1.5);
    EXPECT_NEAR((ink.minY + ink.maxY) / 2.0, 360, 1.5);

    // A child turns with its parent: 45° shows a diamond, whose corners are empty.
    Draw([](Node& root) {
        Node* n = root.AddChild("Parent");
        n->EditRect().Place({0, 0}, {640, 360}, {200, 200});
        n->EditRect().rotation = 45;
        Node* c = n->AddChild("Child");
        c->EditRect().Stretch();
        c->AddComponent<Image>()->SetColor(Color(1, 0, 0));
    });
    const Bounds diamond = InkBounds(renderer->Surface());
    EXPECT_NEAR(diamond.Width(), 283, 3);
    EXPECT_TRUE(IsRed(At({640, 360 + 130})));
    EXPECT_TRUE(IsBackground(At({640 - 90, 360 + 90})));
}

TEST_F(RenderShapes, NineSliceKeepsCornersWhileStretching) {
    // The panel has 16-pixel round corners in a 64-pixel picture.
    const Rect r{100, 100, 800, 240};
    for (float ppu : {1.0f, 2.0f}) {
        SCOPED_TRACE(ppu);
        Draw([&](Node& root) {
            Image* img = ColourBox(root, "Panel", r, Color::White());
            img->SetPicture(Load("UI/panel"));
            img->Edit().type = Image::Type::Sliced;
            img->SetSlices(16);
            img->Edit().slicePixelsPerUnit = ppu;
        });
        const float corner = 16 / ppu;  // shown corner size in scene units
        const float top = r.y + r.height;
        // Just inside the very corner the rounding leaves it clear.
        EXPECT_TRUE(IsBackground(At({r.x + 1, top - 1})));
        // Past the corner, the top edge is solid right up to the rim: the
        // corners were not stretched across the wide box.
        EXPECT_TRUE(IsWhite(At({r.x + corner + 2, top - 1.5f})));
        EXPECT_TRUE(IsWhite(At({r.x + r.width - corner - 2, r.y + 1.5f})));
        // The corner's diagonal is clear just outside the arc and solid inside it.
        EXPECT_TRUE(IsBackground(At({r.x + corner * 0.15f, top - corner * 0.15f})));
        EXPECT_TRUE(IsWhite(At({r.x + corner * 0.5f, top - corner * 0.5f})));
        EXPECT_TRUE(IsWhite(At(r.Center())));
    }
    // At a scale that puts piece edges between pixels the pieces still meet without a seam.
    Draw([&](Node& root) {
        Image* img = ColourBox(root, "Panel", r, Color::White());
        img->SetPicture(Load("UI/panel"));
        img->Edit().type = Image::Type::Sliced;
        img->SetSlices(16);
    }, 1024, 768);
    const SDL_Point from = Screen({r.x + 1, r.y + r.height / 2}), to = Screen({r.x + r.width - 1, r.y + 1});
    for (int x = from.x + 1; x < to.x; ++x) EXPECT_TRUE(IsWhite(PixelAt(renderer->Surface(), x, from.y))) << x;
    for (int y = Screen({0, r.y + r.height - 17}).y; y < to.y; ++y)
        EXPECT_TRUE(IsWhite(PixelAt(renderer->Surface(), Screen(r.Center()).x, y))) << y;

    // For contrast: the same picture stretched plainly rounds far along the edge.
    Draw([&](Node& root) {
        Image* img = ColourBox(root, "Panel", r, Color::White());
        img->SetPicture(Load("UI/panel"));
    });
    EXPECT_TRUE(IsBackground(At({r.x + 18, r.y + r.height - 1.5f})));
}

TEST_F(RenderShapes, NineSliceWhoseBordersMeetHasNoGapBetweenThem) {
    // The timer's track: a bar 16 pixels high with ends of 8, shown 30
    // high; and a capsule cut at half its height (the puzzle's highlight), shown
    // taller than its ends. The middle, which no picture rows are left for, is solid.
    struct Case {
        const char* picture;
        float slices;
        Rect rect;
    };
    const Case cases[] = {{"UI/bar", 8, {100, 300, 700, 30}}, {"UI/capsule", 32, {100, 150, 600, 100}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        Draw([&](Node& root) {
            Image* img = ColourBox(root, "Track", c.rect, Color::White());
            img->SetPicture(Load(c.picture));
            img->Edit().type = Image::Type::Sliced;
            img->SetSlices(c.slices);
        });
        for (float x : {c.rect.x + c.rect.width * 0.25f, c.rect.Center().x, c.rect.x + c.rect.width * 0.75f})
            for (float y :
                 {c.rect.y + c.rect.height * 0.3f, c.rect.Center().y, c.rect.y + c.rect.height * 0.7f})
                EXPECT_TRUE(IsWhite(At({x, y}))) << x << "," << y;
    }
}

TEST_F(RenderShapes, NineSliceTintsEveryPiece) {
    Draw([&](Node& root) {
        Image* img = ColourBox(root, "Panel", {100, 100, 600, 300}, Color(0, 0.5f, 1));
        img->SetPicture(Load("UI/panel"));
        img->Edit().type = Image::Type::Sliced;
        img->SetSlices(16);
    });
    for (Vec2 p : {Vec2{110, 110}, Vec2{400, 105}, Vec2{400, 250}, Vec2{690, 390}}) {
        const Rgba c = At(p);
        EXPECT_EQ(c.r, 0) << p.x << "," << p.y;
        EXPECT_NEAR(c.g, 128, 1);
        EXPECT_EQ(c.b, 255);
    }
}

}  // namespace
}  // namespace nadi::test
