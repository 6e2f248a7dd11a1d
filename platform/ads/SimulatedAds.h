#pragma once
// The ad network the program uses: there is none to reach, so this one
// simulates it. Loads take a short real-time delay and fill at the rate of the
// setting "AdsFillRate" (default 1); "AdsEnabled" = 0 stops every load.
// Interstitials show as a full-screen panel with a close button, banners as a
// strip, both drawn with the engine given to SetEngine. Results and the
// initialisation callback are delivered from Poll, on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/services/IAds.h"

namespace nadi {

class Engine;
class ISettings;
class SimulatedAdNetwork;
class SimulatedInterstitial;
class SimulatedBanner;

class SimulatedAds final : public IAds {
public:
    static constexpr float kDefaultLoadDelay = 1.0f;

    explicit SimulatedAds(std::uint32_t seed = 20240611u);
    ~SimulatedAds() override;

    // Where the panels are drawn and, unless SetSettings says otherwise,
    // where the settings are read.
    void SetEngine(Engine* engine);
    void SetSettings(std::shared_ptr<ISettings> settings);
    void SetLoadDelay(float realSeconds);
    // Overrides "AdsFillRate".
    void SetFillRate(float rate);

    void Initialize(std::function<void()> onInitialized) override;
    bool IsInitialized() const override { return initialized; }
    std::shared_ptr<IInterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<IBannerAd> CreateBanner(const std::string& adUnitId, AdSize size, AdPosition position) override;
    void Poll(float realDeltaTime) override;
    double SecondsUntilDue() const override;

private:
    std::shared_ptr<SimulatedAdNetwork> network;
    bool initialized = false;
    std::vector<std::function<void()>> initCallbacks;
    // The game owns its ads; the network only keeps them ticking while they live.
    std::vector<std::weak_ptr<SimulatedInterstitial>> interstitials;
    std::vector<std::weak_ptr<SimulatedBanner>> banners;
};

}  // namespace nadi
