// Words: the Traditional Chinese face from fontconfig, placement in the
// rect, shrinking to fit, and what happens on a system without the font.
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "tests/render/RenderFixture.h"
#include "platform/sdl/FontFinder.h"

namespace nadi::test {
namespace {

using RenderText = RenderTest;

Text* Label(Node& root, Rect r, std::string words, float size = 60, Alignment align = Alignment::MiddleCenter) {
    Text* t = Box(root, "Label", r)->AddComponent<Text>();
    t->SetText(std::move(words));
    t->Edit().fontSize = size;
    t->SetColor(Color::White());
    t->Edit().alignment = align;
    return t;
}

TEST_F(RenderText, FontconfigFindsATraditionalChineseFace) {
    const FontChoice choice = FontFinder().Find();
    ASSERT_TRUE(choice.regular) << choice.error;
    EXPECT_TRUE(choice.error.empty());
    EXPECT_TRUE(std::filesystem::exists(choice.regular->path)) << choice.regular->path;
    EXPECT_FALSE(choice.regular->family.empty());
}

TEST_F(RenderText, ChineseWordsDrawAsTheirOwnGlyphs) {
    auto glyphs = [&](const std::string& word) {
        SDL_Surface* s = Draw([&](Node& root) { Label(root, {400, 260, 480, 200}, word, 120); });
        EXPECT_EQ(renderer->FontError(), "");
        const Bounds ink = InkBounds(s);
        EXPECT_GT(ink.count, 500) << word;
        // The glyphs sit in the middle of their rect.
        EXPECT_NEAR((ink.minX + ink.maxX) / 2.0, 640, 12) << word;
        EXPECT_NEAR((ink.minY + ink.maxY) / 2.0, 360, 25) << word;
        std::vector<bool> mask;
        for (int y = 260; y < 460; ++y)
            for (int x = 400; x < 880; ++x) mask.push_back(!IsBackground(PixelAt(s, x, y)));
        return mask;
    };
    // A missing glyph is drawn as the same empty box for every character;
    // real glyphs differ from one another.
    const auto apple = glyphs("蘋");
    const auto fruit = glyphs("果");
    EXPECT_NE(apple, fruit);
}

TEST_F(RenderText, AlignmentPlacesTheWordsInTheirRect) {
    struct Case {
        Alignment align;
        int expectLeft, expectTop, expectRight, expectBottom;  // -1: do not care
    };
    // Rect in output pixels: x 200..1000, y 120..520 (scene y 200..600).
    const Case cases[] = {
        {Alignment::UpperLeft, 200, 120, -1, -1},
        {Alignment::LowerRight, -1, -1, 1000, 520},
        {Alignment::MiddleLeft, 200, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.align));
        SDL_Surface* s = Draw([&](Node& root) { Label(root, {200, 200, 800, 400}, "小貓", 80, c.align); });
        const Bounds ink = InkBounds(s);
        ASSERT_FALSE(ink.Empty());
        // Glyphs have side bearings and line gaps: near the edge, not on it.
        if (c.expectLeft >= 0) { EXPECT_NEAR(ink.minX, c.expectLeft, 14); }
        if (c.expectTop >= 0) { EXPECT_NEAR(ink.minY, c.expectTop, 40); }
        if (c.expectRight >= 0) { EXPECT_NEAR(ink.maxX, c.expectRight, 14); }
        if (c.expectBottom >= 0) { EXPECT_NEAR(ink.maxY, c.expectBottom, 40); }
    }
}

TEST_F(RenderText, LongTextShrinksOrWrapsToStayInsideItsRect) {
    const std::string words = "小朋友一起來認識水果和動物的名字吧";
    const Rect r{440, 300, 400, 120};  // output x 440..840, y 300..420
    struct Case {
        bool wrap, shrink;
        bool fits;
    };
    const Case cases[] = {{false, true, true}, {true, true, true}, {false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.wrap ? "wrap " : "") + (c.shrink ? "shrink" : ""));
        SDL_Surface* s = Draw([&](Node& root) {
            Text* t = Label(root, r, words, 60);
            t->Edit().wrap = c.wrap;
            t->Edit().shrinkToFit = c.shrink;
        });
        const Bounds ink = InkBounds(s);
        ASSERT_FALSE(ink.Empty());
        const bool inside = ink.minX >= 438 && ink.maxX <= 842 && ink.minY >= 298 && ink.maxY <= 422;
        EXPECT_EQ(inside, c.fits) << ink.minX << ".." << ink.maxX << " x " << ink.minY << ".." << ink.maxY;
        if (c.wrap) { EXPECT_GT(ink.Height(), 50); }  // more than one line
    }
}

