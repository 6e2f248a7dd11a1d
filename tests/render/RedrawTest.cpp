// Drawing only what changed: after each kind of change the next frame is
// drawn, with no change it is not, and a picture built up from partial
// redraws is the picture a whole drawing makes.
#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/Animation.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/ParticleEffect.h"
#include "tests/render/RenderFixture.h"

namespace nadi::test {
namespace {

// Checks drawing against two measures: whether a step drew at all, and whether the kept picture
// equals one made from nothing. Start builds a scene, gives it a new renderer and draws it once; a
// test then changes nodes found through N, steps with NextFrameDrawn, and ends with
// ExpectSameAsWholeDrawing. The order matters, because a change made before the first frame would
// be hidden in that whole drawing. The later tests narrow this down to which areas are damaged,
// how they are trimmed to the output, and how many nodes a frame visits.
class Redraw : public RenderTest {
public:
    using RenderTest::h;
    using RenderTest::Load;
    using RenderTest::renderer;

    // The scene: overlapping boxes, a picture, a label, a fill bar, a faded
    // group and a hidden box; drawn once.
    void Start(const std::function<void(Node&)>& build = {}) {
        // A build function replaces the default scene entirely, so paths such as "A" or "Pic"
        // resolve only in tests that call Start without one.
        if (build)
            h->LoadFixture("Redraw", build);
        else
            h->LoadFixture("Redraw", [this](Node& root) {
                ColourBox(root, "A", {100, 100, 200, 200}, Color(1, 0, 0));
                // A covers x 100 to 300 and B covers 200 to 400, so they share a strip 100 wide.
                // Because of that strip, a change of sibling order shows in the pixels, and a
                // redraw of one box has to paint the other again.
                ColourBox(root, "B", {200, 150, 200, 200}, Color(0, 0, 1));
                Box(root, "Pic", {500, 100, 200, 200})
                    ->AddComponent<Image>()
                    ->SetPicture(Load("Images/蘋果"));
                auto* label = Box(root, "Label", {800, 100, 300, 100})->AddComponent<Text>();
                label->SetText("蘋果");
                label->SetColor(Color::White());
                auto* bar = ColourBox(root, "Bar", {100, 500, 600, 40}, Color(0, 1, 0));
                bar->Edit().type = Image::Type::Filled;
                // Half of 600 leaves 300 units of green; the later change to 0.25 takes it down to
                // 150.
                bar->SetFillAmount(0.5f);
                Node* fade = Box(root, "Fade", {800, 400, 300, 200});
                fade->AddComponent<FadeGroup>()->SetAlpha(0.5f);
                ColourBox(*fade, "Inside", {0, 0, 300, 200}, Color::White());
                ColourBox(root, "Hidden", {900, 250, 100, 100}, Color(1, 1, 0))->GetNode().Hide();
            });
        // Each Start makes a new renderer with no earlier frame to keep, so the first step must
        // draw. The engine is handed a plain pointer, so SetRenderer has to follow every
        // replacement before the next step.
        renderer = SdlRenderer::CreateOffscreen(1280, 720, NADI_TEST_ASSETS);
        ASSERT_NE(renderer, nullptr);
        h->SetRenderer(renderer.get());
        h.Step();
        ASSERT_TRUE(renderer->LastFrameDrawn());
    }
    // Runs before the base class lets go of the renderer, so the engine is not left holding a
    // pointer to a destroyed one.
    ~Redraw() override { h->SetRenderer(nullptr); }
    // The path must name an existing node, as the result is dereferenced without a check.
    Node& N(std::string_view path) { return *h.Resolve(path); }
    // Each call advances the game by a frame, so two calls in a row ask about two different
    // frames, and running clips move on between them.
    bool NextFrameDrawn() {
        h.Step();
        return renderer->LastFrameDrawn();
    }
    // Every pixel of the kept picture against a fresh renderer's whole drawing.
    void ExpectSameAsWholeDrawing() {
        auto whole = SdlRenderer::CreateOffscreen(1280, 720, NADI_TEST_ASSETS);
        // Render is called without a step, so both pictures show the same moment of the scene.
        whole->Render(h.engine());
        const SDL_Surface* a = renderer->Surface();
        const SDL_Surface* b = whole->Surface();
        Bounds differ;
        for (int y = 0; y < a->h; ++y)
            for (int x = 0; x < a->w; ++x) {
                const Rgba p = PixelAt(a, x, y), q = PixelAt(b, x, y);
                // Alpha is left out of the comparison; only the colour has to match, and it has to
                // match exactly.
                if (p.r == q.r && p.g == q.g && p.b == q.b) continue;
                // The smallest box round the differing pixels goes into the failure message, which
                // shows which part of the scene was left stale.
                differ.minX = std::min(differ.minX, x), differ.maxX = std::max(differ.maxX, x);
                differ.minY = std::min(differ.minY, y), differ.maxY = std::max(differ.maxY, y);
                ++differ.count;
            }
        EXPECT_EQ(differ.count, 0) << "between " << differ.minX << "," << differ.minY << " and "
                                   << differ.maxX << "," << differ.maxY;
    }
};

TEST_F(Redraw, EveryKindOfChangeDrawsTheNextFrameAndAStillFrameIsNotDrawn) {
    struct Case {
        const char* what;
        std::function<void(Redraw&)> change;
        // A picture or text shown at a new scale is drawn first from what it
        // has, and sharp at its new size in the frame after; a picture given a
        // new turn is copied turned first, and from a turned copy of its own
        // in the frame after.
        bool sharpensAfter = false;
    };
    const Case cases[] = {
        {"shown", [](Redraw& t) { t.N("Hidden").Show(); }},
        {"hidden", [](Redraw& t) { t.N("A").Hide(); }},
        {"moved", [](Redraw& t) { t.N("A").EditRect().anchoredPosition.x += 3; }},
        {"scaled",
         [](Redraw& t) {
             t.N("Pic").EditRect().localScale = {1.1f, 1.1f};
         },
         true},
        {"turned", [](Redraw& t) { t.N("Pic").EditRect().rotation = 15; }, true},
        {"resized", [](Redraw& t) { t.N("B").EditRect().sizeDelta.x += 10; }},
        {"reordered", [](Redraw& t) { t.N("A").SetAsLastSibling(); }},
        {"created",
         [](Redraw& t) {
             ColourBox(t.h->SceneRoot(), "New", {10, 10, 20, 20}, Color::White());
         }},
        {"created under the others",  // every later image meets another in its place
         [](Redraw& t) {
             ColourBox(t.h->SceneRoot(), "New", {150, 150, 300, 300}, Color(0, 1, 1))
                 ->GetNode()
                 .SetAsFirstSibling();
         }},
        {"swapped for another the same",
         [](Redraw& t) {
             t.N("A").Destroy();
             ColourBox(t.h->SceneRoot(), "A2", {100, 100, 200, 200}, Color(1, 0, 0))
                 ->GetNode()
                 .SetAsFirstSibling();
             t.N("B").Get<Image>()->SetColor(Color(0, 0, 0.5f));
         }},
        {"destroyed", [](Redraw& t) { t.N("B").Destroy(); }},
        {"picture set", [](Redraw& t) { t.N("Pic").Get<Image>()->Edit().picture = t.Load("Images/企鵝"); }},
        {"colour set", [](Redraw& t) { t.N("A").Get<Image>()->Edit().color = Color(1, 0.5f, 0); }},
        {"fill set", [](Redraw& t) { t.N("Bar").Get<Image>()->SetFillAmount(0.25f); }},
        {"text set", [](Redraw& t) { t.N("Label").Get<Text>()->Edit().text = "企鵝"; }},
        {"fade opacity set", [](Redraw& t) { t.N("Fade").Get<FadeGroup>()->SetAlpha(1); }},
        {"window exposed", [](Redraw& t) { t.renderer->Invalidate(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        EXPECT_FALSE(NextFrameDrawn()) << "nothing changed yet";
        const long before = renderer->FramesDrawn();
        c.change(*this);
        EXPECT_TRUE(NextFrameDrawn());
        EXPECT_EQ(renderer->FramesDrawn(), before + 1);
        if (c.sharpensAfter) {
            EXPECT_TRUE(NextFrameDrawn()) << "drawn sharp at its new size";
        }
        EXPECT_FALSE(NextFrameDrawn()) << "the change is shown; nothing new after it";
        ExpectSameAsWholeDrawing();
    }
}

// A text or picture remembers what it was drawn from; each of its inputs
// changed on its own must still reach the screen, and so must one whose
// textures were let go while it was hidden.
TEST_F(Redraw, WhatATextOrPictureRemembersFollowsEachOfItsInputs) {
    struct Case {
        const char* what;
        std::function<void(Redraw&)> change;
        bool sharpensAfter = false;  // as above
    };
    // The label is looked up at each call and not once, since every Start replaces the scene and
    // its components. The cases hold this lambda by reference, so it must be declared before them
    // and outlive them.
    auto label = [](Redraw& t) { return t.N("Label").Get<Text>(); };
    const Case cases[] = {
        {"text colour", [&](Redraw& t) { label(t)->Edit().color = Color(1, 0.8f, 0); }},
        {"state tint", [&](Redraw& t) { label(t)->Edit().stateTint = Color(0.5f, 0.5f, 0.5f); }},
        {"text faded", [&](Redraw& t) { label(t)->Edit().color.a = 0.5f; }},
        {"font size", [&](Redraw& t) { label(t)->Edit().fontSize = 20; }},
        {"alignment", [&](Redraw& t) { label(t)->Edit().alignment = Alignment::UpperLeft; }},
        {"bold", [&](Redraw& t) { label(t)->Edit().bold = true; }},
        {"outline", [&](Redraw& t) { label(t)->Edit().outline = true; }},
        {"teaching face", [&](Redraw& t) { label(t)->Edit().teaching = true; }},
        {"text box narrowed", [](Redraw& t) { t.N("Label").EditRect().sizeDelta.x = 60; }},
        {"text scaled",
         [](Redraw& t) {
             t.N("Label").EditRect().localScale = {1.5f, 1.5f};
         },
         true},
        {"a new renderer",
         [](Redraw& t) { t.renderer = SdlRenderer::CreateOffscreen(1280, 720, NADI_TEST_ASSETS); }},
        {"picture tinted", [](Redraw& t) { t.N("Pic").Get<Image>()->Edit().color = Color(0.5f, 1, 0.5f); }},
        {"picture made clear and then seen again",
         [](Redraw& t) {
             // Pic is cleared through its own colour and A through its state tint, so both ways to
             // full transparency are covered. The step between draws a frame without them; both
             // must then come back in the first frame after.
             t.N("Pic").Get<Image>()->Edit().color.a = 0;
             t.N("A").Get<Image>()->Edit().stateTint.a = 0;
             t.h.Step();
             t.N("Pic").Get<Image>()->Edit().color.a = 1;
             t.N("A").Get<Image>()->Edit().stateTint.a = 1;
         }},
        {"picture enlarged",
         [](Redraw& t) {
             // Growing the box from 200 to 300 counts like a new scale: a first frame from the old
             // texture, then a sharp one.
             t.N("Pic").EditRect().sizeDelta = {300, 300};
         },
         true},
        {"textures let go",
         [](Redraw& t) {
             t.N("Label").Hide();
             t.N("Pic").Hide();
             // Both stay hidden past the renderer's idle time before they are shown again. This
             // case expects no second, sharpening frame, so the first frame after Show must
             // already be right.
             t.h.StepSeconds(SdlRenderer::kIdleSeconds + 2);
             t.N("Label").Show();
             t.N("Pic").Show();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start();
        c.change(*this);
        // The case with a new renderer has destroyed the one the engine was pointing at, so the
        // pointer is set again before any step. For the other cases this sets the same pointer
        // once more.
        h->SetRenderer(renderer.get());
        EXPECT_TRUE(NextFrameDrawn());
        if (c.sharpensAfter) {
            EXPECT_TRUE(NextFrameDrawn()) << "drawn sharp at its new size";
        }
        EXPECT_FALSE(NextFrameDrawn());
        ExpectSameAsWholeDrawing();
    }
}

TEST_F(Redraw, ChangesNobodyCanSeeDrawNothing) {
    Start();
    N("Hidden").Get<Image>()->SetColor(Color(0, 1, 1));  // under a hidden node
    N("A").EditRect().anchoredPosition.x += 0.01f;       // less than a pixel
    N("Label").Get<Text>()->SetText("蘋果");             // the same words again
    // One step covers all three changes, so a failure here does not tell which of them caused the
    // drawing.
    EXPECT_FALSE(NextFrameDrawn());
}

TEST_F(Redraw, APartialRedrawRedrawsOnlyAroundTheChange) {
    Start();
    N("A").Get<Image>()->SetColor(Color(1, 0.5f, 0));
    ASSERT_TRUE(NextFrameDrawn());
    // The size is asserted before the first area is read, as an empty list has no element 0.
    ASSERT_EQ(renderer->LastDamage().size(), 1u);
    const SDL_Rect d = renderer->LastDamage()[0];
    // The scene and the output are both 1280 by 720, so a unit is a pixel and the damage is
    // exactly the 200 by 200 box of A. B overlaps that box and has to be painted over it again,
    // which is why more than one draw call is allowed.
    EXPECT_EQ(d.w, 200);
    EXPECT_EQ(d.h, 200);
    // The label, the picture and the bar lie elsewhere and were not drawn again.
    EXPECT_LT(renderer->LastDrawCalls(), 4);
}

TEST_F(Redraw, RunningClipsAndParticlesDrawEveryFrameUntilTheyEnd) {
    Start();
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Slide";
    // The slide covers 200 units in 30 frames, nearly 7 pixels a frame, so no running frame can
    // round to the same picture as the one before.
    clip->Track(AnimProperty::PositionX, {{0, 100}, {0.5f, 300}});
    auto* anim = N("A").AddComponent<Animation>();
    anim->AddClip(clip);
    anim->Play();
    long drawn = 0;
    for (int i = 0; i < 30; ++i) drawn += NextFrameDrawn() ? 1 : 0;  // 0.5 s at 60 frames a second
    EXPECT_EQ(drawn, 30);
    // Two spare frames let the clip reach its end, since the exact frame in which it stops depends
    // on rounding of the added times.
    h.StepFrames(2);
    EXPECT_FALSE(NextFrameDrawn()) << "the clip holds its last pose";

    auto* stars = Box(h->SceneRoot(), "Stars", {600, 400, 10, 10})->AddComponent<ParticleEffect>();
    stars->lifetime = 0.5f;
    h.Step();
    stars->Play();
    drawn = 0;
    // 25 frames are about 0.42 s, inside the 0.5 s lifetime. The further 0.5 s stepped below goes
    // well past it, so the last star is gone before the still frame is checked.
    for (int i = 0; i < 25; ++i) drawn += NextFrameDrawn() ? 1 : 0;
    EXPECT_EQ(drawn, 25);
    h.StepSeconds(0.5);
    EXPECT_FALSE(NextFrameDrawn());
    ExpectSameAsWholeDrawing();
}

TEST_F(Redraw, AScenesOfAnotherShapeIsDrawnWholeWithItsBars) {
    Start();
    // Fitted into 1280 by 720, a scene of 720 by 1280 shrinks by 0.5625 to 405 pixels wide,
    // leaving a bar of about 437 on either side. The damage must span all 1280 pixels, or the old
    // scene would remain in the bars.
    h->LoadFixture("Portrait", [](Node& root) { ColourBox(root, "Tall", {100, 100, 200, 600}, Color(1, 0, 0)); },
                   {720, 1280});
    ASSERT_TRUE(NextFrameDrawn());
    ASSERT_EQ(renderer->LastDamage().size(), 1u);
    EXPECT_EQ(renderer->LastDamage()[0].w, 1280);
    ExpectSameAsWholeDrawing();
}

TEST_F(Redraw, AKeptPictureBuiltFromPartialRedrawsMatchesAWholeDrawing) {
    Start();
    // Changes that overlap, move apart, turn, come and go.
    for (int i = 0; i < 12; ++i) {
        N("A").EditRect().anchoredPosition.x += 17;
        N("Pic").EditRect().rotation = float(i * 11);
        N("Bar").Get<Image>()->SetFillAmount(float(i % 5) / 4);
        if (i % 3 == 0) N("B").SetAsFirstSibling();
        if (i % 3 == 1) N("B").SetAsLastSibling();
        N("Fade").Get<FadeGroup>()->SetAlpha(float(i % 4) / 3);
        N("Label").Get<Text>()->SetText(i % 2 ? "企鵝" : "蘋果");
        if (i == 6) N("Hidden").Show();
        h.Step();
    }
    h.Step();  // held still: the turned picture is drawn as a fresh renderer draws it
    ExpectSameAsWholeDrawing();
}

using Culling = RenderTest;

TEST_F(Culling, WhatIsOffTheScreenOrWhollyUnderAnOpaqueBoxIsNotDrawn) {
    struct Case {
        const char* what;
        Rect red;
        float coverAlpha;
        int calls;
    };
    // The cover spans x 200 to 600 and y 200 to 500. A red box at 300 lies wholly inside, leaving
    // one call; at 150 it sticks out by 50, making two. A half clear cover hides nothing, so both
    // are drawn, and a box at 1400 is past the right edge of 1280.
    const Case cases[] = {
        {"under the cover", {300, 300, 100, 100}, 1, 1},
        {"partly out from under it", {150, 300, 100, 100}, 1, 2},
        {"under a cover one can see through", {300, 300, 100, 100}, 0.5f, 2},
        {"off the screen", {1400, 300, 100, 100}, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SDL_Surface* s = Draw([&](Node& root) {
            ColourBox(root, "Red", c.red, Color(1, 0, 0));
            ColourBox(root, "Cover", {200, 200, 400, 300}, Color(1, 1, 1, c.coverAlpha));
        });
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(renderer->LastDrawCalls(), c.calls);
        // The point at x 175 is left of the cover, so it is red only for the box that starts at
        // 150.
        EXPECT_EQ(IsRed(At({175, 350})), c.red.x < 200);
    }
}

TEST(DrawListDamage, OnlyWhatDiffersBetweenTheCommonBeginningAndEndIsDamaged) {
    // Every entry has the same colour, so the lists differ only in their rectangles and their
    // order.
    auto list = [](std::initializer_list<SDL_Rect> rects) {
        DrawList l;
        for (const SDL_Rect& r : rects) l.Fill(r, {255, 0, 0, 255});
        return l;
    };
    const SDL_Rect a{0, 0, 10, 10}, b{100, 0, 10, 10}, c{200, 0, 10, 10}, moved{205, 0, 10, 10};
    EXPECT_TRUE(DrawList::Damage(list({a, b, c}), list({a, b, c})).empty());
    // Inserted in the middle: only the new one.
    auto d = DrawList::Damage(list({a, c}), list({a, b, c}));
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].x, 100);
    // Moved: where it was and where it is, merged as they overlap.
    d = DrawList::Damage(list({a, b, c}), list({a, b, moved}));
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].x, 200);
    // The old place is 200 to 210 and the new one 205 to 215, so the merged area runs from 200 to
    // 215.
    EXPECT_EQ(d[0].w, 15);
    // Removed at the front: only where it was.
    d = DrawList::Damage(list({a, b, c}), list({b, c}));
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].x, 0);
    // Never more rectangles than asked for: the closest merge.
    d = DrawList::Damage(list({}), list({a, b, c}), 2);
    EXPECT_EQ(d.size(), 2u);
}


TEST(TrimmedAreas, AreCutToTheOutputAndThoseOutsideLeftOut) {
    struct Case {
        SDL_Rect area;
        std::vector<SDL_Rect> trimmed;
    };
    // Cutting the near side moves the origin and shortens the size: x -10 with width 40 ends at
    // 30, so it becomes 0 with width 30. Cutting the far side changes the size alone: 1260 plus 40
    // is 1300, so 20 remain.
    const Case cases[] = {
        {{10, 10, 50, 50}, {{10, 10, 50, 50}}},
        {{-10, 5, 40, 20}, {{0, 5, 30, 20}}},      // past the left edge
        {{100, -8, 30, 20}, {{100, 0, 30, 12}}},   // past the top
        {{1260, 700, 40, 40}, {{1260, 700, 20, 20}}},  // past the right and bottom corner
        {{-50, -50, 40, 40}, {}},                  // wholly outside
    };
    for (const Case& c : cases) {
        const std::vector<SDL_Rect> out = DrawList::TrimmedTo({c.area}, 1280, 720);
        ASSERT_EQ(out.size(), c.trimmed.size());
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].x, c.trimmed[i].x);
            EXPECT_EQ(out[i].y, c.trimmed[i].y);
            EXPECT_EQ(out[i].w, c.trimmed[i].w);
            EXPECT_EQ(out[i].h, c.trimmed[i].h);
        }
    }
}

