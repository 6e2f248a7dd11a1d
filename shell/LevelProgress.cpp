#include "shell/LevelProgress.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/Catalogue.h"
#include "platform/services/ISettings.h"
#include "shell/SettingsKeys.h"

namespace nadi {

LevelProgress::LevelProgress(const std::vector<LevelEntry>& levels_, HighScoreOf highScore_)
    : levels(levels_), highScore(std::move(highScore_)) {}

LevelProgress::LevelProgress(const std::vector<LevelEntry>& levels_, ISettings& settings)
    : LevelProgress(levels_, [&settings](const std::string& scene) { return StoredBest(settings, scene); }) {}

float LevelProgress::StoredBest(ISettings& settings, std::string_view scene) {
    return settings.GetFloat(keys::HighScore(scene), 0);
}

int LevelProgress::PointsMissing(float best) { return int(std::max(1.0f, std::ceil(kUnlockScore - best))); }

std::string LevelProgress::StillNeeded(float best) {
    return Shown("還差 {0} 分", {std::to_string(PointsMissing(best))});
}

std::size_t LevelProgress::LastOpenRow() const {
    // Counted from the top, so the lower levels' bests do not matter once a
    // higher one opens; the last level opens nothing, so its best is not read.
    for (std::size_t next = levels.size(); next-- > 1;)
        if (Opens(highScore(levels[next - 1].scene))) return next;
    return 0;
}

std::size_t LevelProgress::RowOf(std::string_view scene) const {
    std::size_t at = levels.size();
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i].scene == scene) at = i;
    return at;
}

}  // namespace nadi
