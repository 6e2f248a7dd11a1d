/*
 * Brings up the ad SDK, the banner and speech each time a scene with this component starts. What
 * must outlast the scene is written to AdmobState, so a later controller finds init and bannerView
 * already set and skips those steps. A failed load clears bannerView there, and the next
 * RequestBanner can then make another banner.
 */
#include "shell/AdmobController.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/IAds.h"
#include "platform/services/ISettings.h"
#include "platform/services/ISpeech.h"
#include "shell/AdmobState.h"
#include "shell/ChildDirectedAds.h"
#include "shell/ParentSettings.h"
#include "shell/SettingsKeys.h"

namespace nadi {

AdmobController::AdmobController() { RegisterOperation("RequestBanner", &AdmobController::RequestBanner); }

void AdmobController::Start() {
    Engine& engine = GetEngine();
    AdmobState& state = AdmobState::Of(engine);
    if (engine.HasAds() && state.init == 0) {
        engine.Ads().Initialize([] {});
        state.init = 1;
        // Set before RequestBanner runs, because CreateBanner takes its size from the state.
        state.adaptiveSize = AdSize::AdaptiveFullWidth();
    }
    RequestBanner();
    // Every time: a scene may have been opened after speech was shut down.
    engine.Speech().Initialize(kLocale);
    parents::ApplySoundLevels(engine);
    state.speechStarted = true;
}

void AdmobController::RequestBanner() {
    Engine& engine = GetEngine();
    AdmobState& state = AdmobState::Of(engine);
    if (state.bannerView || !engine.HasAds()) return;  // one banner for the whole run
    auto banner = engine.Ads().CreateBanner(engine.Settings().GetString(keys::kBannerUnit, keys::kBannerUnitDefault),
                                            state.adaptiveSize, AdPosition::Bottom);
    if (!banner) {
        Log::Warning("The ad SDK gave no banner.");
        return;
    }
    // Stored before Load: a failure reported from inside Load is matched against bannerView, and
    // with nothing stored there the handler would ignore it and leave the failed banner in place.
    state.bannerView = banner;
    Handle<AdmobState> keeper(&state);
    IBannerAd* sender = banner.get();  // the banner owns these handlers, so it outlives them
    banner->onFailedToLoad = [keeper, sender](const std::string& args) {
        if (AdmobState* s = keeper.Get()) s->HandleOnAdFailedToLoad(sender, args);
    };
    banner->onLoaded = [sender] { sender->Show(); };
    banner->Load(ChildDirectedAds::Request());
}

void AdmobController::HandleOnAdFailedToLoad(const IBannerAd* sender, const std::string& args) {
    AdmobState::Of(GetEngine()).HandleOnAdFailedToLoad(sender, args);
}

}  // namespace nadi