// A ring round a button in the corner reaches past the window's edge; when
// it moves on, every pixel it leaves is among the areas handed to the
// window, and all of those lie inside it.
TEST(TrimmedAreas, TheAreaARingLeavesAtTheEdgeIsRedrawnInsideTheWindow) {
    Harness h(AssetServices());
    h->LoadFixture("Edge", [](Node& root) {
        for (auto [name, r] : {std::pair{"Corner", Rect{1184, 624, 96, 96}}, std::pair{"Middle", Rect{590, 310, 100, 100}}}) {
            Node* n = Box(root, name, r);
            n->AddComponent<Image>();
            n->AddComponent<Button>();
        }
        root.AddChild("EventSystem")->AddComponent<FocusManager>();
    });
    auto renderer = SdlRenderer::CreateOffscreen(1280, 720, NADI_TEST_ASSETS);
    ASSERT_NE(renderer, nullptr);
    h->SetRenderer(renderer.get());
    h->CurrentFocus()->SetSelected(h->Find("Middle"));
    h.PressAndRelease("Right");  // the first key shows the ring round the middle button
    h.PressAndRelease("Right");
    ASSERT_EQ(h->CurrentFocus()->Selected(), h->Find("Corner"));
    h.StepSeconds(5);  // the ring at rest round the corner button
    Node* ring = h->PersistentRoot().Child(FocusRing::kNodeName);
    ASSERT_GT(ring->WorldCenter().x + ring->Size().x / 2, 1280) << "the ring reaches past the edge";
    SDL_Surface* withRing = SDL_DuplicateSurface(renderer->Surface());

    h->CurrentFocus()->SetSelected(h->Find("Middle"));
    h.Step();
    ASSERT_TRUE(renderer->LastFrameDrawn());
    const std::vector<SDL_Rect> handed = DrawList::TrimmedTo(renderer->LastDamage(), 1280, 720);
    for (const SDL_Rect& r : handed) {
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.w, 1280);
        EXPECT_LE(r.y + r.h, 720);
    }
    // Every pixel of the corner that the old ring painted must be handed over.
    auto whole = SdlRenderer::CreateOffscreen(1280, 720, NADI_TEST_ASSETS);
    whole->Render(h.engine());
    int ringPixels = 0, missed = 0;
    for (int y = 0; y < 140; ++y)
        for (int x = 1140; x < 1280; ++x) {
            const Rgba before = PixelAt(withRing, x, y), after = PixelAt(whole->Surface(), x, y);
            if (before.r == after.r && before.g == after.g && before.b == after.b) continue;
            ++ringPixels;
            const SDL_Point p{x, y};
            bool covered = false;
            for (const SDL_Rect& r : handed) covered = covered || SDL_PointInRect(&p, &r);
            missed += !covered;
        }
    SDL_FreeSurface(withRing);
    EXPECT_GT(ringPixels, 0);
    EXPECT_EQ(missed, 0);
    h->SetRenderer(nullptr);
}

