/*
 * Gates speech on the stored sound switch, which counts as on when nothing is stored.
 */
#include "shell/Speaking.h"

#include "platform/core/Engine.h"
#include "platform/services/ISettings.h"
#include "platform/services/ISpeech.h"
#include "shell/SettingsKeys.h"

namespace nadi {

bool SpeakIfSoundOn(Engine& engine, std::string_view word) {
    if (engine.Settings().GetFloat(keys::kSoundVolume, 1) != 1.0f) return false;
    engine.Speech().Stop();
    // By now even an empty word has silenced the previous one.
    if (word.empty()) return false;
    engine.Speech().Queue(word);
    return true;
}

}  // namespace nadi
