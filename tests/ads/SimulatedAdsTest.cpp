// The simulated ad network: loads after a real-time delay at the fill rate
// of the settings, an interstitial panel over everything until it is closed,
// and a banner strip kept across scenes.
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "platform/ads/SimulatedAds.h"
#include "platform/ads/SimulatedBanner.h"
#include "platform/ads/SimulatedInterstitial.h"
#include "platform/fakes/Harness.h"
#include "platform/services/InputState.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

using namespace nadi;

namespace {

// A harness running on seeded simulated ads, over a scene whose one button counts the taps that
// get through to it. `ads` is declared before `h` because members are built in that order and the
// harness takes its services from it.
struct AdsWorld {
    std::shared_ptr<SimulatedAds> ads = std::make_shared<SimulatedAds>(7);
    Harness h;
    int clicksBehind = 0;

    AdsWorld() : h(WithAds(ads)) {
        // The engine exists only once the harness is built, so it is handed over here; an ad shown
        // without one closes at once instead of putting up a panel.
        ads->SetEngine(&h.engine());
        // A scene with a button under where the panels go.
        h->LoadFixture("Behind", [this](Node& root) {
            Node* button = root.AddChild("Behind");
            // The button fills the scene, so a tap anywhere that is not held back by a panel
            // raises clicksBehind.
            button->EditRect().Stretch();
            button->AddComponent<Image>();
            button->AddComponent<Button>()->AddListener([this] { ++clicksBehind; });
        });
        h.Step();
    }
    static Services WithAds(std::shared_ptr<SimulatedAds> ads) {
        Services s;
        s.ads = std::move(ads);
        return s;
    }
    // Looks among the nodes that outlive a scene load; null when the ad has no panel or strip up.
    Node* Kept(std::string_view name) { return h->PersistentRoot().Child(name); }
};

// Tallies what an ad reports. The callbacks hold this object's address, so it has to stay in place
// for as long as the ad may call them. Watch serves banners and interstitials alike and therefore
// leaves onClosed to the caller.
struct Events {
    int loaded = 0, closed = 0;
    std::vector<std::string> failures;
    template <class Ad>
    void Watch(Ad& ad) {
        ad.onLoaded = [this] { ++loaded; };
        ad.onFailedToLoad = [this](const std::string& why) { failures.push_back(why); };
    }
};

// Returns an interstitial that is ready to show. The 1.1 seconds stepped here lie just past the
// default load delay, so a longer default would fail every test that starts from this helper.
std::shared_ptr<IInterstitialAd> LoadedInterstitial(AdsWorld& w, Events& events) {
    auto ad = w.h->Ads().CreateInterstitial("unit");
    events.Watch(*ad);
    ad->onClosed = [&events] { ++events.closed; };
    ad->Load({});
    w.h.StepSeconds(1.1);
    EXPECT_TRUE(ad->IsLoaded());
    return ad;
}

}  // namespace

TEST(SimulatedAds, InterstitialLoadsAfterARealTimeDelayWithItsExtras) {
    AdsWorld w;
    auto ad = w.h->Ads().CreateInterstitial("nadi-interstitial");
    Events events;
    events.Watch(*ad);
    AdRequest request;
    request.extras["max_ad_content_rating"] = "T";
    ad->Load(request);
    w.h->SetTimeScale(0);  // real time, not the game's
    // The checks at 0.9 and 1.1 seconds bracket the default delay. With the time scale at 0, a
    // delay counted in game time would not end at all.
    w.h.StepSeconds(0.9);
    EXPECT_FALSE(ad->IsLoaded());
    w.h.StepSeconds(0.2);
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_EQ(events.loaded, 1);
    EXPECT_TRUE(events.failures.empty());
    auto* simulated = dynamic_cast<SimulatedInterstitial*>(ad.get());
    ASSERT_NE(simulated, nullptr);
    EXPECT_EQ(simulated->LastRequest().extras, request.extras);
    EXPECT_EQ(simulated->AdUnitId(), "nadi-interstitial");
    EXPECT_TRUE(w.h.log.Contains("max_ad_content_rating=T"));
}

