// Pictures from files and from code, their raster sizes, the caches, particles
// and saving the frame.
#include <SDL_image.h>

#include <cmath>
#include <filesystem>

#include "tests/render/RenderFixture.h"
#include "platform/ui/ParticleEffect.h"

namespace nadi::test {
namespace {

using RenderPicture = RenderTest;

Image* PictureBox(Node& root, Picture picture, Rect r) {
    Image* img = ColourBox(root, "Picture", r, Color::White());
    img->SetPicture(std::move(picture));
    return img;
}

// Mean colour difference over a region between the frame and a picture rasterised straight at that size.
double DifferenceFromDirectRaster(const SDL_Surface* frame, const std::string& svg, int x0, int y0, int size) {
    SDL_RWops* rw = SDL_RWFromFile(svg.c_str(), "rb");
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, size, size);
    SDL_RWclose(rw);
    SDL_Surface* direct = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    double total = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const Rgba want = PixelAt(direct, x, y), got = PixelAt(frame, x0 + x, y0 + y);
            // The frame shows the picture over black.
            const double a = want.a / 255.0;
            total += std::fabs(want.r * a - got.r) + std::fabs(want.g * a - got.g) + std::fabs(want.b * a - got.b);
        }
    SDL_FreeSurface(direct);
    return total / (size * size * 3.0);
}

TEST_F(RenderPicture, SvgIsRasterisedAtTheSizeItIsShown) {
    // The emoji has only a 36-unit view box; at 200 pixels it must be as
    // sharp as a picture drawn at 200 to begin with.
    const Picture apple = Load("Images/蘋果");
    ASSERT_TRUE(apple);
    ASSERT_EQ(apple->width, 36);
    SDL_Surface* s = Draw([&](Node& root) { PictureBox(root, apple, {540, 260, 200, 200}); });
    const Bounds ink = InkBounds(s);
    EXPECT_GT(std::max(ink.Width(), ink.Height()), 185);
    EXPECT_LE(ink.maxX, 740);
    EXPECT_GE(ink.minX, 540);
    const double sharp = DifferenceFromDirectRaster(s, apple->filePath, 540, 260, 200);
    EXPECT_LT(sharp, 1.5);

    // What a 36-pixel raster blown up would have looked like, for scale.
    SDL_RWops* rw = SDL_RWFromFile(apple->filePath.c_str(), "rb");
    SDL_Surface* small = IMG_LoadSizedSVG_RW(rw, 36, 36);
    SDL_RWclose(rw);
    SDL_Surface* blown = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(blown, nullptr, SDL_MapRGBA(blown->format, 0, 0, 0, 255));
    SDL_Rect dst{540, 260, 200, 200};
    SDL_SetSurfaceBlendMode(small, SDL_BLENDMODE_BLEND);
    SDL_BlitScaled(small, nullptr, blown, &dst);
    EXPECT_GT(DifferenceFromDirectRaster(blown, apple->filePath, 540, 260, 200), sharp * 2);
    SDL_FreeSurface(small);
    SDL_FreeSurface(blown);
}

TEST_F(RenderPicture, PreserveAspectKeepsThePictureSquareInAWideRect) {
    for (bool keep : {true, false}) {
        SDL_Surface* s = Draw([&](Node& root) {
            PictureBox(root, Load("UI/circle"), {240, 260, 800, 200})->Edit().preserveAspect = keep;
        });
        const Bounds ink = InkBounds(s);
        if (keep) {
            EXPECT_NEAR(ink.Width(), 200, 4);
            EXPECT_NEAR((ink.minX + ink.maxX) / 2.0, 640, 2);
        } else {
            EXPECT_GT(ink.Width(), 760);
        }
        EXPECT_NEAR(ink.Height(), 200, 4);
    }
}

TEST_F(RenderPicture, PixelsMadeInCodeAreDrawnAndTinted) {
    // A 2×1 picture: red then green; stretched over 400×100.
    auto asset = std::make_shared<PictureAsset>();
    asset->name = "made";
    asset->width = 2;
    asset->height = 1;
    asset->rgba = {255, 0, 0, 255, 0, 255, 0, 255};
    SDL_Surface* s = Draw([&](Node& root) { PictureBox(root, asset, {100, 100, 400, 100}); });
    (void)s;
    EXPECT_TRUE(IsRed(At({150, 150})));
    EXPECT_EQ(At({450, 150}).g, 255);
    h->SceneRoot().Find("Picture")->Get<Image>()->SetColor(Color(0.5f, 0.5f, 0.5f));
    Redraw();
    EXPECT_NEAR(At({150, 150}).r, 128, 1);
}

