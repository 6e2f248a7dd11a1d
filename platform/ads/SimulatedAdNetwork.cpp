/*
 * Decides whether a simulated load fills and draws the badge the ads wear. DrawLoad asks Enabled
 * first, then weighs a random draw against FillRate; both read the settings set here or, failing
 * those, the engine's.
 */
#include "platform/ads/SimulatedAdNetwork.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/services/IResources.h"
#include "platform/services/ISettings.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nadi {

std::string SimulatedAdNetwork::Describe(const AdRequest& request) {
    std::string out;
    for (const auto& [key, value] : request.extras) out += (out.empty() ? "" : ", ") + key + "=" + value;
    return out.empty() ? "no extras" : out;
}

const ISettings* SimulatedAdNetwork::Settings() const {
    if (settings) return settings.get();
    return engine ? &engine->Settings() : nullptr;
}

bool SimulatedAdNetwork::Enabled() const {
    const ISettings* s = Settings();
    // With neither settings nor an engine, ads count as on and FillRate falls back to 1.
    return !s || s->GetFloat(kEnabledSetting, 1) != 0;
}

float SimulatedAdNetwork::FillRate() const {
    // The override wins over the setting but not over Enabled, which DrawLoad checks first.
    if (fillRateOverride) return std::clamp(*fillRateOverride, 0.0f, 1.0f);
    const ISettings* s = Settings();
    return std::clamp(s ? s->GetFloat(kFillRateSetting, 1) : 1.0f, 0.0f, 1.0f);
}

std::optional<std::string> SimulatedAdNetwork::DrawLoad() {
    if (!Enabled()) return std::string("Ads are switched off (AdsEnabled is 0).");
    const float fill = FillRate();
    // Drawn even at the ends, so a run's later draws do not depend on the rate.
    const float draw = rng.Value();
    // At a rate of 0.3 a draw of 0.25 fills and 0.4 does not. The ends are tested apart, so 1
    // fills and 0 fails whatever the draw.
    if (fill >= 1 || (fill > 0 && draw < fill)) return std::nullopt;
    return std::string("No fill.");
}

void SimulatedAdNetwork::AddBadge(Node& badge, Engine& engine, float fontSize) {
    auto* image = badge.AddComponent<Image>();
    image->SetPicture(engine.Resources().LoadPicture("UI/button"));
    image->Edit().type = Image::Type::Sliced;
    image->SetSlices(20);
    image->SetColor(Color(1.0f, 0.78f, 0.24f, 1));
    // Taps pass through the badge's image to whatever lies beneath it.
    image->raycastTarget = false;
    auto* text = badge.AddComponent<Text>();
    text->SetText("廣告");
    text->Edit().fontSize = fontSize;
    text->Edit().bold = true;
    text->SetColor(Color(0.18f, 0.2f, 0.29f, 1));
}

}  // namespace nadi
