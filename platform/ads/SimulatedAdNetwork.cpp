#include "platform/ads/SimulatedAdNetwork.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/services/ISettings.h"

namespace nadi {

const ISettings* SimulatedAdNetwork::Settings() const {
    if (settings) return settings.get();
    return engine ? &engine->Settings() : nullptr;
}

bool SimulatedAdNetwork::Enabled() const {
    const ISettings* s = Settings();
    return !s || s->GetFloat(kEnabledSetting, 1) != 0;
}

float SimulatedAdNetwork::FillRate() const {
    if (fillRateOverride) return std::clamp(*fillRateOverride, 0.0f, 1.0f);
    const ISettings* s = Settings();
    return std::clamp(s ? s->GetFloat(kFillRateSetting, 1) : 1.0f, 0.0f, 1.0f);
}

std::optional<std::string> SimulatedAdNetwork::DrawLoad() {
    if (!Enabled()) return std::string("Ads are switched off (AdsEnabled is 0).");
    const float fill = FillRate();
    // Drawn even at the ends, so a run's later draws do not depend on the rate.
    const float draw = rng.Value();
    if (fill >= 1 || (fill > 0 && draw < fill)) return std::nullopt;
    return std::string("No fill.");
}

}  // namespace nadi