// Runs each pair of settings against both kinds of ad. An unset value has to act like 1, and being
// switched off has to win over the fill rate: 0 with a fill rate of 1 still reports "switched
// off", not "No fill".
TEST(SimulatedAds, SettingsSwitchAdsOffOrThinTheirFill) {
    struct Case {
        std::optional<float> enabled, fillRate;
        const char* failure;  // null: it loads
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, nullptr},
        {1.0f, 1.0f, nullptr},
        {0.0f, std::nullopt, "switched off"},
        {0.0f, 1.0f, "switched off"},
        {1.0f, 0.0f, "No fill"},
    };
    for (const Case& k : cases) {
        // -1 in the trace stands for a setting that was left unset.
        SCOPED_TRACE(k.enabled.value_or(-1));
        SCOPED_TRACE(k.fillRate.value_or(-1));
        // A new world for each case keeps one case's settings out of the next.
        AdsWorld w;
        if (k.enabled) w.h.settings->SetFloat("AdsEnabled", *k.enabled);
        if (k.fillRate) w.h.settings->SetFloat("AdsFillRate", *k.fillRate);
        for (bool banner : {false, true}) {
            Events events;
            std::shared_ptr<IInterstitialAd> interstitial;
            std::shared_ptr<IBannerAd> strip;
            if (banner) {
                strip = w.h->Ads().CreateBanner("b", AdSize::AdaptiveFullWidth(), AdPosition::Bottom);
                events.Watch(*strip);
                strip->Load({});
            } else {
                interstitial = w.h->Ads().CreateInterstitial("i");
                events.Watch(*interstitial);
                interstitial->Load({});
            }
            // Well past the load delay, so an ad that is not loaded by now has failed and is not
            // merely pending.
            w.h.StepSeconds(1.5);
            const bool loaded = banner ? strip->IsLoaded() : interstitial->IsLoaded();
            EXPECT_EQ(loaded, k.failure == nullptr);
            EXPECT_EQ(events.loaded, k.failure ? 0 : 1);
            // An ASSERT, since front() below must not be called on an empty list.
            ASSERT_EQ(events.failures.size(), k.failure ? 1u : 0u);
            if (k.failure) {
                EXPECT_NE(events.failures.front().find(k.failure), std::string::npos);
            }
            // A banner that loads puts its strip up by itself, with no call to Show; one that
            // fails leaves no node behind.
            if (banner) {
                EXPECT_EQ(w.Kept(SimulatedBanner::kStripName) != nullptr, k.failure == nullptr);
            }
        }
    }
}

// Works on the ads alone, without a harness, polling them by hand. The same seed has to give the
// same 400 outcomes and another seed different ones, so nothing else may draw from that source.
TEST(SimulatedAds, FillRateIsDrawnFromItsOwnSeededSource) {
    auto pattern = [](std::uint32_t seed) {
        SimulatedAds ads(seed);
        ads.SetFillRate(0.5f);
        ads.SetLoadDelay(0);
        std::vector<bool> filled;
        for (int i = 0; i < 400; ++i) {
            auto ad = ads.CreateInterstitial("i");
            ad->Load({});
            // With a delay of 0, one poll settles the load, filled or not.
            ads.Poll(0.01f);
            filled.push_back(ad->IsLoaded());
        }
        return filled;
    };
    const auto a = pattern(3), b = pattern(3), c = pattern(4);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    const long fills = std::count(a.begin(), a.end(), true);
    // Half of 400 is 200 with a standard deviation of 10, so the bounds lie five deviations out;
    // the seed is fixed, so the count does not vary between runs.
    EXPECT_GT(fills, 150);
    EXPECT_LT(fills, 250);
}

