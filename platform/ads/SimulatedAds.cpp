/*
 * Creates ads that share one SimulatedAdNetwork and moves them along from Poll. The setters write
 * into that shared object, so they reach existing ads too, though a new delay counts only from an
 * ad's next Load, which copies it. Initialize and Load merely note work; Poll runs the waiting
 * callbacks first, then advances interstitials, then banners.
 */
#include "platform/ads/SimulatedAds.h"

#include <algorithm>
#include <limits>

#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/ads/SimulatedBanner.h"
#include "platform/ads/SimulatedInterstitial.h"
#include "platform/core/Log.h"

namespace nadi {

SimulatedAds::SimulatedAds(std::uint32_t seed) : network(std::make_shared<SimulatedAdNetwork>(seed)) {
    network->loadDelay = kDefaultLoadDelay;
}

SimulatedAds::~SimulatedAds() = default;

void SimulatedAds::SetEngine(Engine* engine) { network->engine = engine; }

void SimulatedAds::SetSettings(std::shared_ptr<ISettings> settings) { network->settings = std::move(settings); }

void SimulatedAds::SetLoadDelay(float realSeconds) { network->loadDelay = std::max(0.0f, realSeconds); }

void SimulatedAds::SetFillRate(float rate) { network->fillRateOverride = rate; }

void SimulatedAds::Initialize(std::function<void()> onInitialized) {
    initialized = true;
    Log::Info("SimulatedAds: initialised.");
    if (onInitialized) initCallbacks.push_back(std::move(onInitialized));
}

std::shared_ptr<IInterstitialAd> SimulatedAds::CreateInterstitial(const std::string& adUnitId) {
    auto ad = std::make_shared<SimulatedInterstitial>(network, adUnitId);
    interstitials.push_back(ad);
    return ad;
}

std::shared_ptr<IBannerAd> SimulatedAds::CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) {
    auto ad = std::make_shared<SimulatedBanner>(network, adUnitId, size, position);
    banners.push_back(ad);
    return ad;
}

void SimulatedAds::Poll(float realDeltaTime) {
    // Callbacks may create or drop ads, so each list is walked as a snapshot.
    auto callbacks = std::move(initCallbacks);
    // Emptied before the callbacks run, so one that calls Initialize again queues for the next
    // Poll instead of this one.
    initCallbacks.clear();
    for (auto& callback : callbacks) callback();

    std::erase_if(interstitials, [](const auto& weak) { return weak.expired(); });
    std::erase_if(banners, [](const auto& weak) { return weak.expired(); });
    // An ad created by a handler is pushed onto the member list, which could move its elements
    // under a loop over it. An ad that an initialisation callback created and loaded is already in
    // the snapshot, so this call's time counts against its delay.
    const auto interstitialSnapshot = interstitials;
    for (const auto& weak : interstitialSnapshot)
        if (auto ad = weak.lock()) ad->Advance(realDeltaTime);
    const auto bannerSnapshot = banners;
    for (const auto& weak : bannerSnapshot)
        if (auto ad = weak.lock()) ad->Advance(realDeltaTime);
}

}  // namespace nadi

namespace nadi {

// Loads with 0.4 and 0.9 seconds left give 0.4; a waiting callback gives 0, as the next Poll runs
// it; with neither the answer is infinity.
double SimulatedAds::SecondsUntilDue() const {
    if (!initCallbacks.empty()) return 0;
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& weak : interstitials)
        if (auto ad = weak.lock()) soonest = std::min(soonest, ad->SecondsUntilLoaded());
    for (const auto& weak : banners)
        if (auto ad = weak.lock()) soonest = std::min(soonest, ad->SecondsUntilLoaded());
    return soonest;
}

}  // namespace nadi