TEST_F(RenderPicture, RotatedPictureTurnsAboutItsCentreAndStaysWhole) {
    auto draw = [&](const char* path, float degrees) {
        SDL_Surface* s = Draw([&](Node& root) {
            Image* img = PictureBox(root, Load(path), {0, 0, 200, 200});
            img->GetNode().EditRect().Place({0, 0}, {640, 360}, {200, 200});
            img->GetNode().EditRect().rotation = degrees;
        });
        return InkBounds(s);
    };
    // A disc looks the same at any turn: same place, same size.
    const Bounds disc = draw("UI/circle", 30);
    EXPECT_NEAR(disc.Width(), 200, 4);
    EXPECT_NEAR(disc.Height(), 200, 4);
    EXPECT_NEAR((disc.minX + disc.maxX) / 2.0, 640, 1.5);
    EXPECT_NEAR((disc.minY + disc.maxY) / 2.0, 360, 1.5);
    // A star keeps its area when turned, and its top point leans left for a
    // counter-clockwise turn.
    const Bounds upright = draw("UI/star", 0), turned = draw("UI/star", 30);
    EXPECT_NEAR(double(turned.count) / upright.count, 1.0, 0.05);
    SDL_Surface* s = renderer->Surface();
    int topX = -1;
    for (int x = 0; x < s->w && topX < 0; ++x)
        if (!IsBackground(PixelAt(s, x, turned.minY))) topX = x;
    EXPECT_LT(topX, 640);
}

TEST_F(RenderPicture, BrokenPictureIsReportedOnceAndSkipped) {
    const auto folder = std::filesystem::temp_directory_path() / "nadi_render_broken";
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "broken.png").string();
    { FILE* f = std::fopen(file.c_str(), "wb"); std::fputs("not a png", f); std::fclose(f); }
    auto asset = std::make_shared<PictureAsset>();
    asset->name = "broken";
    asset->filePath = file;
    Draw([&](Node& root) {
        PictureBox(root, asset, {100, 100, 200, 200});
        ColourBox(root, "Red", {400, 100, 100, 100}, Color(1, 0, 0));
    });
    Redraw();
    int warnings = 0;
    for (const auto& line : h.log.Lines())
        if (line.level == LogLevel::Warning && line.text.find("broken.png") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(IsBackground(At({200, 200})));
    EXPECT_TRUE(IsRed(At({450, 150})));
}

// A scene with a bit of everything, used to look at and to count textures.
void Showcase(Node& root, IResources& res) {
    ColourBox(root, "Sky", {0, 0, 1280, 720}, Color::Bytes(0x8E, 0xD1, 0xFC));
    Image* panel = ColourBox(root, "Panel", {40, 40, 560, 300}, Color::Bytes(0xFF, 0xF8, 0xE7));
    panel->SetPicture(res.LoadPicture("UI/panel"));
    panel->Edit().type = Image::Type::Sliced;
    panel->SetSlices(16);
    Image* apple = ColourBox(root, "Apple", {80, 400, 260, 260}, Color::White());
    apple->SetPicture(res.LoadPicture("Images/蘋果"));
    apple->Edit().preserveAspect = true;
    Image* turned = ColourBox(root, "Turned", {0, 0, 200, 200}, Color::White());
    turned->SetPicture(res.LoadPicture("Images/兔子"));
    turned->GetNode().EditRect().Place({0, 0}, {520, 530}, {200, 200});
    turned->GetNode().EditRect().rotation = -20;
    Image* bar = ColourBox(root, "Bar", {700, 600, 520, 50}, Color::Bytes(0x5C, 0xC8, 0x6A));
    bar->Edit().type = Image::Type::Filled;
    bar->SetFillAmount(0.6f);
    Image* timer = ColourBox(root, "Timer", {720, 360, 200, 200}, Color::Bytes(0xF2, 0x5F, 0x7A));
    timer->SetPicture(res.LoadPicture("UI/circle"));
    timer->Edit().type = Image::Type::Filled;
    timer->Edit().fillMethod = Image::FillMethod::Radial360;
    timer->Edit().fillOrigin = 2;
    timer->SetFillAmount(0.7f);
    Image* button = ColourBox(root, "Button", {960, 400, 260, 120}, Color::Bytes(0xFF, 0xC8, 0x3D));
    button->SetPicture(res.LoadPicture("UI/button"));
    button->Edit().type = Image::Type::Sliced;
    button->SetSlices(20);
    Text* word = Box(button->GetNode(), "Text", {0, 0, 260, 120})->AddComponent<Text>();
    word->SetText("開始");
    word->Edit().fontSize = 56;
    word->Edit().bold = true;
    word->SetColor(Color::Bytes(0x2D, 0x33, 0x4A));
    Text* title = Box(*panel->NodePtr(), "Title", {20, 20, 520, 260})->AddComponent<Text>();
    title->SetText("小朋友，一起來認識蘋果、香蕉和兔子吧！");
    title->Edit().fontSize = 48;
    title->SetColor(Color::Bytes(0x2D, 0x33, 0x4A));
    title->Edit().alignment = Alignment::UpperLeft;
    Text* score = Box(root, "Score", {700, 250, 540, 90})->AddComponent<Text>();
    score->SetText("分數 120");
    score->Edit().fontSize = 64;
    score->Edit().outline = true;
    score->SetColor(Color::White());
}

