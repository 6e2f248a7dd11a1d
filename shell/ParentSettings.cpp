/*
 * Turns the stored parents' settings into bus volumes, a speech rate and a time factor. Nothing is
 * cached here, so a changed volume is heard only after ApplySoundLevels runs again.
 */
#include "shell/ParentSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/services/IAudio.h"
#include "platform/services/ISettings.h"
#include "platform/services/ISpeech.h"
#include "shell/SettingsKeys.h"

namespace nadi::parents {

namespace {
// clamp would let NaN through, so a non-finite value becomes full volume first; 1.7 gives 1 and
// -0.2 gives 0.
float Volume(const ISettings& settings, const char* key) {
    const float v = settings.GetFloat(key, 1);
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
}
}  // namespace

void ApplySoundLevels(Engine& engine) {
    const ISettings& settings = engine.Settings();
    engine.Audio().SetBusVolume(AudioBus::Music, Volume(settings, keys::kMusicVolume));
    engine.Audio().SetBusVolume(AudioBus::Effects, Volume(settings, keys::kEffectsVolume));
    engine.Audio().SetBusVolume(AudioBus::Voice, Volume(settings, keys::kVoiceVolume));
    // Only a stored value of exactly 1 slows the voice.
    engine.Speech().SetRate(settings.GetFloat(keys::kSlowSpeech, 0) == 1 ? kSlowSpeechRate : 1.0f);
}

float TimeFactor(const ISettings& settings) {
    return settings.GetFloat(keys::kRelaxedTime, 0) == 1 ? kRelaxedTimeFactor : 1.0f;
}

}  // namespace nadi::parents