TEST_F(RenderText, TextIsMadeAtItsOutputSize) {
    // The same label at half the output size: glyphs half as large, not a scaled copy.
    auto inkOf = [&](int width, int height) {
        SDL_Surface* s = Draw([](Node& root) { Label(root, {340, 260, 600, 200}, "蝴蝶", 100); }, width, height);
        return InkBounds(s);
    };
    const Bounds big = inkOf(1280, 720), small = inkOf(640, 360);
    EXPECT_NEAR(small.Width(), big.Width() / 2.0, 4);
    EXPECT_NEAR(small.Height(), big.Height() / 2.0, 4);
}

TEST_F(RenderText, OutlineDrawsDarkInkAroundLightGlyphs) {
    SDL_Surface* s = Draw([](Node& root) {
        ColourBox(root, "Back", {0, 0, 1280, 720}, Color::White());
        Text* t = Label(root, {340, 260, 600, 200}, "一", 120);
        t->Edit().outline = true;
        t->SetColor(Color(1, 1, 0));
    });
    // Down the middle of the stroke: yellow inside, dark ink at its rims, white around.
    bool sawYellow = false, sawInk = false;
    for (int y = 300; y < 420; ++y) {
        const Rgba p = PixelAt(s, 640, y);
        if (p.r > 240 && p.g > 240 && p.b < 30) sawYellow = true;
        if (p.r < 70 && p.g < 70 && p.b < 90) sawInk = true;
    }
    EXPECT_TRUE(sawYellow);
    EXPECT_TRUE(sawInk);
}

// A clock's time or a count is drawn from a picture of each of its
// characters; it looks as the one picture of the whole would, wherever it is
// placed, however it is fitted, outlined or coloured, and a new time shows.
TEST_F(RenderText, ANumberDrawnByItsCharactersLooksAsOnePictureOfIt) {
    struct Case {
        const char* words;
        float size;
        Alignment align;
        bool bold, outline;
        Rect rect;
    };
    const Case cases[] = {
        {"12:34", 60, Alignment::MiddleCenter, false, false, {340, 260, 600, 200}},
        {"2:47", 20, Alignment::MiddleRight, true, false, {800, 600, 120, 40}},
        {"3/16", 48, Alignment::UpperLeft, true, true, {100, 100, 400, 120}},
        {"100%", 90, Alignment::LowerRight, false, true, {700, 80, 500, 200}},
        {"1234567890", 120, Alignment::MiddleCenter, false, false, {440, 300, 400, 80}},  // fitted smaller
        {"0", 40, Alignment::MiddleLeft, false, false, {33.5f, 401.25f, 90, 60}},         // between pixels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.words);
        std::vector<Uint32> pictures[2];
        for (int whole = 0; whole < 2; ++whole) {
            renderer.reset();
            SDL_Surface* s = nullptr;
            auto build = [&](Node& root) {
                ColourBox(root, "Back", {0, 0, 1280, 720}, Color(0.2f, 0.4f, 0.8f));
                Text* t = Label(root, c.rect, c.words, c.size, c.align);
                t->Edit().bold = c.bold;
                t->Edit().outline = c.outline;
                t->SetColor(Color(1, 0.9f, 0.2f));
            };
            h->LoadFixture("RenderFixture", build, {1280, 720});
            renderer = SdlRenderer::CreateOffscreen(1280, 720, NADI_TEST_ASSETS);
            ASSERT_TRUE(renderer);
            renderer->DrawNumbersByCharacter(whole == 0);
            renderer->Render(h.engine());
            s = renderer->Surface();
            for (int y = 0; y < s->h; ++y)
                for (int x = 0; x < s->w; ++x)
                    pictures[whole].push_back(static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x]);
        }
        // Where the pieces meet, a glyph's edge may be blended twice over
        // instead of once: a step of colour or two, no more, and only there.
        int differing = 0, worst = 0;
        for (size_t i = 0; i < pictures[0].size(); ++i) {
            if (pictures[0][i] == pictures[1][i]) continue;
            ++differing;
            for (int shift = 0; shift < 32; shift += 8)
                worst = std::max(worst, std::abs(int((pictures[0][i] >> shift) & 255) -
                                                 int((pictures[1][i] >> shift) & 255)));
        }
        EXPECT_LE(worst, 2);
        EXPECT_LE(differing, 40);
    }
}

