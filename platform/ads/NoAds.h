#pragma once
// The ad service of the desktop game: a family's computer has no ad network,
// so nothing ever fills. Every load fails at once, from inside Load, so the
// games' own "no ad" paths run (a banner is dropped and asked for again, an
// interstitial is never shown, no timer waits for one) and nothing of an ad
// is ever drawn.
#include <memory>
#include <string>

#include "platform/services/IAds.h"

namespace nadi {

class NoAds final : public IAds {
public:
    static constexpr const char* kNoFill = "no ads in this game";

    void Initialize(std::function<void()> onInitialized) override;
    bool IsInitialized() const override { return initialized; }
    std::shared_ptr<IInterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<IBannerAd> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
    double SecondsUntilDue() const override;
    bool MayFill() const override { return false; }

    // How many loads were turned down, for tests and the log.
    int Refusals() const { return *refusals; }

private:
    bool initialized = false;
    std::shared_ptr<int> refusals = std::make_shared<int>(0);
};

}  // namespace nadi