TEST_F(RenderPicture, UnchangedFramesMakeNoTexturesAndIdleOnesAreLetGo) {
    Draw([&](Node& root) { Showcase(root, h->Resources()); });
    const long made = renderer->TexturesCreated();
    EXPECT_GT(made, 6);
    for (int i = 0; i < 5; ++i) {
        h.Step();
        Redraw();
    }
    EXPECT_EQ(renderer->TexturesCreated(), made);

    // A new word makes one text; the rest is reused.
    h->SceneRoot().Find("Score")->Get<Text>()->SetText("分數 130");
    Redraw();
    EXPECT_GT(renderer->TexturesCreated(), made);
    EXPECT_LE(renderer->TexturesCreated(), made + 2);  // the glyphs and their outline

    // Nothing drawn for longer than the idle time: everything is let go.
    const size_t kept = renderer->TexturesKept();
    for (Node* n : h->SceneRoot().Children()) n->Hide();
    h.StepSeconds(SdlRenderer::kIdleSeconds + 2);
    Redraw();
    EXPECT_LT(renderer->TexturesKept(), kept);
    EXPECT_EQ(renderer->TexturesKept(), 0u);
}

TEST_F(RenderPicture, AStillScreenKeepsEverythingItShowsAndNeverWaitsToTidyIt) {
    // Frames that draw what the last one did take its commands as they are;
    // what they show is still in use, however long the screen stays.
    Draw([&](Node& root) { Showcase(root, h->Resources()); });
    auto frame = [&] {
        h.Step();
        Redraw();
        if (renderer->SecondsUntilTidy() <= 0) renderer->Tidy();
    };
    // What was only made on the way (a word's glyphs before their colour) goes.
    for (int i = 0; i < 2 * 60; ++i) frame();
    const long made = renderer->TexturesCreated(), copies = renderer->CopiesCreated();
    for (int i = 0; i < 3 * 60; ++i) {
        frame();
        ASSERT_GT(renderer->SecondsUntilTidy(), SdlRenderer::kIdleSeconds / 4) << i;
    }
    EXPECT_EQ(renderer->TexturesCreated(), made);
    EXPECT_EQ(renderer->CopiesCreated(), copies);
}

