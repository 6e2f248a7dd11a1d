#include "shell/NextLevelNotice.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Catalogue.h"
#include "platform/core/Engine.h"
#include "platform/services/IResources.h"
#include "platform/services/ISettings.h"
#include "shell/SettingsKeys.h"

namespace nadi {

std::string NextLevelNotice::StillNeeded(float highScore) {
    const float missing = std::max(1.0f, std::ceil(kUnlockScore - highScore));
    return Shown("還差 {0} 分", {std::to_string(int(missing))});
}

std::string NextLevelNotice::For(Engine& engine, std::string_view scene) {
    // A scene outside the menu (a test fixture, a demo) may have no table.
    const auto text = engine.Resources().ReadText(LevelTable::kPath);
    if (!text) return {};
    const std::vector<LevelEntry> levels = LevelTable::Parse(*text, LevelTable::kPath);
    ISettings& settings = engine.Settings();
    return For(levels, scene, [&](const std::string& s) { return settings.GetFloat(keys::HighScore(s), 0); });
}

}  // namespace nadi
