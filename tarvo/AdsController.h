#pragma once
// The puzzle's gate to the advertising service. For now it only stands in
// for the controller that is still to come: it never shows anything, so a
// scene without it and a scene with it behave the same. The two operations
// the puzzle controller needs are virtual so that the real controller (and a
// test) can give them behaviour.
#include <functional>

#include "platform/tools/SingletonComponent.h"

namespace nadi {

class AdsController : public SingletonComponent<AdsController> {
    NADI_COMPONENT(AdsController)
public:
    bool enableAdMobBannerAds = false;
    bool enableInterstitialAds = false;

    virtual bool IsBannerAdsEnabled() const { return enableAdMobBannerAds; }
    virtual bool IsInterstitialAdsEnabled() const { return enableInterstitialAds; }
    // True when an interstitial was shown; `onAdClosed` then runs when the player closes it.
    virtual bool ShowInterstitialAd(std::function<void()> onAdClosed) {
        (void)onAdClosed;
        return false;
    }
};

}  // namespace nadi