// Goes through the whole life of a shown interstitial, once closed by a tap and once by the
// confirm key, since both ways have to end in the same state.
TEST(SimulatedAds, InterstitialCoversEverythingUntilThePlayerClosesIt) {
    for (const char* how : {"tap", "Submit"}) {
        SCOPED_TRACE(how);
        AdsWorld w;
        Events events;
        auto ad = LoadedInterstitial(w, events);
        ad->Show();
        // Showing uses up the load at once, not when the panel closes.
        EXPECT_FALSE(ad->IsLoaded());
        Node* panel = w.Kept(SimulatedInterstitial::kPanelName);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->Child("AdLabel")->Get<Text>()->text, "廣告");
        EXPECT_TRUE(w.h.audio->paused);  // the app is in the background while the ad is up

        // Taps do not reach the scene, and a scene load does not end the ad.
        w.h.TapAt({400, 300});
        EXPECT_EQ(w.clicksBehind, 0);
        w.h->LoadFixture("Next", [](Node& root) { root.AddChild("Next"); });
        w.h.Step();
        // Comparing the pointer shows that the same panel survived the load, rather than a new one
        // having been put up.
        ASSERT_EQ(w.Kept(SimulatedInterstitial::kPanelName), panel);
        EXPECT_EQ(events.closed, 0);

        if (std::string(how) == "tap") ASSERT_TRUE(w.h.Tap(panel->Child("CloseButton")));
        else w.h.PressAndRelease("Submit");
        EXPECT_EQ(events.closed, 1);
        // onClosed has been counted by now, but the panel's removal is checked only after a
        // further frame.
        w.h.Step();
        EXPECT_EQ(w.Kept(SimulatedInterstitial::kPanelName), nullptr);
        EXPECT_FALSE(w.h.audio->paused);
        EXPECT_FALSE(ad->IsLoaded());

        ad->Show();  // used up: it has to load again
        EXPECT_TRUE(w.h.log.Contains(LogLevel::Warning, "not loaded"));
        EXPECT_EQ(w.Kept(SimulatedInterstitial::kPanelName), nullptr);
    }
}

namespace {
// Counts the confirm key as the game under the panel would see it.
class KeyWatcher : public Component {
    NADI_COMPONENT(KeyWatcher)
public:
    int submits = 0;
    void Update() override {
        const InputState& in = GetEngine().Input();
        // Each true adds 1, so a full press and release adds 2.
        submits += in.GetButtonDown("Submit") + in.GetButtonUp("Submit");
    }
};
}  // namespace

// The panel closes on the key going down, while the release comes frames later, when the panel is
// gone. Both halves of that press have to stay hidden from the scene, so the watcher counts
// releases as well as presses.
TEST(SimulatedAds, TheKeyThatClosesTheInterstitialDoesNotReachTheGameUnderIt) {
    AdsWorld w;
    Events events;
    auto ad = LoadedInterstitial(w, events);
    auto* watcher = w.h->SceneRoot().AddChild("Watcher")->AddComponent<KeyWatcher>();
    ad->Show();
    w.h.Press("Submit");
    w.h.Step();
    ASSERT_EQ(events.closed, 1);
    w.h.StepFrames(3);
    w.h.Release("Submit");
    w.h.StepFrames(2);
    EXPECT_EQ(watcher->submits, 0);
    w.h.PressAndRelease("Submit");  // the next press is the game's
    EXPECT_EQ(watcher->submits, 2);
}

// The button behind fills the screen and could take the focus, so each arrow is tried in turn.
TEST(SimulatedAds, TheArrowsOnTheInterstitialStayOnItsCloseButton) {
    AdsWorld w;
    Events events;
    auto ad = LoadedInterstitial(w, events);
    ad->Show();
    w.h.Step();
    Node* close = w.Kept(SimulatedInterstitial::kPanelName)->Child("CloseButton");
    for (const char* arrow : {"Left", "Down", "Right", "Up"}) {
        w.h.PressAndRelease(arrow);
        EXPECT_EQ(w.h->CurrentFocus()->SelectedUsable(), close) << arrow;
    }
    EXPECT_EQ(w.clicksBehind, 0);
}