TEST_F(RenderText, ANewTimeReachesTheScreenAndOldCharactersAreFoundAgain) {
    Text* clock = nullptr;
    Draw([&](Node& root) { clock = Label(root, {340, 260, 600, 200}, "1:11", 80); });
    const long made = renderer->TexturesCreated();
    clock->SetText("1:17");
    SDL_Surface* s = Redraw();
    const auto shown = std::vector<Uint32>(static_cast<const Uint32*>(s->pixels),
                                           static_cast<const Uint32*>(s->pixels) + s->h * s->pitch / 4);
    // Only the 7 was new.
    EXPECT_EQ(renderer->TexturesCreated(), made + 1);
    // As a renderer that never showed 1:11 draws 1:17.
    auto fresh = SdlRenderer::CreateOffscreen(1280, 720, NADI_TEST_ASSETS);
    fresh->Render(h.engine());
    const SDL_Surface* f = fresh->Surface();
    EXPECT_TRUE(std::equal(shown.begin(), shown.end(), static_cast<const Uint32*>(f->pixels)));
    // Back to a time shown before: nothing new is made.
    clock->SetText("1:11");
    Redraw();
    EXPECT_EQ(renderer->TexturesCreated(), made + 1);
}

TEST_F(RenderText, ANumberGrowingFrameByFrameMakesItsPicturesOnceItHoldsStill) {
    Text* score = nullptr;
    Draw([&](Node& root) { score = Label(root, {340, 260, 600, 200}, "3/10", 60); });
    Node& node = score->GetNode();
    const long made = renderer->TexturesCreated();
    for (int i = 1; i <= 10; ++i) {  // popping in: a little larger each frame
        node.ChangeRect([&](RectTransform& rect) {
            rect.localScale = {1 + 0.02f * float(i), 1 + 0.02f * float(i)};
        });
        Redraw();
    }
    // One picture of the whole as it starts to move, drawn from while it grows.
    EXPECT_LE(renderer->TexturesCreated(), made + 1);
    const long moved = renderer->TexturesCreated();
    Redraw();  // still: its characters at the size it now has
    EXPECT_GT(renderer->TexturesCreated(), moved);
    EXPECT_LE(renderer->TexturesCreated(), moved + 4);
}

TEST_F(RenderText, ANumberChangingColourLeavesNoCopyOfEachColourBehind) {
    Text* number = nullptr;
    Draw([&](Node& root) { number = Label(root, {340, 260, 600, 200}, "12", 60); });
    auto frame = [&] {
        h.Step();
        Redraw();
        if (renderer->SecondsUntilTidy() <= 0) renderer->Tidy();
    };
    for (int i = 0; i < 2 * 60; ++i) frame();
    const std::size_t kept = renderer->TexturesKept();
    for (int i = 1; i <= 10; ++i) {  // a colour a frame
        number->SetColor(Color(0.1f * float(i), 0.5f, 1 - 0.1f * float(i)));
        frame();
    }
    for (int i = 0; i < 3 * 60; ++i) frame();  // three seconds on in the last one
    // Its characters in the last colour, beside the white ones that linger.
    EXPECT_LE(renderer->TexturesKept(), kept + 2);
}

TEST_F(RenderText, NoUsableFontGivesAnErrorNamingThePackage) {
    struct Case {
        const char* what;
        FontFinder::Query query;
    };
    const Case cases[] = {
        {"nothing found", [](const FontRequest&) -> std::optional<FontFile> { return std::nullopt; }},
        {"found file missing",
         [](const FontRequest&) -> std::optional<FontFile> { return FontFile{"/nonexistent/NotoSansCJK.ttc", 0, "X"}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        h.log.Clear();
        h->LoadFixture("Words", [](Node& root) {
            Label(root, {400, 260, 480, 200}, "蘋果", 100);
            ColourBox(root, "Red", {0, 0, 50, 50}, Color(1, 0, 0));
        });
        auto r = SdlRenderer::CreateOffscreen(1280, 720, NADI_TEST_ASSETS, FontFinder(c.query));
        ASSERT_NE(r, nullptr);  // the game goes on without words
        EXPECT_NE(r->FontError().find("fonts-noto-cjk"), std::string::npos) << r->FontError();
        EXPECT_TRUE(h.log.Contains(LogLevel::Error, "fonts-noto-cjk"));
        r->Render(h.engine());
        const Bounds ink = InkBounds(r->Surface());
        EXPECT_EQ(ink.maxX, 49);  // the box is there, the words are not
        EXPECT_EQ(ink.minY, 670);
    }
    // The lookup asks for Traditional Chinese first and falls back to any CJK face.
    std::vector<std::string> asked;
    const FontChoice choice = FontFinder([&](const FontRequest& r) -> std::optional<FontFile> {
        asked.push_back(r.lang);
        if (r.lang == "ja") return FontFile{"/fonts/jp.otf", 0, "JP"};
        return std::nullopt;
    }).Find();
    ASSERT_TRUE(choice.regular);
    EXPECT_EQ(choice.regular->path, "/fonts/jp.otf");
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(asked.front(), "zh-tw");
}

}  // namespace
}  // namespace nadi::test
