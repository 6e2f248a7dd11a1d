#pragma once
// What the app services keep for the whole run: the one banner, whether the
// ad SDK has been initialised, the banner size, and whether speech was
// started. It lives on a kept node ("AppServices") under the engine's
// persistent root, so it is per engine: it survives scene loads, ends with the
// engine, and two engines (two tests) never share it.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/services/IAds.h"

namespace nadi {

class Engine;

class AdmobState : public Component {
    NADI_COMPONENT(AdmobState)
public:
    std::shared_ptr<IBannerAd> bannerView;  // the one banner of the run, or none
    int init = 0;                           // 1 once the ad SDK has been initialised
    AdSize adaptiveSize;                    // computed once, at that initialisation
    bool speechStarted = false;

    // The engine's state, made on first use.
    static AdmobState& Of(Engine& engine);
    static constexpr const char* kNodeName = "AppServices";

    // The banner's load-failure handler: the banner goes, and the next scene
    // with an AdmobController asks for a new one. The player is not told.
    void HandleOnAdFailedToLoad(const IBannerAd* sender, const std::string& args);

    void Update() override;
    bool WantsFrames() const override { return false; }
    void OnApplicationQuit() override;

private:
    // Failed banners wait here for one frame: the failure may be reported
    // from inside the banner's own Load, which must not lose its object or its
    // handler while it runs.
    std::vector<std::shared_ptr<IBannerAd>> retired;
};

}  // namespace nadi
