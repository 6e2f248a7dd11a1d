// Every ad request the game makes, in every scene a player can open (the
// banner kept across scenes, each game's interstitial, the puzzle's own),
// asks for general-audience content and is marked as meant for children.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/SceneRegistry.h"
#include "platform/fakes/Harness.h"
#include "tests/RealAssets.h"

using namespace nadi;

TEST(AdRequests, EveryRequestInEverySceneIsChildDirected) {
    const std::map<std::string, std::string> extras{{"max_ad_content_rating", "G"},
                                                    {"tag_for_child_directed_treatment", "1"}};
    Harness h(test::RealAssets());
    RegisterAllScenes(h.engine());
    int requests = 0;
    size_t interstitialsSeen = 0;
    for (const std::string& scene : test::PlayerScenes()) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(h->LoadSceneNow(scene));
        h.StepSeconds(1);
        for (const auto& ad : h.ads->interstitials)
            for (const AdRequest& r : ad->requests) {
                EXPECT_EQ(r.extras, extras) << ad->adUnitId;
                ++requests;
            }
        for (const auto& banner : h.ads->banners)
            for (const AdRequest& r : banner->requests) {
                EXPECT_EQ(r.extras, extras) << banner->adUnitId;
                ++requests;
            }
        // Each game asks for its interstitial as it starts.
        if (scene.rfind("Nadi_Game", 0) == 0) {
            EXPECT_GT(h.ads->interstitials.size(), interstitialsSeen);
        }
        interstitialsSeen = h.ads->interstitials.size();
    }
    EXPECT_GT(requests, 10);
}