// Panels of rows, each row a backing, a word and a picture: most of the
// scene lies deep inside parts that a frame takes whole from the last.
void Panels(Redraw& t, Node& root) {
    // The panels start at x 40, 450 and 860 with 30 between them, and the rows at 20, 210 and 400
    // end at 570 of 600. Nothing overlaps its neighbours, so a change in one row cannot force
    // another to be painted. Each panel has 13 nodes counting itself, 39 in all.
    for (int p = 0; p < 3; ++p) {
        Node* panel = Box(root, "Panel" + std::to_string(p), {40.0f + 410 * float(p), 60, 380, 600});
        panel->AddComponent<Image>()->SetColor(Color(0.9f, 0.9f, 0.8f));
        panel->AddComponent<FadeGroup>();
        for (int r = 0; r < 3; ++r) {
            Node* row = Box(*panel, "Row" + std::to_string(r), {20, 20 + 190 * float(r), 340, 170});
            ColourBox(*row, "Back", {0, 0, 340, 170}, Color(0.2f, 0.3f + 0.2f * float(p), 0.5f));
            auto* word = Box(*row, "Word", {10, 10, 200, 150})->AddComponent<Text>();
            // Only the middle row begins with the second word. Tests that set a word depend on
            // this: the same text set again is no change and would draw nothing.
            word->SetText(r == 1 ? "企鵝" : "蘋果");
            Box(*row, "Pic", {220, 35, 100, 100})->AddComponent<Image>()->SetPicture(t.Load("Images/蘋果"));
        }
    }
}

