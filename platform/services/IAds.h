#pragma once
// The advertising SDK as the game sees it. The desktop program has none that
// ever fills (NoAds); a simulated network serves tests and --ads simulated,
// and tests also use a fully controllable fake.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace nadi {

struct AdRequest {
    std::map<std::string, std::string> extras;  // e.g. "max_ad_content_rating" = "G"
};

class IInterstitialAd {
public:
    virtual ~IInterstitialAd() = default;
    virtual void Load(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    std::function<void()> onClosed;
    std::function<void()> onLoaded;
    std::function<void(const std::string&)> onFailedToLoad;
};

enum class AdPosition { Bottom, Top };

struct AdSize {
    int width = 320;  // -1 for "full width"
    int height = 50;
    bool adaptive = false;
    static AdSize AdaptiveFullWidth() { return {-1, 0, true}; }
    static AdSize Banner() { return {320, 50, false}; }
};

class IBannerAd {
public:
    virtual ~IBannerAd() = default;
    virtual void Load(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual bool IsLoaded() const = 0;
    virtual bool IsShown() const = 0;
    std::function<void()> onLoaded;
    std::function<void(const std::string&)> onFailedToLoad;
};

class IAds {
public:
    virtual ~IAds() = default;
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual bool IsInitialized() const = 0;
    virtual std::shared_ptr<IInterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<IBannerAd> CreateBanner(const std::string& adUnitId, AdSize size,
                                                    AdPosition position) = 0;
    // Called once per frame: delivers load results and closes on the main thread.
    virtual void Poll(float /*realDeltaTime*/) {}
    // Real seconds until Poll has something to deliver (a load ending); 0 when unsure.
    virtual double SecondsUntilDue() const { return 0; }
    // False when no ad can ever show, so a scene keeps no room for a banner.
    virtual bool MayFill() const { return true; }
};

}  // namespace nadi
