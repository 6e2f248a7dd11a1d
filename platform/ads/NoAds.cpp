/*
 * Hands out interstitials and banners whose Load answers through onFailedToLoad before it returns,
 * so a caller must set that handler first. Both kinds share the counter of the NoAds that made
 * them by shared_ptr, so counting still works for an ad that outlives its service. They keep no
 * other state: showing, hiding and destroying do nothing, and a repeated Load is refused and
 * counted again.
 */
#include "platform/ads/NoAds.h"

#include <limits>

namespace nadi {

namespace {

class NoInterstitial final : public IInterstitialAd {
public:
    explicit NoInterstitial(std::shared_ptr<int> refusals_) : refusals(std::move(refusals_)) {}
    void Load(const AdRequest&) override {
        ++*refusals;
        // A copy: the handler may drop the last reference to this ad.
        if (auto failed = onFailedToLoad) failed(NoAds::kNoFill);
    }
    bool IsLoaded() const override { return false; }
    void Show() override {}
    void Destroy() override {}

private:
    std::shared_ptr<int> refusals;
};

class NoBanner final : public IBannerAd {
public:
    explicit NoBanner(std::shared_ptr<int> refusals_) : refusals(std::move(refusals_)) {}
    void Load(const AdRequest&) override {
        ++*refusals;
        if (auto failed = onFailedToLoad) failed(NoAds::kNoFill);
    }
    void Show() override {}
    void Hide() override {}
    void Destroy() override {}
    bool IsLoaded() const override { return false; }
    bool IsShown() const override { return false; }

private:
    std::shared_ptr<int> refusals;
};

}  // namespace

void NoAds::Initialize(std::function<void()> onInitialized) {
    initialized = true;
    // Runs before Initialize returns, with IsInitialized already true; SimulatedAds holds its
    // callback until Poll instead.
    if (onInitialized) onInitialized();
}

std::shared_ptr<IInterstitialAd> NoAds::CreateInterstitial(const std::string&) {
    return std::make_shared<NoInterstitial>(refusals);
}

std::shared_ptr<IBannerAd> NoAds::CreateBanner(const std::string&, AdSize, AdPosition) {
    return std::make_shared<NoBanner>(refusals);
}

// Nothing is ever on its way, so the frame loop may sleep.
double NoAds::SecondsUntilDue() const { return std::numeric_limits<double>::infinity(); }

}  // namespace nadi