TEST_F(Redraw, AStillFrameLooksAtNoNodeAndAChangeOnlyAtTheWayDownToIt) {
    Start([this](Node& root) { Panels(*this, root); });
    EXPECT_FALSE(NextFrameDrawn());
    EXPECT_EQ(renderer->LastNodesWalked(), 0) << "every part is taken whole";

    N("Panel1/Row2/Word").Get<Text>()->SetText("企鵝");
    EXPECT_TRUE(NextFrameDrawn());
    // The scene's top, the panel, the row and the word; the other panels,
    // the other rows and the row's backing and picture are taken whole.
    EXPECT_EQ(renderer->LastNodesWalked(), 4);
    EXPECT_FALSE(NextFrameDrawn());
    EXPECT_EQ(renderer->LastNodesWalked(), 0);
    ExpectSameAsWholeDrawing();

    // The same value set again is no change.
    N("Panel1/Row2/Word").Get<Text>()->SetText("企鵝");
    // Writing back the rect and the colour a node already has must not mark it as changed, or the
    // walk below would visit it.
    N("Panel0").SetRect(N("Panel0").rect);
    N("Panel2/Row0/Back").Get<Image>()->SetColor(N("Panel2/Row0/Back").Get<Image>()->color);
    EXPECT_FALSE(NextFrameDrawn());
    EXPECT_EQ(renderer->LastNodesWalked(), 0);
}

