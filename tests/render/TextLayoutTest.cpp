// Lines broken by the rules of Chinese, words kept whole, the teaching face,
// 注音 beside the words of every scene that fits its box, and the player's
// switch that hides it.
#include <SDL_ttf.h>

#include <chrono>
#include <thread>

#include "app/SceneRegistry.h"
#include "platform/espeak/TableReadings.h"
#include "platform/sdl/FontLibrary.h"
#include "tests/render/RenderFixture.h"

namespace nadi::test {
namespace {

class FontTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { TTF_Init(); }
    static void TearDownTestSuite() { TTF_Quit(); }
    FontLibrary fonts{FontFinder()};
};

bool StartsWithAny(const std::string& s, std::initializer_list<const char*> marks) {
    for (const char* m : marks)
        if (s.rfind(m, 0) == 0) return true;
    return false;
}
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST_F(FontTest, WrappedLinesBreakWhereChineseAllows) {
    ASSERT_TRUE(fonts.Ready()) << fonts.Error();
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
                if (i > 0) { EXPECT_FALSE(StartsWithAny(lines[i], {"，", "。", "」", "？", "、"})); }
                if (i + 1 < lines.size()) { EXPECT_FALSE(EndsWith(lines[i], "「")); }
            }
        }
    }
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
        EXPECT_EQ(fonts.Lines(c.word, style).size(), c.lines);
        // Fitted to 110 × 60 pixels it fits.
        style.pixelSize = fonts.FitSize(c.word, style, 110, 60 * float(c.lines));
        int w = 0, h = 0;
        ASSERT_TRUE(fonts.Measure(c.word, style, w, h));
        EXPECT_LE(w, 110);
        EXPECT_LE(h, 60 * int(c.lines));
        EXPECT_EQ(fonts.Lines(c.word, style).size(), c.lines);
    }
}

TEST_F(FontTest, FittingFindsTheLargestSizeThatFits) {
    // Fitting searches on the layout; the size it gives fits, one more does not.
    std::string question;
    for (int i = 0; i < 30; ++i) question += "小朋友，哪一種動物住在水裡？";
    const ZhuyinRow everyCharacter(DecodeUtf8(question).size(), *Zhuyin::FromPinyin("shui3"));
    for (const ZhuyinRow* zhuyin : {static_cast<const ZhuyinRow*>(nullptr), &everyCharacter}) {
        SCOPED_TRACE(zhuyin ? "with 注音" : "without");
        TextStyle style;
        style.pixelSize = 60;
        style.wrapWidth = 580;
        const int size = fonts.FitSize(question, style, 580, 384, zhuyin);
        ASSERT_GT(size, FontLibrary::kMinPixelSize);
        ASSERT_LT(size, 60);
        int w = 0, h = 0;
        style.pixelSize = size;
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
        return FontFile{choice.regular->path, choice.regular->faceIndex, "Noto Sans CJK TC"};
    }).Find();
    EXPECT_FALSE(without.teaching);
}

// ---- 注音 in the scenes --------------------------------------------------------

std::shared_ptr<TableReadings> GameReadings(std::function<bool()> shown = nullptr) {
    auto readings =
        std::make_shared<TableReadings>(std::string(NADI_TEST_ASSETS) + "/pronunciation.tsv", "", std::move(shown));
    readings->WaitUntilLoaded();
    return readings;
}

Services WithReadings(std::function<bool()> shown = nullptr) {
    Services s = AssetServices();
    s.readings = GameReadings(std::move(shown));
    return s;
}

bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.w > 0 && b.w > 0 && a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
bool Inside(const SDL_Rect& in, const SDL_Rect& box, int slack) {
    return in.x >= box.x - slack && in.y >= box.y - slack && in.x + in.w <= box.x + box.w + slack &&
           in.y + in.h <= box.y + box.h + slack;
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
        {"Nadi_Puzzle", {"Pages/MainScreen/screen_content/CategoryScroll/CategoryList/CategoryListItem#0"}, 3},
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
            }
        }
    }
}

TEST(ZhuyinInScenes, ThePlayersSwitchHidesItAndTheChangeReachesTheScreen) {
    SDL_Init(0);
    bool shown = true;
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
    EXPECT_TRUE(renderer->LastFrameDrawn());
    const Bounds without = InkBounds(renderer->Surface());
    // Three columns of about a third of a character each are gone.
    EXPECT_LT(without.Width(), with.Width() * 0.85);
    EXPECT_GT(without.Width(), 250);
}

}  // namespace
}  // namespace nadi::test
