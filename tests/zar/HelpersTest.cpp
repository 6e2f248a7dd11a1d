// The quiz screens' helpers: pause, colour cycling, and intros on real time.
#include <gtest/gtest.h>

#include "platform/fakes/Harness.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Image.h"
#include "zar/ZarAnimateColors.h"
#include "zar/ZarAnimateUI.h"
#include "zar/ZarPause.h"

namespace nadi {
namespace {

// Puts three quiz components into small fixture scenes, steps the frames by hand and reads back
// their public state. The engine's time scale links the first and last tests: ZarPause sets it to
// 0, and ZarAnimateUI has to keep playing while it is 0.
TEST(ZarPause, PausesAtStartAndASecondPauseIsRememberedAsPaused) {
    Harness h;
    ZarPause* pause = nullptr;
    h->LoadFixture("Pause", [&](Node& root) { pause = root.AddChild("P")->AddComponent<ZarPause>(); });
    h.StepFrames(3);
    EXPECT_EQ(h->TimeScale(), 0) << "paused from the start until resumed";
    pause->Resume();
    EXPECT_EQ(h->TimeScale(), 1);
    // The first call stores the running scale 1 and sets 0; the second stores that 0, so one
    // Resume brings back 0, not 1.
    pause->Pause();
    pause->Pause();
    pause->Resume();
    EXPECT_EQ(h->TimeScale(), 0) << "the second pause stored 0";
}

TEST(ZarAnimateColors, StepsThroughTheListAndStopsAtTheEndWithoutLooping) {
    const Color red(1, 0, 0), green(0, 1, 0), blue(0, 0, 1);
    struct Case {
        float changeTime;
        bool looping;
        std::vector<int> indexEachSecond;
    };
    // With a change time of 1 the index is already 1 half a second in. After 2 it stays put
    // without looping and wraps to 0 with it; a change time of 0 keeps it at 0.
    for (const Case& c : {Case{1, false, {1, 2, 2, 2}}, Case{1, true, {1, 2, 0, 1}}, Case{0, true, {0, 0, 0, 0}}}) {
        Harness h;
        ZarAnimateColors* colours = nullptr;
        Image* image = nullptr;
        h->LoadFixture("Colours", [&](Node& root) {
            Node* n = root.AddChild("N");
            image = n->AddComponent<Image>();
            // A grey outside the list, so the match at the end shows that the component did the
            // colouring.
            image->SetColor(Color(0.5f, 0.5f, 0.5f));
            colours = n->AddComponent<ZarAnimateColors>();
            colours->colorList = {red, green, blue};
            colours->changeTime = c.changeTime;
            colours->isLooping = c.looping;
            colours->changeSpeed = 100;  // fast enough to arrive within a frame
        });
        for (int second = 0; second < 4; ++second) {
            // Reading the index midway, at 0.5, 1.5, 2.5 and 3.5 seconds, keeps clear of the
            // moments when it changes.
            h.Step(0.5f);
            EXPECT_EQ(colours->colorIndex, c.indexEachSecond[size_t(second)]) << "second " << second;
            h.Step(0.5f);
        }
        EXPECT_EQ(image->color, colours->colorList[size_t(colours->colorIndex)]);
    }
}

TEST(ZarAnimateUI, AnIntroPlaysToItsEndWhileTheGameIsPaused) {
    Harness h;
    Node* card = nullptr;
    ZarAnimateUI* intro = nullptr;
    h->LoadFixture("Intro", [&](Node& root) {
        card = root.AddChild("Card");
        // Hidden while it is built, so the intro starts only at Show, once time is stopped.
        card->Hide();
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "Grow";
        clip->Track(AnimProperty::Scale, {{0, 0}, {0.5f, 1}});
        card->AddComponent<Animation>()->AddClip(clip);
        intro = card->AddComponent<ZarAnimateUI>();
        intro->introAnimation = clip;
    });
    h->SetTimeScale(0);
    card->Show();
    h.Step();
    EXPECT_TRUE(intro->isAnimating);
    // The scale grows from 0 to 1 over half a second, so one frame in it is still small; the full
    // second below outlasts the clip.
    EXPECT_LT(card->rect.localScale.x, 0.2f);
    h.StepSeconds(1);
    EXPECT_FALSE(intro->isAnimating);
    EXPECT_FLOAT_EQ(card->rect.localScale.x, 1);
}

}  // namespace
}  // namespace nadi
