#pragma once
// Starts the app services when its scene starts: the ad SDK (once per run),
// the one banner at the bottom of the screen (kept across scenes, asked for
// again after a failed load), and the zh-TW voice the games speak with.
// What it keeps for the whole run lives in AdmobState.
#include <string>

#include "platform/core/Component.h"

namespace nadi {

class IBannerAd;

class AdmobController : public Component {
    NADI_COMPONENT(AdmobController)
public:
    AdmobController();

    static constexpr const char* kLocale = "zh-TW";

    void Start() override;

    void RequestBanner();
    void HandleOnAdFailedToLoad(const IBannerAd* sender, const std::string& args);
};

}  // namespace nadi