// The panel has to keep working, and onClosed has to fire, after the test has let go of its own
// pointer to the ad.
TEST(SimulatedAds, AnInterstitialDroppedWhileShownCanStillBeClosed) {
    AdsWorld w;
    Events events;
    auto ad = LoadedInterstitial(w, events);
    ad->Show();
    ad.reset();  // its scene and controller are gone
    Node* panel = w.Kept(SimulatedInterstitial::kPanelName);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(w.h.Tap(panel->Child("CloseButton")));
    w.h.Step();
    EXPECT_EQ(w.Kept(SimulatedInterstitial::kPanelName), nullptr);
    EXPECT_EQ(events.closed, 1);
}

// Covers Destroy in both states: during a load it suppresses the success and the failure callback
// alike, and during a show it takes the panel down and resumes the audio without calling onClosed.
TEST(SimulatedAds, DestroyEndsLoadingAndShowingQuietly) {
    AdsWorld w;
    Events events;
    auto loading = w.h->Ads().CreateInterstitial("i");
    events.Watch(*loading);
    loading->Load({});
    loading->Destroy();
    w.h.StepSeconds(1.5);
    EXPECT_FALSE(loading->IsLoaded());
    EXPECT_EQ(events.loaded, 0);
    EXPECT_TRUE(events.failures.empty());

    auto shown = LoadedInterstitial(w, events);
    shown->Show();
    shown->Destroy();
    w.h.Step();
    EXPECT_EQ(w.Kept(SimulatedInterstitial::kPanelName), nullptr);
    EXPECT_EQ(events.closed, 0);
    EXPECT_FALSE(w.h.audio->paused);
    // Destroy is final: a later Load has no effect, even after the full delay.
    shown->Load({});
    w.h.StepSeconds(1.5);
    EXPECT_FALSE(shown->IsLoaded());
}

TEST(SimulatedAds, BannerIsAStripKeptAcrossScenes) {
    struct Case {
        AdSize size;
        AdPosition position;
        float width;  // 0: the full width
        float height;
        // Used twice: it tells the cases apart in the trace, and times the screen height of 720 it
        // gives the expected y, 0 at the bottom and 720 at the top.
        float pivotY;
    };
    const Case cases[] = {
        {AdSize::AdaptiveFullWidth(), AdPosition::Bottom, 0, 90, 0},
        {AdSize::AdaptiveFullWidth(), AdPosition::Top, 0, 90, 1},
        {AdSize::Banner(), AdPosition::Bottom, 320, 50, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.height + k.pivotY);
        AdsWorld w;
        auto banner = w.h->Ads().CreateBanner("nadi-banner", k.size, k.position);
        Events events;
        events.Watch(*banner);
        banner->Load({});
        // Half a second is too early for the strip; the 0.6 that follows brings the total to 1.1,
        // past the delay.
        w.h.StepSeconds(0.5);
        EXPECT_EQ(w.Kept(SimulatedBanner::kStripName), nullptr);
        w.h.StepSeconds(0.6);
        EXPECT_EQ(events.loaded, 1);
        EXPECT_TRUE(banner->IsShown());
        Node* strip = w.Kept(SimulatedBanner::kStripName);
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->Size().x, k.width > 0 ? k.width : 1280);
        EXPECT_EQ(strip->Size().y, k.height);
        EXPECT_EQ(strip->WorldPosition().y, k.pivotY * 720);
        EXPECT_EQ(strip->Child("AdLabel")->Get<Text>()->text, "廣告");

        w.h->LoadFixture("Next", [](Node& root) { root.AddChild("Next"); });
        w.h.Step();
        EXPECT_EQ(w.Kept(SimulatedBanner::kStripName), strip);
        // Hide only deactivates the strip, so Show brings back the same node; Destroy is what
        // removes it.
        banner->Hide();
        EXPECT_FALSE(strip->ActiveSelf());
        EXPECT_FALSE(banner->IsShown());
        banner->Show();
        EXPECT_TRUE(strip->ActiveSelf());
        banner->Destroy();
        w.h.Step();
        EXPECT_EQ(w.Kept(SimulatedBanner::kStripName), nullptr);
    }
}

