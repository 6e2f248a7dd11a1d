// Lines broken by the rules of Chinese, words kept whole, the teaching face,
// 注音 beside the words of every scene that fits its box, and the player's
// switch that hides it.
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "app/SceneRegistry.h"
#include "platform/espeak/TableReadings.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/ui/Image.h"
#include "tarvo/WordListItem.h"
#include "tests/render/RenderFixture.h"

namespace nadi::test {
namespace {

// Checks how text is laid out, how glyphs are reused, and where 注音 lands. The FontTest cases call
// a FontLibrary directly and hold its answers against each other: Lines against Measure and
// FitSize, OneLine against Cells, kept glyphs against fresh ones. The ZhuyinInScenes cases instead
// load scenes with a readings table and look at what an offscreen renderer recorded or painted.
// SDL_ttf is started once before the suite and stopped after it, while the library is a member
// built anew for each test, so glyphs kept by one test never reach the next.
class FontTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TTF_Init(); }
    static void TearDownTestSuite() { TTF_Quit(); }
    FontLibrary fonts{FontFinder()};
};

// rfind with position 0 can match only at the very start, so this is a prefix test. It compares
// bytes, and a UTF-8 mark of three bytes has to match whole.
bool StartsWithAny(const std::string& s, std::initializer_list<const char*> marks) {
    for (const char* m : marks)
        if (s.rfind(m, 0) == 0) return true;
    return false;
}
bool EndsWith(const std::string& s, const std::string& tail) {
    // The size check comes first because the subtraction is unsigned and would wrap round for a
    // string shorter than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(FontTest, WrappedLinesBreakWhereChineseAllows) {
    ASSERT_TRUE(fonts.Ready()) << fonts.Error();
    // None of these texts holds a newline. Lines leaves "\n" out of what it returns, so a text
    // with one could not equal its joined lines below.
    const char* texts[] = {
        "小朋友一起來認識水果，和動物的名字吧。然後我們說「你好」再去玩，好不好？",
        "貓咪說「喵」。狗狗說「汪汪」。小鳥說「啾啾」，牛說「哞」。",
        "一二三四五六七八九十，十九八七六五四三二一。",
    };
    int wrapped = 0;
    for (const char* text : texts) {
        // Every width from a few characters to a whole line, so a break
        // falls before each mark at one width or another.
        for (int width = 100; width <= 700; width += 20) {
            TextStyle style;
            style.pixelSize = 40;
            style.wrapWidth = width;
            const std::vector<std::string> lines = fonts.Lines(text, style);
            std::string joined;
            for (const std::string& line : lines) joined += line;
            EXPECT_EQ(joined, text) << width;  // nothing lost or added
            wrapped += lines.size() > 1;
            for (size_t i = 0; i < lines.size(); ++i) {
                SCOPED_TRACE(std::string(text) + " at " + std::to_string(width) + ": line " + lines[i]);
                // The first line starts where the text starts and the last ends where it ends;
                // neither place is a break, so each check skips that line.
                if (i > 0) { EXPECT_FALSE(StartsWithAny(lines[i], {"，", "。", "」", "？", "、"})); }
                if (i + 1 < lines.size()) { EXPECT_FALSE(EndsWith(lines[i], "「")); }
            }
        }
    }
    // Three texts at 31 widths (100 to 700 in steps of 20) make 93 layouts. Without a floor on how
    // many wrapped, the checks on line starts and ends could pass without a single break having
    // been tried.
    EXPECT_GT(wrapped, 50);
}