// A tint reaches the screen however the picture is drawn: copied plainly
// (a tinted copy), turned, or as part of a disc (triangles that take the tint).
TEST_F(RenderPicture, ATintShowsOnPlainTurnedAndPartlyFilledPictures) {
    struct Case {
        const char* what;
        void (*shape)(Image&);
    } cases[] = {
        {"plain", [](Image&) {}},
        {"turned", [](Image& img) { img.GetNode().EditRect().rotation = 30; }},
        {"part of a disc",
         [](Image& img) {
             img.Edit().type = Image::Type::Filled;
             img.Edit().fillMethod = Image::FillMethod::Radial360;
             img.SetFillAmount(0.75f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_Surface* s = Draw([&](Node& root) {
            Image* img = PictureBox(root, Load("UI/circle"), {540, 260, 200, 200});
            img->SetColor(Color(1, 0, 0));
            c.shape(*img);
        });
        // Inside the disc, in the part a three-quarter fill keeps.
        EXPECT_TRUE(IsRed(PixelAt(s, 640 - 40, 360 + 40))) << int(PixelAt(s, 600, 400).g);
    }
}

// A still screen draws no frames, yet what it stopped showing still goes in
// time; what it shows stays, and a later partial redraw still draws it.
TEST_F(RenderPicture, AScreenAtRestLetsGoOfWhatItNoLongerShows) {
    Draw([&](Node& root) {
        PictureBox(root, Load("Images/蘋果"), {100, 100, 300, 300});
        PictureBox(root, Load("Images/企鵝"), {700, 100, 300, 300})->GetNode().name = "Gone";
    });
    h->SceneRoot().Find("Gone")->Hide();
    h.Step();
    Redraw();
    EXPECT_LT(renderer->SecondsUntilTidy(), SdlRenderer::kIdleSeconds + 1);
    const std::size_t shown = InkBounds(renderer->Surface()).count;
    const std::size_t before = renderer->TextureBytes();

    h.clock->Advance(renderer->SecondsUntilTidy());  // asleep, no frame stepped
    renderer->Tidy();
    EXPECT_LT(renderer->TextureBytes(), before);
    EXPECT_GT(renderer->TextureBytes(), 0u);
    EXPECT_TRUE(std::isinf(renderer->SecondsUntilTidy()));
    h->SceneRoot().Find("Picture")->EditRect().anchoredPosition.x +=
        1;  // a partial redraw from the kept textures
    h.Step();
    Redraw();
    EXPECT_TRUE(renderer->LastFrameDrawn());
    EXPECT_NEAR(double(InkBounds(renderer->Surface()).count), double(shown), shown * 0.05);
}

TEST_F(RenderPicture, ATextChangingColourOrAPanelGrowingEveryFrameLeavesNoTexturesBehind) {
    Draw([&](Node& root) { Showcase(root, h->Resources()); });
    const size_t kept = renderer->TexturesKept();
    Text* word = h->SceneRoot().Find("Button/Text")->Get<Text>();
    Node& panel = *h->SceneRoot().Find("Panel");
    for (int i = 1; i <= 40; ++i) {
        word->SetColor(Color(i / 40.0f, 0.2f, 0.3f));
        panel.EditRect().sizeDelta.x += 3;
        h.Step();
        Redraw();
    }
    // What the last frame shows, and at most the copies of the frame before it.
    EXPECT_LE(renderer->TexturesKept(), kept + 12);
}

TEST_F(RenderPicture, ATurnedPictureIsTurnedOnceAndCopiedAndOneTurningKeepsNoCopyOfEachAngle) {
    Image* toy = nullptr;
    Draw([&](Node& root) {
        toy = PictureBox(root, Load("Images/蘋果"), {500, 200, 200, 200});
        toy->GetNode().EditRect().rotation = 30;
    });
    const long turned = renderer->CopiesCreated();
    EXPECT_GT(InkBounds(renderer->Surface()).count, 1000);
    // The window shown again: drawn whole from the copy it has.
    renderer->Invalidate();
    Redraw();
    EXPECT_EQ(renderer->CopiesCreated(), turned);
    // Turning frame by frame: a copy a frame, each let go the frame after.
    const std::size_t kept = renderer->TexturesKept();
    for (int i = 1; i <= 20; ++i) {
        toy->GetNode().EditRect().rotation = 30 + 2.0f * float(i);
        h.Step();
        Redraw();
    }
    EXPECT_LE(renderer->TexturesKept(), kept + 1);
}

// A wrong answer's shake turns a picture back and forth for a few frames: it
// is copied turned, with no triangles and no copy of its own for each angle,
// and once it holds still it is drawn as a fresh renderer draws it.
TEST_F(RenderPicture, AShakingPictureIsCopiedTurnedAndHeldStillLooksAsIfDrawnFresh) {
    Image* toy = nullptr;
    Draw([&](Node& root) { toy = PictureBox(root, Load("Images/蘋果"), {500, 200, 200, 200}); });
    const long made = renderer->CopiesCreated();
    for (int i = 1; i <= 24; ++i) {
        toy->GetNode().EditRect().rotation = 12.0f * std::sin(float(i));
        h.Step();
        Redraw();
        EXPECT_GT(InkBounds(renderer->Surface()).count, 1000) << "frame " << i;
    }
    EXPECT_EQ(renderer->CopiesCreated(), made) << "a turned copy was made for a single frame";
    h.Step();  // the frame after it stopped
    Redraw();
    auto fresh = SdlRenderer::CreateOffscreen(1280, 720, NADI_TEST_ASSETS);
    ASSERT_TRUE(fresh);
    fresh->Render(h.engine());
    long differing = 0;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) {
            const Rgba a = PixelAt(renderer->Surface(), x, y), b = PixelAt(fresh->Surface(), x, y);
            differing += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    EXPECT_EQ(differing, 0);
}

TEST_F(RenderPicture, AnEmptyingBarCopiesItsFilledPartOutOfOneStretch) {
    // The bar's picture is rasterised at a size of its own and stretched to
    // the box; the filled part is the whole bar's pixels, cut off, and a bar
    // moving every frame does not make a texture for every width it passes.
    const Rect r{200, 300, 517, 37};
    Image* bar = nullptr;
    Draw([&](Node& root) {
        bar = PictureBox(root, Load("Images/蘋果"), r);
        bar->Edit().type = Image::Type::Filled;
        bar->Edit().fillMethod = Image::FillMethod::Horizontal;
    });
    std::vector<Rgba> whole;
    const SDL_Point left = Screen({r.x, r.y + r.height / 2});
    for (int x = 0; x < 517; ++x) whole.push_back(PixelAt(renderer->Surface(), left.x + x, left.y));
    const long made = renderer->CopiesCreated();
    for (int i = 1; i <= 40; ++i) {
        bar->SetFillAmount(1 - i / 50.0f);
        h.Step();
        Redraw();
    }
    EXPECT_LE(renderer->CopiesCreated(), made + 1);
    const int filled = int(517 * (1 - 40 / 50.0f));
    for (int x = 0; x < 517; ++x) {
        const Rgba now = PixelAt(renderer->Surface(), left.x + x, left.y);
        if (x < filled - 1) {
            ASSERT_TRUE(now.r == whole[x].r && now.g == whole[x].g && now.b == whole[x].b) << x;
        } else if (x > filled + 1) {
            ASSERT_TRUE(IsBackground(now)) << x;
        }
    }
}

TEST_F(RenderPicture, AGrowingPanelMakesNoCopiesUntilItHoldsStillAndThenLooksAsIfDrawnFresh) {
    Draw([&](Node& root) { Showcase(root, h->Resources()); });
    Node& panel = *h->SceneRoot().Find("Panel");
    const long made = renderer->CopiesCreated();
    for (int i = 1; i <= 20; ++i) {
        panel.EditRect().sizeDelta += Vec2{7, 3};
        h.Step();
        Redraw();
        // Drawn in full while it grows: its middle and its far corner.
        const Rect r{40, 40, 560.0f + 7 * i, 300.0f + 3 * i};
        EXPECT_FALSE(IsBackground(At(r.Center())));
        EXPECT_FALSE(IsBackground(At({r.x + r.width - 20, r.y + r.height - 20})));
    }
    EXPECT_LE(renderer->CopiesCreated(), made + 1);
    h.Step();  // the frame after it stopped
    Redraw();
    EXPECT_GT(renderer->CopiesCreated(), made);
    const SDL_Surface* settled = renderer->Surface();
    auto fresh = SdlRenderer::CreateOffscreen(1280, 720, NADI_TEST_ASSETS);
    ASSERT_TRUE(fresh);
    fresh->Render(h.engine());
    const SDL_Surface* other = fresh->Surface();
    long differing = 0;
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) {
            const Rgba a = PixelAt(settled, x, y), b = PixelAt(other, x, y);
            differing += a.r != b.r || a.g != b.g || a.b != b.b;
        }
    EXPECT_EQ(differing, 0);
}

TEST_F(RenderPicture, SvgRasterSizesComeInSteps) {
    const int firstWidth =
        InkBounds(Draw([&](Node& root) { PictureBox(root, Load("Images/蘋果"), {500, 200, 200, 200}); })).Width();
    const long made = renderer->TexturesCreated();
    Node* picture = h->SceneRoot().Find("Picture");
    // A few pixels larger stays in the same 16-pixel step.
    picture->EditRect().sizeDelta = {204, 204};
    Redraw();
    EXPECT_EQ(renderer->TexturesCreated(), made);
    // While it grows it is drawn from the raster it has, at its new size;
    // the raster of that size comes in the first frame it holds still.
    picture->EditRect().sizeDelta = {260, 260};
    const int movingWidth = InkBounds(Redraw()).Width();
    EXPECT_EQ(renderer->TexturesCreated(), made);
    const int stillWidth = InkBounds(Redraw()).Width();
    EXPECT_EQ(renderer->TexturesCreated(), made + 1);
    EXPECT_NEAR(movingWidth, firstWidth * 1.3, 4);
    EXPECT_NEAR(movingWidth, stillWidth, 3);
    // Far larger than its raster, it is made again at once.
    picture->EditRect().sizeDelta = {520, 520};
    Redraw();
    EXPECT_EQ(renderer->TexturesCreated(), made + 2);
}

// A picture that grows frame by frame keeps only the raster it shows, not one for every size it passed.
TEST_F(RenderPicture, AGrowingPictureLetsItsOldRastersGo) {
    Draw([&](Node& root) { PictureBox(root, Load("Images/蘋果"), {300, 100, 16, 16}); });
    const std::size_t before = renderer->TextureBytes();
    Node* picture = h->SceneRoot().Find("Picture");
    for (float size = 16; size <= 480; size *= 1.25f) {
        picture->EditRect().sizeDelta = {size, size};
        Redraw();
    }
    Redraw();
    // The raster of its last size, and the copy of it drawn to the size shown.
    EXPECT_LE(renderer->TextureBytes() - before, std::size_t(2 * 480 * 480 * 4));
}

TEST_F(RenderPicture, ParticlesFlyAndFade) {
    Draw([](Node& root) {
        Node* n = Box(root, "Burst", {600, 320, 80, 80});
        auto* fx = n->AddComponent<ParticleEffect>();
        fx->color = Color(1, 1, 0);
        fx->count = 12;
    });
    EXPECT_TRUE(InkBounds(renderer->Surface()).Empty());
    h->SceneRoot().Find("Burst")->Get<ParticleEffect>()->Play();
    h.StepFrames(10);
    const Bounds flying = InkBounds(Redraw());
    EXPECT_GT(flying.count, 200);
    EXPECT_GT(flying.Width(), 60);
    h.StepSeconds(1.0);
    EXPECT_TRUE(InkBounds(Redraw()).Empty());
}

TEST_F(RenderPicture, SavesTheFrameAsPng) {
    const auto folder = std::filesystem::temp_directory_path() / "nadi_render_png";
    std::filesystem::create_directories(folder);
    const std::string path = (folder / "frame.png").string();
    auto fresh = SdlRenderer::CreateOffscreen(320, 180, NADI_TEST_ASSETS);
    EXPECT_FALSE(fresh->SavePng(path));  // nothing drawn yet
    Draw([](Node& root) { ColourBox(root, "Red", {0, 0, 640, 720}, Color(1, 0, 0)); }, 320, 180);
    ASSERT_TRUE(renderer->SavePng(path));
    SDL_Surface* back = IMG_Load(path.c_str());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->w, 320);
    EXPECT_EQ(back->h, 180);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_RGBA32, 0);
    EXPECT_TRUE(IsRed(PixelAt(rgba, 40, 90)));
    EXPECT_TRUE(IsBackground(PixelAt(rgba, 280, 90)));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(back);

    h.log.Clear();
    EXPECT_FALSE(renderer->SavePng((folder / "no/such/folder/frame.png").string()));
    EXPECT_TRUE(h.log.Contains(LogLevel::Warning, "frame.png"));
}

// Writes the showcase at two output shapes for a person to look at.
TEST_F(RenderPicture, ShowcaseFramesCanBeSaved) {
    const auto folder = std::filesystem::temp_directory_path();
    Draw([&](Node& root) { Showcase(root, h->Resources()); });
    EXPECT_TRUE(renderer->SavePng((folder / "nadi_render_showcase.png").string()));
    Redraw(1024, 768);
    EXPECT_TRUE(renderer->SavePng((folder / "nadi_render_showcase_4x3.png").string()));
    EXPECT_EQ(renderer->FontError(), "");
}

}  // namespace
}  // namespace nadi::test
