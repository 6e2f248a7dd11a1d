/*
 * Finds the row of a scene in the level table and words a line about the row after it.
 */
#include "shell/NextLevelNotice.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/services/IResources.h"

namespace nadi {

std::string NextLevelNotice::For(const LevelProgress& progress, std::string_view scene) {
    const std::size_t at = progress.RowOf(scene);
    // RowOf gives Rows() for an unknown scene, so one test covers both cases: with 10 rows, the
    // last gives 10 and an unknown scene 11.
    if (at + 1 >= progress.Rows()) return {};
    return progress.IsOpen(at + 1) ? kOpen : Missing(progress.Best(at));
}

bool NextLevelNotice::IsMenuLevel(Engine& engine, std::string_view scene) {
    const auto text = engine.Resources().ReadText(LevelTable::kPath);
    if (!text) return false;
    const std::vector<LevelEntry> levels = LevelTable::Parse(*text, LevelTable::kPath);
    return std::any_of(levels.begin(), levels.end(),
                       [scene](const LevelEntry& level) { return level.scene == scene; });
}

std::string NextLevelNotice::For(Engine& engine, std::string_view scene) {
    // A scene outside the menu (a test fixture, a demo) may have no table.
    const auto text = engine.Resources().ReadText(LevelTable::kPath);
    if (!text) return {};
    const std::vector<LevelEntry> levels = LevelTable::Parse(*text, LevelTable::kPath);
    // The temporary LevelProgress only refers to `levels`, which lives until the text is built.
    return For(LevelProgress(levels, engine.Settings()), scene);
}

}  // namespace nadi