TEST_F(FontTest, AWordKeptWholeShrinksInsteadOfBreaking) {
    struct Case {
        const char* word;
        bool keepWhole;
        size_t lines;
    };
    // Two characters' width: 百貨公司 would break as 百貨/公司 (or 百貨公/司) unless kept whole.
    const Case cases[] = {{"百貨公司", false, 2}, {"百貨公司", true, 1}, {"交通工具\n水果", true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.word) + (c.keepWhole ? " kept whole" : ""));
        TextStyle style;
        style.pixelSize = 50;
        style.wrapWidth = 110;
        style.keepWhole = c.keepWhole;
        // At 50 pixels four characters need about 200, so a width of 110 gives two lines unless
        // the word is kept whole. Keeping whole holds back only the wrapping: the newline in the
        // third case still makes two lines.
        EXPECT_EQ(fonts.Lines(c.word, style).size(), c.lines);
        // Fitted to 110 × 60 pixels it fits.
        style.pixelSize = fonts.FitSize(c.word, style, 110, 60 * float(c.lines));
        // The height allowed grows with the lines expected: 60 pixels for one, 120 for two.
        int w = 0, h = 0;
        ASSERT_TRUE(fonts.Measure(c.word, style, w, h));
        EXPECT_LE(w, 110);
        EXPECT_LE(h, 60 * int(c.lines));
        // Fitting may change the size but not the breaks. Were 百貨公司 shrunk to about 27 pixels, its
        // four characters would go into 110 on one line and the case expecting two would fail.
        EXPECT_EQ(fonts.Lines(c.word, style).size(), c.lines);
    }
}

TEST_F(FontTest, FittingFindsTheLargestSizeThatFits) {
    // Fitting searches on the layout; the size it gives fits, one more does not.
    std::string question;
    for (int i = 0; i < 30; ++i) question += "小朋友，哪一種動物住在水裡？";
    // A row has one entry for each character, punctuation included, so its length comes from the
    // decoded text: 30 times 14 characters is 420, where the UTF-8 string has 1260 bytes.
    const ZhuyinRow everyCharacter(DecodeUtf8(question).size(), *Zhuyin::FromPinyin("shui3"));
    for (const ZhuyinRow* zhuyin : {static_cast<const ZhuyinRow*>(nullptr), &everyCharacter}) {
        SCOPED_TRACE(zhuyin ? "with 注音" : "without");
        TextStyle style;
        style.pixelSize = 60;
        style.wrapWidth = 580;
        const int size = fonts.FitSize(question, style, 580, 384, zhuyin);
        // The answer must lie strictly between the limits for the checks below to mean anything.
        // At 60 the search may just have stopped at the size it was given, and at the minimum the
        // text might not fit at all.
        ASSERT_GT(size, FontLibrary::kMinPixelSize);
        ASSERT_LT(size, 60);
        int w = 0, h = 0;
        style.pixelSize = size;
        // The wrap width equals the box width handed to FitSize, so the lines are held to 580 by
        // wrapping and height is what decides the fit.
        fonts.Measure(question, style, w, h, zhuyin);
        EXPECT_LE(h, 384);
        style.pixelSize = size + 1;
        fonts.Measure(question, style, w, h, zhuyin);
        EXPECT_GT(h, 384);
    }
}

TEST_F(FontTest, TheTeachingFaceIsAKaiFaceWhenOneIsInstalled) {
    const FontChoice choice = FontFinder().Find();
    ASSERT_TRUE(choice.teaching) << "install fonts-arphic-ukai";
    EXPECT_NE(choice.teaching->family.find("Kai"), std::string::npos) << choice.teaching->family;
    // fontconfig's nearest face for a family it lacks is not taken for one.
    const FontChoice without = FontFinder([&](const FontRequest&) -> std::optional<FontFile> {
        // This query answers every request with the regular face's own file, which was really
        // found, under a family name without "Kai". A teaching face must then be turned down
        // although a file was offered for it.
        return FontFile{choice.regular->path, choice.regular->faceIndex, "Noto Sans CJK TC"};
    }).Find();
    EXPECT_FALSE(without.teaching);
}

// Every pixel of two pictures of a text (both may be absent).
::testing::AssertionResult SamePicture(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b) {
        // With at least one picture absent, equal pointers mean both are. That counts as the same,
        // as for the ring of a text without an outline.
        if (a == b) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "one picture is missing";
    }
    // Sizes are compared first so that the loop can use the first picture's bounds to index both.
    if (a->w != b->w || a->h != b->h)
        return ::testing::AssertionFailure() << a->w << "x" << a->h << " against " << b->w << "x" << b->h;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            // The pitch is in bytes and is divided by 4 to step in 32-bit pixels. Each surface
            // uses its own pitch, since two pictures of equal width may still have rows of
            // different length in memory.
            const Uint32 pa = static_cast<const Uint32*>(a->pixels)[y * a->pitch / 4 + x];
            const Uint32 pb = static_cast<const Uint32*>(b->pixels)[y * b->pitch / 4 + x];
            if (pa != pb) return ::testing::AssertionFailure() << "pixel " << x << "," << y << " differs";
        }
    return ::testing::AssertionSuccess();
}

