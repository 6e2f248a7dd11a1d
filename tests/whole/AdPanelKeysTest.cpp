// The simulated interstitial over a real end card, played with keys alone:
// the focus (and its ring) is on the ad's close button at once, every confirm
// and back key closes it, and the focus then waits on the card's first button.
#include <gtest/gtest.h>

#include <memory>

#include "app/SceneRegistry.h"
#include "platform/ads/SimulatedAds.h"
#include "platform/ads/SimulatedInterstitial.h"
#include "platform/fakes/Harness.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/FocusRing.h"
#include "shell/TimedGameController.h"
#include "tests/RealAssets.h"

using namespace nadi;
using nadi::test::RealAssets;

namespace {

struct AdOverEndCard {
    std::shared_ptr<SimulatedAds> ads = std::make_shared<SimulatedAds>(3);
    Harness h{WithAds(ads)};

    static Services WithAds(std::shared_ptr<SimulatedAds> ads) {
        Services s = RealAssets();
        s.ads = std::move(ads);
        return s;
    }
    // The pair level plays its ad on every end card; the arrows are used on
    // the way, as a keyboard player would.
    AdOverEndCard() {
        ads->SetEngine(&h.engine());
        RegisterAllScenes(h.engine());
        EXPECT_TRUE(h->LoadSceneNow("Nadi_Game3"));
        h.StepSeconds(1);
        h.PressAndRelease("Right");
        for (int s = 0; s < 400 && !Panel(); ++s) h.StepSeconds(1);
    }
    Node* Panel() { return h->PersistentRoot().Child(SimulatedInterstitial::kPanelName); }
    Node* RingTarget() {
        Node* ring = h->PersistentRoot().Child(FocusRing::kNodeName);
        return ring ? ring->Get<FocusRing>()->Target() : nullptr;
    }
    bool RingShown() {
        Node* ring = h->PersistentRoot().Child(FocusRing::kNodeName);
        return ring && ring->Child("BandTop")->ActiveInHierarchy();
    }
};

}  // namespace

TEST(AdPanelKeys, TheCloseButtonHasTheFocusAndEveryConfirmOrBackKeyClosesOntoTheCard) {
    for (const char* key : {"Enter", "Space", "Escape", "PadSouth", "PadEast"}) {
        SCOPED_TRACE(key);
        AdOverEndCard w;
        ASSERT_NE(w.Panel(), nullptr) << "the ad showed on the end card";
        w.h.Step();
        Node* close = w.Panel()->Child("CloseButton");
        EXPECT_EQ(w.h->CurrentFocus()->SelectedUsable(), close);
        EXPECT_EQ(w.RingTarget(), close);
        EXPECT_TRUE(w.RingShown());

        w.h.PressAndRelease(key);
        EXPECT_EQ(w.Panel(), nullptr);
        Node* again = w.h->ResolvePath("GameOverCanvas/Card/ButtonRestart");
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(w.h->CurrentFocus()->SelectedUsable(), again);
        EXPECT_EQ(w.RingTarget(), again);
        EXPECT_TRUE(w.RingShown());
        EXPECT_EQ(w.h->ActiveSceneName(), "Nadi_Game3") << "the key that closed the ad did not act on the card";
        w.h.StepSeconds(0.5);
        EXPECT_EQ(w.h->ActiveSceneName(), "Nadi_Game3");

        w.h.PressAndRelease("Submit");  // the next press is the card's: play again
        w.h.StepSeconds(0.1);
        EXPECT_EQ(w.h->ActiveSceneName(), "Nadi_Game3");
        EXPECT_FALSE(w.h->ResolvePath("GameOverCanvas")->ActiveInHierarchy());
    }
}
