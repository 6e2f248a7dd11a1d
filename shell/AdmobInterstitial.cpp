#include "shell/AdmobInterstitial.h"

#include "platform/core/Engine.h"
#include "platform/services/IAds.h"
#include "platform/services/ISettings.h"
#include "shell/SettingsKeys.h"

namespace nadi {

AdmobInterstitial::AdmobInterstitial() {
    RegisterOperation("RequestInterstitial", &AdmobInterstitial::RequestInterstitial);
}

void AdmobInterstitial::RequestInterstitial() {
    Engine& engine = GetEngine();
    if (!engine.HasAds()) return;
    interstitial = engine.Ads().CreateInterstitial(engine.Settings().GetString(keys::kTestInterstitialUnit, keys::kTestInterstitialUnitDefault));
    if (interstitial) interstitial->Load(AdRequest{});
}

}  // namespace nadi