// A text made from glyphs kept by a library that has drawn many others (at
// other sizes, bold, outlined, in other faces) looks exactly as the same text
// made from glyphs each made anew: a kept glyph of the wrong size, weight or
// outline, or a face left at another text's size, shows here.
TEST_F(FontTest, KeptGlyphsDrawAsFreshOnes) {
    ASSERT_TRUE(fonts.Ready()) << fonts.Error();
    struct Case {
        const char* text;
        int size;
        bool bold, teaching;
        int outline;
        bool zhuyin;
    };
    // Several cases differ from another in one property only: 2:46 comes at 20 and 21 pixels and
    // at 20 both bold and plain, and 太棒了！ has outlines of 3 and 2. A glyph looked up without
    // regard to that property would be drawn wrongly here.
    const Case cases[] = {
        {"2:47", 20, true, false, 0, false},         {"2:46", 20, true, false, 0, false},
        {"2:46", 21, true, false, 0, false},         {"2:46", 20, false, false, 0, false},
        {"已尋得：0/5", 20, false, false, 0, false}, {"太棒了！", 48, true, false, 3, false},
        {"太棒了！", 48, true, false, 2, false},     {"貓頭鷹", 40, false, true, 0, true},
        {"貓頭鷹", 40, false, true, 2, true},        {"一\n二\r\n三", 30, false, false, 0, false},
        {"Apple 蘋果", 36, false, true, 0, false},
    };
    // One reading for each character of 貓頭鷹, the text of both cases that ask for 注音. The other
    // cases pass a null row.
    const ZhuyinRow readings = {*Zhuyin::FromPinyin("mao1"), *Zhuyin::FromPinyin("tou2"),
                                *Zhuyin::FromPinyin("ying1")};
    auto style = [](const Case& c) {
        TextStyle s;
        s.pixelSize = c.size;
        s.bold = c.bold;
        s.teaching = c.teaching;
        s.outlinePixels = c.outline;
        return s;
    };
    // Twice round: the second time every glyph is a kept one.
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.size) + ", round " +
                         std::to_string(round));
            const ZhuyinRow* z = c.zhuyin ? &readings : nullptr;
            TextPictures kept = fonts.Render(c.text, style(c), z);
            FontLibrary fresh{FontFinder()};
            // With keeping switched off, even a character repeated within the text is made anew,
            // so this side cannot share a fault of reuse.
            fresh.KeepGlyphs(false);
            TextPictures made = fresh.Render(c.text, style(c), z);
            // SamePicture accepts two absent pictures, so a text that failed to draw on both sides
            // would pass without this check.
            ASSERT_TRUE(made.fill);
            EXPECT_TRUE(SamePicture(kept.fill, made.fill));
            EXPECT_TRUE(SamePicture(kept.ring, made.ring));
            // The caller owns both pictures of each render. SDL_FreeSurface ignores null, so an
            // absent ring needs no check of its own.
            for (SDL_Surface* surface : {kept.fill, kept.ring, made.fill, made.ring})
                SDL_FreeSurface(surface);
        }
    // Shows that the shared library really held glyphs; otherwise the rounds above would only have
    // compared fresh with fresh.
    EXPECT_GT(fonts.GlyphBytes(), 0u);
}

