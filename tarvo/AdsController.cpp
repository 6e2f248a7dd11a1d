/*
 * Creates, loads, shows and destroys the puzzle's banner and interstitial ads. Start makes the
 * interstitial and requests its first ad, while a banner is made only when a page first asks for
 * it. Show calls consult the stored ads and states, and the ads' event handlers update those later
 * through a weak handle. wantedBanner links the two sides for banners: it records what the page
 * still wants when a load finishes.
 */
#include "tarvo/AdsController.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/IAds.h"
#include "platform/services/ISettings.h"
#include "shell/ChildDirectedAds.h"

namespace nadi {

// Copies only the author's settings; ads, states, the wanted banner and the pending callback keep
// their defaults, so two controllers never destroy the same ad.
AdsController::AdsController(const AdsController& other)
    : SingletonComponent<AdsController>(other),
      enableAdMobBannerAds(other.enableAdMobBannerAds),
      enableInterstitialAds(other.enableInterstitialAds),
      interstitialType(other.interstitialType) {}

void AdsController::Start() {
    if (!enableInterstitialAds || interstitialType != InterstitialType::AdMob) return;
    Engine& engine = GetEngine();
    if (!engine.HasAds()) return;
    interstitial = engine.Ads().CreateInterstitial(
        engine.Settings().GetString(kInterstitialSetting, kInterstitialDefault));
    if (!interstitial) return;
    // The ad may outlive this component by a moment; its events then find nobody.
    const Handle<AdsController> self(this);
    interstitial->onLoaded = [self] {
        if (AdsController* ads = self.Get()) ads->isInterstitialAdLoaded = true;
    };
    interstitial->onClosed = [self] {
        AdsController* ads = self.Get();
        if (!ads) return;
        ads->LoadInterstitialAd();
        // The callback is moved out and the member cleared before the call, so a callback that
        // shows another interstitial can store a new one without it being wiped here.
        std::function<void()> closed = std::move(ads->interstitialAdClosedCallback);
        ads->interstitialAdClosedCallback = nullptr;
        if (closed) closed();
    };
    LoadInterstitialAd();
}

void AdsController::LoadInterstitialAd() {
    // The flag stays false until onLoaded sets it again; ShowInterstitialAd asks the ad itself
    // instead of this flag.
    isInterstitialAdLoaded = false;
    if (interstitial) interstitial->Load(ChildDirectedAds::Request());
}

bool AdsController::ShowInterstitialAd(std::function<void()> onAdClosed) {
    if (!IsInterstitialAdsEnabled()) return false;
    if (interstitialType == InterstitialType::VendorAds) {
        Log::Error(
            "[AdsController] The engine vendor's ad service is not enabled in this game; choose AdMob.");
        return false;
    }
    // The SDK's own answer: it also knows of an ad that expired since it loaded.
    if (!interstitial || !interstitial->IsLoaded()) return false;
    // Stored before Show, so onClosed finds it however soon it fires. On the false returns above,
    // onAdClosed is dropped unrun and the caller must carry on itself.
    interstitialAdClosedCallback = std::move(onAdClosed);
    interstitial->Show();
    return true;
}

// Returns a reference to the slot itself, so LoadBanner can fill it.
std::shared_ptr<IBannerAd>& AdsController::Banner(BannerPosition position) {
    return position == BannerPosition::Top ? topBanner : bottomBanner;
}

BannerState& AdsController::State(BannerPosition position) {
    return position == BannerPosition::Top ? topBannerState : bottomBannerState;
}

void AdsController::ShowBannerAd(BannerPosition position) {
    if (!IsBannerAdsEnabled()) return;
    wantedBanner = position;
    if (State(position) == BannerState::Loaded && Banner(position))
        Banner(position)->Show();
    else
        LoadBanner(position);
}

void AdsController::LoadBanner(BannerPosition position) {
    // Only an Idle banner is requested. For one still Loading, the wantedBanner set by
    // ShowBannerAd is enough to show it on arrival.
    if (State(position) != BannerState::Idle) return;
    Engine& engine = GetEngine();
    if (!engine.HasAds()) return;
    std::shared_ptr<IBannerAd>& banner = Banner(position);
    if (!banner) {
        banner = engine.Ads().CreateBanner(
            engine.Settings().GetString(kBannerSetting, kBannerDefault), AdSize::AdaptiveFullWidth(),
            position == BannerPosition::Top ? AdPosition::Top : AdPosition::Bottom);
        // The state is still Idle here, so a later ShowBannerAd tries to create the banner again.
        if (!banner) return;
        const Handle<AdsController> self(this);
        banner->onLoaded = [self, position] {
            AdsController* ads = self.Get();
            if (!ads) return;
            ads->State(position) = BannerState::Loaded;
            // Loading does not show a banner by itself; the page that asked for it is still waiting.
            if (ads->wantedBanner == position && ads->Banner(position)) ads->Banner(position)->Show();
        };
        // A banner that failed is asked for again by the next page that wants one.
        banner->onFailedToLoad = [self, position](const std::string&) {
            if (AdsController* ads = self.Get()) ads->State(position) = BannerState::Idle;
        };
    }
    // Set before Load, so that an answer arriving during the call is not overwritten with Loading.
    State(position) = BannerState::Loading;
    banner->Load(ChildDirectedAds::Request());
}

void AdsController::HideBannerAd() {
    if (!IsBannerAdsEnabled()) return;
    // Without this, a banner still loading would appear after the page had hidden it.
    wantedBanner.reset();
    if (topBanner) topBanner->Hide();
    if (bottomBanner) bottomBanner->Hide();
}

void AdsController::OnDestroy() {
    for (std::shared_ptr<IBannerAd>* banner : {&topBanner, &bottomBanner}) {
        if (!*banner) continue;
        (*banner)->Hide();
        (*banner)->Destroy();
        banner->reset();
    }
    if (interstitial) {
        interstitial->Destroy();
        interstitial.reset();
    }
    SingletonComponent::OnDestroy();
}

}  // namespace nadi
