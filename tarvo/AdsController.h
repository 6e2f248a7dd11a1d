#pragma once
// The puzzle's gate to the advertising service: a banner at the top or the
// bottom for the pages that want one, and an interstitial at a level start
// when the controller asks. One interstitial is always loaded ahead; the next
// one loads as soon as the player closes the last.
//
// The ad unit identifiers are settings, read with defaults. The operations
// the puzzle controller calls are virtual so a test can stand in for them.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/tools/SingletonComponent.h"

namespace nadi {

class IBannerAd;
class IInterstitialAd;

enum class BannerPosition { Top = 0, Bottom = 1 };
enum class BannerState { Idle = 0, Loading = 1, Loaded = 2 };
// VendorAds was the engine vendor's own service, which this game does not have.
enum class InterstitialType { VendorAds = 0, AdMob = 1 };

class AdsController : public SingletonComponent<AdsController> {
    NADI_COMPONENT(AdsController)
public:
    static constexpr const char* kBannerSetting = "AdUnitPuzzleBanner";
    static constexpr const char* kBannerDefault = "nadi-puzzle-banner";
    static constexpr const char* kInterstitialSetting = "AdUnitPuzzleInterstitial";
    static constexpr const char* kInterstitialDefault = "nadi-puzzle-interstitial";

    AdsController() = default;
    // A copy owns no ads of its own.
    AdsController(const AdsController& other);

    // Set by the scene author.
    bool enableAdMobBannerAds = false;
    bool enableInterstitialAds = false;
    InterstitialType interstitialType = InterstitialType::AdMob;

    // Run-time state.
    std::shared_ptr<IBannerAd> topBanner, bottomBanner;
    std::shared_ptr<IInterstitialAd> interstitial;
    BannerState topBannerState = BannerState::Idle;
    BannerState bottomBannerState = BannerState::Idle;
    bool isInterstitialAdLoaded = false;
    std::function<void()> interstitialAdClosedCallback;
    // The banner the page shown wants, so one that finishes loading later still shows.
    std::optional<BannerPosition> wantedBanner;

    virtual bool IsBannerAdsEnabled() const { return enableAdMobBannerAds; }
    virtual bool IsInterstitialAdsEnabled() const { return enableInterstitialAds; }
    void ShowBannerAd(BannerPosition position);
    void HideBannerAd();
    // True when an interstitial was shown; `onAdClosed` then runs when the player closes it.
    virtual bool ShowInterstitialAd(std::function<void()> onAdClosed);

    void Start() override;
    void OnDestroy() override;

private:
    void LoadInterstitialAd();
    void LoadBanner(BannerPosition position);
    std::shared_ptr<IBannerAd>& Banner(BannerPosition position);
    BannerState& State(BannerPosition position);
};

}  // namespace nadi