// The strip goes up over the landscape scene first, so it has to be resized when the canvas
// becomes 480 by 854: its width goes from 1280 to 480 and its height from 90 to 60.
TEST(SimulatedAds, BannerFollowsAPortraitScene) {
    AdsWorld w;
    auto banner = w.h->Ads().CreateBanner("b", AdSize::AdaptiveFullWidth(), AdPosition::Bottom);
    banner->Load({});
    w.h.StepSeconds(1.1);
    w.h->LoadFixture("Portrait", [](Node& root) { root.AddChild("Tall"); }, {480, 854});
    w.h.Step();
    Node* strip = w.Kept(SimulatedBanner::kStripName);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->Size().x, 480);
    EXPECT_EQ(strip->Size().y, 60);
}

// IsInitialized is true straight away while the callback waits for a frame. The second step shows
// that it is delivered just once.
TEST(SimulatedAds, InitialisationCallsBackFromThePoll) {
    AdsWorld w;
    int calls = 0;
    w.h->Ads().Initialize([&calls] { ++calls; });
    EXPECT_TRUE(w.h->Ads().IsInitialized());
    EXPECT_EQ(calls, 0);
    w.h.Step();
    w.h.Step();
    EXPECT_EQ(calls, 1);
}

// With nowhere to put a panel, Show calls onClosed before it returns, so a caller that waits for
// the close still goes on. The ad counts as used up all the same.
TEST(SimulatedAds, WithoutAnEngineAShownInterstitialClosesAtOnce) {
    SimulatedAds ads;
    ads.SetLoadDelay(0);
    auto ad = ads.CreateInterstitial("i");
    int closed = 0;
    ad->onClosed = [&closed] { ++closed; };
    ad->Load({});
    ads.Poll(0.02f);
    ad->Show();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(ad->IsLoaded());
}

// SecondsUntilDue is the time to the nearest pending event, 0 for one due in the next frame and
// infinity when nothing is pending.
TEST(SimulatedAdsIdle, TheEngineIsToldWhenALoadEndsSoASleepingWindowWakesForIt) {
    AdsWorld w;
    constexpr double kNever = std::numeric_limits<double>::infinity();
    EXPECT_EQ(w.ads->SecondsUntilDue(), kNever);
    w.ads->Initialize([] {});
    EXPECT_EQ(w.ads->SecondsUntilDue(), 0) << "the start-up call is delivered in the next frame";
    w.h.Step();
    EXPECT_EQ(w.ads->SecondsUntilDue(), kNever);

    auto banner = w.ads->CreateBanner("b", AdSize::Banner(), AdPosition::Bottom);
    auto interstitial = w.ads->CreateInterstitial("i");
    w.ads->SetLoadDelay(1);
    banner->Load({});
    EXPECT_NEAR(w.ads->SecondsUntilDue(), 1, 1e-6);
    w.h.StepSeconds(0.4);
    interstitial->Load({});
    // The banner has 1 - 0.4 = 0.6 seconds left and the interstitial a full second; the tolerance
    // allows for stepping in whole frames.
    EXPECT_NEAR(w.ads->SecondsUntilDue(), 0.6, 0.02) << "the sooner of the two";
    w.h.StepSeconds(0.7);
    // After 1.1 seconds the banner is done and no longer counts; the interstitial, begun at 0.4,
    // has 1 - 0.7 = 0.3 left.
    EXPECT_NEAR(w.ads->SecondsUntilDue(), 0.3, 0.02);
    w.h.StepSeconds(0.4);
    EXPECT_EQ(w.ads->SecondsUntilDue(), kNever);
    EXPECT_EQ(w.h->SecondsUntilDue(), kNever) << "the engine asks the ads too";
}
