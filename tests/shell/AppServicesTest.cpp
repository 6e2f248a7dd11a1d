// The app services: the ad SDK once per run, one banner for the run, and the
// zh-TW voice started with every scene that has them and stopped at quit.
#include <gtest/gtest.h>

#include <map>

#include <algorithm>

#include "platform/fakes/Harness.h"
#include "shell/AdmobController.h"
#include "shell/AdmobInterstitial.h"
#include "shell/AdmobState.h"
#include "shell/SettingsKeys.h"

using namespace nadi;

namespace {

// Only "Menu" carries the controller, so visiting "Plain" shows what outlives it and what happens
// without one.
void RegisterScenes(Harness& h) {
    h->RegisterScene("Menu", [](Node& root) { root.AddChild("Admob")->AddComponent<AdmobController>(); });
    h->RegisterScene("Plain", [](Node& root) { root.AddChild("Nothing"); });
}

// The two frames give the new scene's components time to start before a test looks at the fakes.
void Visit(Harness& h, const char* scene) {
    h->LoadScene(scene);
    h.StepFrames(2);
}

int Count(const std::vector<std::string>& calls, const std::string& call) {
    return int(std::count(calls.begin(), calls.end(), call));
}

}  // namespace

TEST(AdmobController, InitialisesOnceAndKeepsOneBottomBannerForTheRun) {
    Harness h;
    // Stored before the first visit, because the run's only banner is made there and keeps its
    // unit id.
    h.settings->SetString("AdUnitBanner", "unit-from-settings");
    RegisterScenes(h);
    // The controller starts three times here, once with a scene without it in between, yet the
    // counts below must stay at one.
    for (const char* scene : {"Menu", "Plain", "Menu", "Menu"}) Visit(h, scene);

    EXPECT_EQ(h.ads->initializeCalls, 1);
    ASSERT_EQ(h.ads->banners.size(), 1u);
    const auto& banner = *h.ads->banners[0];
    EXPECT_EQ(banner.adUnitId, "unit-from-settings");
    EXPECT_TRUE(banner.size.adaptive);
    EXPECT_EQ(banner.size.width, -1);  // full width
    EXPECT_EQ(banner.position, AdPosition::Bottom);
    ASSERT_EQ(banner.requests.size(), 1u);
    // The whole map is compared, so an extra tag fails the test just as a missing one does.
    EXPECT_EQ(banner.requests[0].extras,
              (std::map<std::string, std::string>{{"max_ad_content_rating", "G"},
                                                  {"tag_for_child_directed_treatment", "1"}}));
    EXPECT_TRUE(banner.IsShown());
    EXPECT_FALSE(banner.destroyed);
}

TEST(AdmobController, AfterAFailedLoadTheNextSceneStartAsksForANewBanner) {
    Harness h;
    // With no fill the banner is still created, then destroyed, and the state lets go of it. That
    // empty bannerView is what leaves room for a new request at the next controller start.
    h.ads->fillBanners = false;
    RegisterScenes(h);
    Visit(h, "Menu");
    ASSERT_EQ(h.ads->banners.size(), 1u);
    EXPECT_TRUE(h.ads->banners[0]->destroyed);
    EXPECT_FALSE(AdmobState::Of(h.engine()).bannerView);

    Visit(h, "Plain");  // no controller, no new request
    EXPECT_EQ(h.ads->banners.size(), 1u);

    h.ads->fillBanners = true;
    Visit(h, "Menu");
    // The fake's list keeps the destroyed banner, so two means one failed and one live.
    ASSERT_EQ(h.ads->banners.size(), 2u);
    EXPECT_TRUE(h.ads->banners[1]->IsShown());
    Visit(h, "Menu");
    EXPECT_EQ(h.ads->banners.size(), 2u);
    EXPECT_EQ(h.ads->initializeCalls, 1);
    EXPECT_FALSE(h.log.Contains(LogLevel::Error, ""));  // the player is not told, nothing breaks
}

TEST(AdmobController, TheRunsStateBelongsToItsEngine) {
    // Both engines live in one process, one after the other. If the state were kept in a static,
    // the second run would find the work already done and count no initialise call.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Harness h;
        RegisterScenes(h);
        Visit(h, "Menu");
        EXPECT_EQ(h.ads->initializeCalls, 1);
        EXPECT_EQ(h.ads->banners.size(), 1u);
    }
}

TEST(AdmobController, SpeechStartsInZhTwWithEverySceneStartAndShutsDownOnceAtQuit) {
    Harness h;
    RegisterScenes(h);
    for (const char* scene : {"Menu", "Plain", "Menu"}) Visit(h, scene);
    // Three visits, two of them to "Menu": each controller start initialises speech again, unlike
    // the ads.
    EXPECT_EQ(Count(h.speech->calls, "init zh-TW"), 2);
    EXPECT_EQ(Count(h.speech->calls, "shutdown"), 0);

    Visit(h, "Plain");  // quitting from a scene without the controller still shuts speech down
    h->Quit();
    h.Step();
    EXPECT_EQ(Count(h.speech->calls, "shutdown"), 1);
    // Shutdown must also come last, with no speech call after it.
    EXPECT_EQ(h.speech->calls.back(), "shutdown");
}

TEST(AdmobInterstitial, RequestsATestInterstitialWithTheChildDirectedRequest) {
    Harness h;
    AdmobInterstitial* ad = nullptr;
    h->LoadFixture("Fixture", [&](Node& root) { ad = root.AddChild("Ad")->AddComponent<AdmobInterstitial>(); });
    h.Step();
    // The operation is found by its name in a string, so a renamed one still compiles and shows up
    // as a failed check here.
    EXPECT_TRUE(ad->CallOperation("RequestInterstitial"));
    ASSERT_EQ(h.ads->interstitials.size(), 1u);
    EXPECT_EQ(h.ads->interstitials[0]->adUnitId, keys::kTestInterstitialUnitDefault);
    ASSERT_EQ(h.ads->interstitials[0]->requests.size(), 1u);
    EXPECT_EQ(h.ads->interstitials[0]->requests[0].extras,
              (std::map<std::string, std::string>{{"max_ad_content_rating", "G"},
                                                  {"tag_for_child_directed_treatment", "1"}}));
    // Requesting only loads the ad; nothing is shown until something asks for that.
    EXPECT_EQ(h.ads->interstitials[0]->shows, 0);
}