TEST_F(FontTest, GlyphsPastTheirBudgetAreLetGoAndMadeAgain) {
    ASSERT_TRUE(fonts.Ready()) << fonts.Error();
    // More characters at more sizes than the budget holds.
    std::string many;
    // 300 code points in a row, drawn at the eleven sizes from 20 to 80, ask for 3300 different
    // glyphs.
    for (char32_t c = U'一'; c < U'一' + 300; ++c) AppendUtf8(many, c);
    TextStyle style;
    for (int size = 20; size <= 80; size += 6) {
        style.pixelSize = size;
        TextPictures p = fonts.Render(many, style);
        SDL_FreeSurface(p.fill);
        // The bound is checked after each render, not just at the end, so the total may not stay
        // over the budget between texts.
        EXPECT_LE(fonts.GlyphBytes(), FontLibrary::kGlyphBudget);
    }
    style.pixelSize = 32;
    TextPictures kept = fonts.Render("小貓", style);
    FontLibrary fresh{FontFinder()};
    fresh.KeepGlyphs(false);
    TextPictures made = fresh.Render("小貓", style);
    EXPECT_TRUE(SamePicture(kept.fill, made.fill));
    SDL_FreeSurface(kept.fill);
    SDL_FreeSurface(made.fill);
}

TEST_F(FontTest, ANumbersLineFromItsAdvancesIsTheLayoutsLine) {
    struct Case {
        const char* text;
        int size;
        bool bold;
        int outline, wrap;
        bool oneLine;
    };
    // The wrap width of 400 leaves room for "100%" at 90 pixels, so a wrap width alone does not
    // rule out one line. At 60 pixels ten digits need far more than 120, and that case must be
    // refused.
    const Case cases[] = {
        {"2:47", 20, true, 0, 0, true},
        {"3/16", 48, false, 3, 0, true},
        {"100%", 90, true, 0, 400, true},
        {"1234567890", 60, false, 0, 120, false},  // breaks across lines at that width
        {"12 34", 40, false, 0, 0, false},         // a space: not a number's line
        {"１２", 40, false, 0, 0, false},          // not ASCII
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextStyle style;
        style.pixelSize = c.size;
        style.bold = c.bold;
        style.outlinePixels = c.outline;
        style.wrapWidth = c.wrap;
        std::vector<int> lefts;
        int w = 0, h = 0;
        ASSERT_EQ(fonts.OneLine(c.text, style, lefts, w, h), c.oneLine);
        // When OneLine refuses a text, its left edges and size are not looked at; only the refusal
        // counts.
        if (!c.oneLine) continue;
        int mw = 0, mh = 0;
        ASSERT_TRUE(fonts.Measure(c.text, style, mw, mh));
        EXPECT_EQ(w, mw);
        EXPECT_EQ(h, mh);
        const std::vector<FontLibrary::CellBoxes> cells = fonts.Cells(c.text, style, nullptr);
        // Stops the test when the counts differ, since the loop indexes both lists by the same
        // position.
        ASSERT_EQ(cells.size(), lefts.size());
        for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(lefts[i], cells[i].character.x) << i;
        EXPECT_EQ(fonts.Lines(c.text, style).size(), 1u);
    }
}

