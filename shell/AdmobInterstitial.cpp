/*
 * Creates an interstitial for the configured test unit and starts its load, as the operation
 * RequestInterstitial.
 */
#include "shell/AdmobInterstitial.h"

#include "platform/core/Engine.h"
#include "platform/services/IAds.h"
#include "platform/services/ISettings.h"
#include "shell/ChildDirectedAds.h"
#include "shell/SettingsKeys.h"

namespace nadi {

AdmobInterstitial::AdmobInterstitial() {
    RegisterOperation("RequestInterstitial", &AdmobInterstitial::RequestInterstitial);
}

void AdmobInterstitial::RequestInterstitial() {
    Engine& engine = GetEngine();
    if (!engine.HasAds()) return;
    const std::string unit = engine.Settings().GetString(keys::kTestInterstitialUnit, keys::kTestInterstitialUnitDefault);
    // Each call replaces the held ad, dropping this component's share in the earlier one; a null
    // result leaves none held.
    interstitial = engine.Ads().CreateInterstitial(unit);
    if (interstitial) interstitial->Load(ChildDirectedAds::Request());
}

}  // namespace nadi
