// A node drawn as one picture while it turns (a wheel of wedges, icons and
// names): it looks as its parts turned one by one; turning on, it is the one
// picture turned, made once; a change to a part makes it again; come to rest,
// its parts are drawn and the picture goes.
#include <cmath>

#include "platform/ui/DrawnAsOne.h"
#include "platform/ui/Text.h"
#include "tests/render/RenderFixture.h"

namespace nadi::test {
namespace {

using RenderLayer = RenderTest;

// A disc of two coloured halves with a picture and a word on it.
void Wheel(Node& root, IResources& res, bool asOne) {
    ColourBox(root, "Sky", {0, 0, 1280, 720}, Color::Bytes(0x8E, 0xD1, 0xFC));
    Node* holder = Box(root, "Holder", {340, 60, 600, 600});
    if (asOne) holder->AddComponent<DrawnAsOne>()->margin = 10;
    Image* base = Box(*holder, "Base", {-8, -8, 616, 616})->AddComponent<Image>();
    base->SetPicture(res.LoadPicture("UI/circle"));
    for (int i = 0; i < 2; ++i) {
        Image* half = Box(*holder, "Half" + std::to_string(i), {0, 0, 600, 600})->AddComponent<Image>();
        half->SetPicture(res.LoadPicture("UI/circle"));
        half->SetColor(i == 0 ? Color(0.9f, 0.3f, 0.4f) : Color(0.3f, 0.7f, 0.4f));
        half->Edit().type = Image::Type::Filled;
        half->Edit().fillMethod = Image::FillMethod::Radial360;
        half->Edit().fillOrigin = 2 * i;
        half->SetFillAmount(0.5f);
    }
    Box(*holder, "Apple", {380, 250, 160, 160})
        ->AddComponent<Image>()
        ->SetPicture(res.LoadPicture("Images/蘋果"));
    Text* word = Box(*holder, "Word", {100, 250, 200, 100})->AddComponent<Text>();
    word->SetText("蘋果");
    word->Edit().fontSize = 64;
    word->SetColor(Color::Bytes(0x2D, 0x33, 0x4A));
}

long Differing(const SDL_Surface* a, const SDL_Surface* b, int tolerance) {
    long n = 0;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            const Rgba p = PixelAt(a, x, y), q = PixelAt(b, x, y);
            n += std::abs(p.r - q.r) > tolerance || std::abs(p.g - q.g) > tolerance ||
                 std::abs(p.b - q.b) > tolerance;
        }
    return n;
}

TEST_F(RenderLayer, TurnedItLooksAsItsPartsTurnedOneByOne) {
    // A quarter turn puts every texel on a pixel, both ways.
    Draw([&](Node& root) {
        Wheel(root, h->Resources(), false);
        h->SceneRoot().Find("Holder")->EditRect().rotation = 90;
    });
    SDL_Surface* parts = SDL_DuplicateSurface(renderer->Surface());
    renderer.reset();
    Draw([&](Node& root) {
        Wheel(root, h->Resources(), true);
        h->SceneRoot().Find("Holder")->EditRect().rotation = 90;
    });
    // Only colours rounded where parts are partly clear (the rim's edge).
    // Only along edges, where the one picture is sampled once more than its
    // parts were: the rim, the seams, the apple's outline.
    ASSERT_TRUE(parts);
    EXPECT_LT(Differing(parts, renderer->Surface(), 24), 600 * 600 / 50);
    for (const Vec2 inside : {Vec2{640, 220}, Vec2{640, 500}, Vec2{500, 360}, Vec2{780, 300}}) {
        const SDL_Point p = Screen(inside);
        const Rgba a = PixelAt(parts, p.x, p.y), b = PixelAt(renderer->Surface(), p.x, p.y);
        EXPECT_TRUE(std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3)
            << inside.x << "," << inside.y;
    }
    EXPECT_LT(renderer->LastDrawCalls(), 6);  // the sky and one picture, not every part
    SDL_FreeSurface(parts);
}

TEST_F(RenderLayer, TurningItTurnsOnePictureMadeOnceAndAChangedPartMakesItAgain) {
    Draw([&](Node& root) { Wheel(root, h->Resources(), true); });
    Node& holder = *h->SceneRoot().Find("Holder");
    long made = 0;
    for (int i = 1; i <= 10; ++i) {
        holder.EditRect().rotation = 7.0f * float(i);
        h.Step();
        Redraw();
        ASSERT_TRUE(renderer->LastFrameDrawn());
        if (i == 1) {
            made = renderer->TexturesCreated();  // the picture, made as it starts to turn
        } else {
            EXPECT_LE(renderer->LastDrawCalls(), 4) << "the sky where it moved, and the one picture";
        }
    }
    EXPECT_EQ(renderer->TexturesCreated(), made) << "the one picture, turned";
    // Turned as a whole: the word's side of the wheel moved round with it.
    holder.EditRect().rotation = 180;
    h.Step();
    Redraw();
    SDL_Surface* turned = SDL_DuplicateSurface(renderer->Surface());
    auto fresh = SdlRenderer::CreateOffscreen(1280, 720, NADI_TEST_ASSETS);
    h->SceneRoot().Find("Holder")->Get<DrawnAsOne>()->SetEnabled(false);
    fresh->Render(h.engine());
    EXPECT_LT(Differing(turned, fresh->Surface(), 24), 600 * 600 / 50);  // resampled once more, nothing moved
    h->SceneRoot().Find("Holder")->Get<DrawnAsOne>()->SetEnabled(true);
    SDL_FreeSurface(turned);

    // A part that changes is seen: the picture is made again.
    h->SceneRoot().Find("Holder/Word")->Get<Text>()->SetText("香蕉");
    h.Step();
    Redraw();
    EXPECT_GT(renderer->TexturesCreated(), made);
    h.Step();
    Redraw();
    const long remade = renderer->TexturesCreated();
    h.Step();
    Redraw();
    EXPECT_EQ(renderer->TexturesCreated(), remade) << "and only once";

    // At rest: the parts, and the picture's memory back.
    const std::size_t turning = renderer->TextureBytes();
    holder.EditRect().rotation = 0;
    h.Step();
    Redraw();
    EXPECT_GT(renderer->LastDrawCalls(), 4);
    EXPECT_LT(renderer->TextureBytes() + 600 * 600 * 4, turning + 64 * 1024);
}

}  // namespace
}  // namespace nadi::test