TEST_F(FontTest, ATextOnOneLineStillBreaksAtItsNewlines) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // A "\n" is dropped from its line, while "\r", U+2028 and U+2029 break the line and stay at
    // its end. "\r\n" is therefore one break that leaves the "\r" behind, and a newline at the
    // very end adds no empty line.
    const Case cases[] = {{"一二三", {"一二三"}},
                          {"一\n二", {"一", "二"}},
                          {"一\r\n二", {"一\r", "二"}},
                          {"一\r二", {"一\r", "二"}},
                          {"一\u2028二\u2029三", {"一\u2028", "二\u2029", "三"}},
                          {"一\n", {"一"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextStyle style;
        style.pixelSize = 30;
        EXPECT_EQ(fonts.Lines(c.text, style), c.lines);
        style.wrapWidth = 2000;  // wrapping, with room: the same lines
        EXPECT_EQ(fonts.Lines(c.text, style), c.lines);
    }
}

// ---- 注音 in the scenes --------------------------------------------------------

std::shared_ptr<TableReadings> GameReadings(std::function<bool()> shown = nullptr) {
    auto readings =
        std::make_shared<TableReadings>(std::string(NADI_TEST_ASSETS) + "/pronunciation.tsv", "", std::move(shown));
    // Blocks until the table is in, so that a scene drawn straight afterwards does not lack 注音
    // merely because loading was still under way.
    readings->WaitUntilLoaded();
    return readings;
}

Services WithReadings(std::function<bool()> shown = nullptr) {
    Services s = AssetServices();
    s.readings = GameReadings(std::move(shown));
    return s;
}

bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    // The comparisons are strict, so boxes that only touch do not overlap: one over x 0 to 10 and
    // one starting at 10 are apart. A box without width overlaps nothing, which covers characters
    // that have no 注音.
    return a.w > 0 && b.w > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool Inside(const SDL_Rect& in, const SDL_Rect& box, int slack) {
    // The slack widens the box on all four sides; the scene test allows 1 pixel.
    return in.x >= box.x - slack && in.y >= box.y - slack && in.x + in.w <= box.x + box.w + slack &&
           in.y + in.h <= box.y + box.h + slack;
}

// The active nodes in the order they are drawn: each after its parent and
// its earlier siblings.
void DrawOrder(Node& node, std::vector<Node*>& out) {
    if (!node.ActiveInHierarchy()) return;
    out.push_back(&node);
    for (Node* child : node.Children()) DrawOrder(*child, out);
}

// A picture drawn after `text` (a badge, a star, a speaker's icon) whose box
// covers one of its 注音 columns, by the picture's path; empty when none does.
std::string PictureOverZhuyin(Node& root, const SdlRenderer::ZhuyinBoxes& text, Vec2 reference, int width,
                              int height) {
    std::vector<Node*> order;
    DrawOrder(root, order);
    const float sx = float(width) / reference.x, sy = float(height) / reference.y;
    auto pixels = [&](const Node& n) {
        const Rect b = n.WorldBounds();
        return SDL_Rect{int(b.x * sx), int((reference.y - b.y - b.height) * sy), int(b.width * sx),
                        int(b.height * sy)};
    };
    // Copies of one template share a path: where the text was drawn tells them apart.
    const auto at = std::find_if(order.begin(), order.end(), [&](Node* n) {
        if (!n->Get<Text>() || n->Path() != text.path) return false;
        const SDL_Rect r = pixels(*n);
        return std::abs(r.x + r.w / 2 - (text.rect.x + text.rect.w / 2)) <= 2 &&
               std::abs(r.y + r.h / 2 - (text.rect.y + text.rect.h / 2)) <= 2;
    });
    if (at == order.end()) return {};
    for (auto later = at + 1; later != order.end(); ++later) {
        const Image* image = (*later)->Get<Image>();
        if (!image || !image->picture || image->color.a <= 0) continue;
        const SDL_Rect box = pixels(**later);
        for (const SDL_Rect& column : text.zhuyin)
            if (Overlap(box, column)) return (*later)->Path();
    }
    return {};
}

TEST(ZhuyinInScenes, EveryShownWordsZhuyinFitsItsBoxBesideItsOwnCharacter) {
    SDL_Init(0);
    struct Case {
        const char* scene;
        std::vector<const char*> taps;
        size_t texts;  // at least this many texts carry 注音 there
    };
    const Case cases[] = {
        {"Nadi_StartMenu", {}, 1},  // the open level's category
        {"KipMenu", {}, 3},
        {"Nadi_Game1", {}, 1},
        {"Nadi_DovWords", {}, 4},
        {"Nadi_DovPictures", {}, 2},
        {"Nadi_Vek", {"StartCanvas/Card/ButtonStart"}, 4},
        {"Nadi_Quiz", {"StartCanvas/ButtonStart"}, 5},
        {"Nadi_Puzzle",
         {"Pages/MainScreen/screen_content/CategoryScroll/CategoryList/CategoryListItem#0"},
         3},
        // Long words (毛毛蟲, 螳螂…), each with the star of a found word beside it.
        {"Nadi_Puzzle",
         {"Pages/MainScreen/screen_content/CategoryScroll/CategoryList/CategoryListItem#5"},
         3},
    };
    for (const Case& c : cases) {
        Harness h(WithReadings());
        RegisterAllScenes(h.engine());
        ASSERT_TRUE(h->LoadSceneNow(c.scene)) << c.scene;
        h.StepSeconds(1.5);
        for (const char* tap : c.taps) {
            h.Tap(tap);
            h.StepSeconds(2.5);
        }
        {
            // The puzzle's board comes from a worker, which needs real time too.
            auto probe = SdlRenderer::CreateOffscreen(320, 180, NADI_TEST_ASSETS);
            probe->RecordZhuyinBoxes(true);
            const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            for (;;) {
                probe->Render(h.engine());
                if (probe->RecordedZhuyinBoxes().size() >= c.texts || std::chrono::steady_clock::now() > giveUp) break;
                std::this_thread::yield();
                h.StepFrames(10);
            }
            h.StepSeconds(1.5);  // and the word list's entrance
        }
        // Every word of the puzzle's list marked found, so its star shows beside the word.
        for (WordListItem* item : h->SceneRoot().GetAllInChildren<WordListItem>(false))
            if (Node* found = item->FoundIndicator()) found->Show();
        for (const auto& [w, hgt] : {std::pair{640, 360}, std::pair{1280, 720}}) {
            const Vec2 ref = h->ReferenceSize();
            const int width = ref.x > ref.y ? w : hgt, height = ref.x > ref.y ? hgt : w;  // the puzzle stands upright
            SCOPED_TRACE(std::string(c.scene) + " at " + std::to_string(width) + "x" + std::to_string(height));
            auto renderer = SdlRenderer::CreateOffscreen(width, height, NADI_TEST_ASSETS);
            ASSERT_NE(renderer, nullptr);
            renderer->RecordZhuyinBoxes(true);
            renderer->Render(h.engine());
            const auto& texts = renderer->RecordedZhuyinBoxes();
            EXPECT_GE(texts.size(), c.texts);
            for (const auto& t : texts) {
                SCOPED_TRACE(t.path + " '" + t.words + "' at " + std::to_string(t.pixelSize) + " px");
                int columns = 0;
                for (size_t i = 0; i < t.characters.size(); ++i) {
                    EXPECT_TRUE(Inside(t.characters[i], t.rect, 1));
                    if (t.zhuyin[i].w == 0) continue;
                    ++columns;
                    EXPECT_TRUE(Inside(t.zhuyin[i], t.rect, 1));
                    for (size_t j = 0; j < t.characters.size(); ++j) {
                        // The column stands in its own character's advance box only.
                        EXPECT_FALSE(Overlap(t.zhuyin[i], t.characters[j])) << i << " over character " << j;
                        if (j != i) { EXPECT_FALSE(Overlap(t.zhuyin[i], t.zhuyin[j])) << i << " over 注音 " << j; }
                    }
                }
                EXPECT_GT(columns, 0);
                EXPECT_EQ(PictureOverZhuyin(h->SceneRoot(), t, h->ReferenceSize(), width, height), "")
                    << "a picture covers the 注音";
            }
        }
    }
}

TEST(ZhuyinInScenes, ThePlayersSwitchHidesItAndTheChangeReachesTheScreen) {
    SDL_Init(0);
    bool shown = true;
    // The switch is captured by reference, so setting the variable later changes the answer
    // without touching the scene.
    Harness h(WithReadings([&] { return shown; }));
    h->LoadFixture("Word", [](Node& root) {
        Node* n = Box(root, "Word", {340, 260, 600, 200});
        Text* t = n->AddComponent<Text>();
        t->SetText("垃圾桶");
        t->Edit().fontSize = 100;
        t->SetColor(Color::White());
        t->Edit().zhuyin = true;
    });
    auto renderer = SdlRenderer::CreateOffscreen(1280, 720, NADI_TEST_ASSETS);
    renderer->Render(h.engine());
    const Bounds with = InkBounds(renderer->Surface());
    shown = false;
    renderer->Render(h.engine());
    // No node changed between the two renders, only the switch's answer. The renderer has to
    // notice that by itself and draw again, not leave the earlier picture standing.
    EXPECT_TRUE(renderer->LastFrameDrawn());
    const Bounds without = InkBounds(renderer->Surface());
    // Three columns of about a third of a character each are gone.
    EXPECT_LT(without.Width(), with.Width() * 0.85);
    // Three characters of 100 units take about 300, and about 400 with their columns, a ratio near
    // 0.75. The upper bound shows that the columns went, and this lower one that the characters
    // stayed at their size.
    EXPECT_GT(without.Width(), 250);
}

}  // namespace
}  // namespace nadi::test
