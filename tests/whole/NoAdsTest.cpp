// The desktop game shows no ads: with the program's own ad service every load
// is turned down, a game runs through to its end card exactly as without an
// ad network, and nothing of an ad (banner strip, full-screen panel, the
// puzzle's banner room) is ever on screen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/SceneRegistry.h"
#include "platform/ads/NoAds.h"
#include "platform/ads/SimulatedBanner.h"
#include "platform/ads/SimulatedInterstitial.h"
#include "platform/fakes/Harness.h"
#include "shell/TimedGameController.h"
#include "tests/RealAssets.h"

using namespace nadi;
using nadi::test::RealAssets;

namespace {

struct Play {
    std::shared_ptr<NoAds> ads = std::make_shared<NoAds>();
    std::unique_ptr<Harness> h;

    explicit Play(const std::string& scene) {
        Services s = RealAssets();
        s.ads = ads;
        h = std::make_unique<Harness>(s, 3);
        RegisterAllScenes(h->engine());
        EXPECT_TRUE((*h)->LoadSceneNow(scene));
    }
    bool AnAdIsDrawn() {
        Engine& e = h->engine();
        for (const char* name : {SimulatedBanner::kStripName, SimulatedInterstitial::kPanelName, "ad_placement"})
            if (Node* n = e.Find(name); n && n->rect.sizeDelta.y > 0) return true;
        return false;
    }
};

}  // namespace

TEST(NoAds, AWholeGameReachesItsEndCardWithoutAnAdAndItsKeysActAtOnce) {
    // Kip shows its ad from 500 points, Dov after every game: both would show one here.
    struct Case {
        const char* scene;
        float score;
    } cases[] = {{"Nadi_Game1", 600}, {"Nadi_Game3", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Play play(c.scene);
        Harness& h = *play.h;
        h.StepSeconds(0.5);
        if (Node* start = h->Find("ButtonStart")) h.Tap(start), h.StepSeconds(0.5);
        auto* controller = h->Find("GameController")->Get<TimedGameController>();
        ASSERT_NE(controller, nullptr);
        controller->ChangeScore(c.score);
        for (int frame = 0; frame < 60 * 600 && !controller->IsGameOver(); ++frame) {
            h.Step();
            ASSERT_FALSE(play.AnAdIsDrawn());
        }
        ASSERT_TRUE(controller->IsGameOver());
        h.StepSeconds(2.5);
        ASSERT_FALSE(play.AnAdIsDrawn());
        EXPECT_GT(play.ads->Refusals(), 0);  // it was asked, and said no
        Node* over = h->Find("GameOverCanvas");
        ASSERT_TRUE(over && over->ActiveInHierarchy());
        // No panel stands between the end card and its keys.
        h.PressAndRelease("Submit");
        h.Step();
        EXPECT_EQ(h->ActiveSceneName(), c.scene);
        EXPECT_EQ(h->Find("GameOverCanvas"), nullptr);  // a fresh game: the card is hidden again
    }
}

TEST(NoAds, ThePlayAreaTakesTheBannersStripBack) {
    const std::pair<const char*, const char*> cases[] = {
        {"Nadi_Game1", "GridPanel"}, {"Nadi_Game2", "GridPanel"}, {"Nadi_Game3", "FirstGroupPanel"}};
    for (const auto& [scene, panel] : cases) {
        SCOPED_TRACE(scene);
        Play play(scene);
        play.h->Step();
        Node* n = (*play.h)->Find(std::string("GameController/") + panel);
        ASSERT_NE(n, nullptr);
        EXPECT_FLOAT_EQ(n->rect.anchoredPosition.y - n->rect.sizeDelta.y * 0.5f, 20);
    }
}

TEST(NoAds, TheMenuAndThePuzzleKeepNoRoomForABanner) {
    for (const char* scene : {"Nadi_StartMenu", "Nadi_Puzzle"}) {
        SCOPED_TRACE(scene);
        Play play(scene);
        play.h->StepSeconds(3);
        EXPECT_FALSE(play.AnAdIsDrawn());
    }
}