TEST_F(Redraw, AChangeDeepInsideAPartTakenWholeReachesTheScreen) {
    struct Case {
        const char* what;
        std::function<void(Redraw&)> change;
    };
    const Case cases[] = {
        {"word", [](Redraw& t) { t.N("Panel0/Row1/Word").Get<Text>()->SetText("蘋果"); }},
        {"word's size", [](Redraw& t) { t.N("Panel0/Row1/Word").Get<Text>()->Edit().fontSize = 20; }},
        {"backing's colour",
         [](Redraw& t) { t.N("Panel2/Row2/Back").Get<Image>()->SetColor(Color(1, 0, 0)); }},
        {"button's tint",
         [](Redraw& t) { t.N("Panel2/Row2/Back").Get<Image>()->SetStateTint(Color(0.5f, 0.5f, 0.5f)); }},
        {"picture",
         [](Redraw& t) { t.N("Panel1/Row0/Pic").Get<Image>()->SetPicture(t.Load("Images/企鵝")); }},
        {"picture hidden", [](Redraw& t) { t.N("Panel1/Row0/Pic").Hide(); }},
        {"picture switched off", [](Redraw& t) { t.N("Panel1/Row0/Pic").Get<Image>()->SetEnabled(false); }},
        {"picture destroyed", [](Redraw& t) { t.N("Panel1/Row0/Pic").Destroy(); }},
        {"row moved", [](Redraw& t) { t.N("Panel1/Row1").EditRect().anchoredPosition.x += 7; }},
        {"panel moved", [](Redraw& t) { t.N("Panel2").EditRect().anchoredPosition.y -= 9; }},
        {"panel narrowed", [](Redraw& t) { t.N("Panel2").EditRect().sizeDelta.x -= 40; }},
        {"panel faded", [](Redraw& t) { t.N("Panel0").Get<FadeGroup>()->SetAlpha(0.4f); }},
        {"rows reordered", [](Redraw& t) { t.N("Panel0/Row0").SetAsLastSibling(); }},
        {"row given a new part",
         [](Redraw& t) {
             ColourBox(t.N("Panel1/Row1"), "Spot", {300, 120, 30, 30}, Color(0, 1, 0));
         }},
        {"row moved to another panel", [](Redraw& t) { t.N("Panel2/Row1").SetParent(&t.N("Panel0")); }},
        {"picture shown again",
         [](Redraw& t) {
             // The step draws a frame without the picture. Hidden and shown again within one
             // frame, it would look unchanged and the next frame would have nothing to draw.
             t.N("Panel1/Row0/Pic").Hide();
             t.h.Step();
             t.N("Panel1/Row0/Pic").Show();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Start([this](Node& root) { Panels(*this, root); });
        // This still frame leaves every panel in the state where it is taken whole, so the change
        // has to break through that from deep inside.
        EXPECT_FALSE(NextFrameDrawn());
        c.change(*this);
        EXPECT_TRUE(NextFrameDrawn());
        // Some changes need a second, sharpening frame, so up to three more drawn frames are let
        // through. With one, the loop sees a drawn frame, then a still one and stops; the check
        // below then wants yet another still frame.
        for (int settle = 0; settle < 3 && NextFrameDrawn(); ++settle) {
        }
        EXPECT_FALSE(NextFrameDrawn());
        ExpectSameAsWholeDrawing();
    }
}

}  // namespace
}  // namespace nadi::test
