/*
 * Keeps two program-wide tables, one of scenes registered by name and one of level games, and
 * joins the first with the scenes made from the level table. The registrars behind the macros fill
 * both during static initialisation, so AllScenes has to run after that. LevelScenes logs and
 * drops the rows it cannot use, and RegisterAllScenes hands the sorted result to the engine.
 */
#include "app/SceneRegistry.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace nadi {

std::vector<SceneEntry>& SceneList() {
    // Built on the first call, because registrars in other files run in no fixed order before main
    // and must find the list ready.
    static std::vector<SceneEntry> list;
    return list;
}

std::map<std::string, LevelGame, std::less<>>& LevelGames() {
    static std::map<std::string, LevelGame, std::less<>> games;
    return games;
}

std::string LevelGameIcon(std::string_view game) {
    const auto found = LevelGames().find(game);
    return found == LevelGames().end() ? std::string() : found->second.icon;
}

std::vector<SceneEntry> LevelScenes(IResources& resources) {
    std::vector<SceneEntry> scenes;
    for (const LevelEntry& level : LevelTable::Read(resources)) {
        const std::string which = "Level " + std::to_string(level.number) + " (" + level.scene + ")";
        const auto game = LevelGames().find(level.game);
        if (game == LevelGames().end()) {
            Log::Error(which + " plays '" + level.game + "', a game no scene builder is known for; the level is left out.");
            continue;
        }
        const bool named = std::any_of(SceneList().begin(), SceneList().end(),
                                       [&](const SceneEntry& s) { return s.name == level.scene; });
        if (named) {
            Log::Error(which + ": a scene of that name exists already; the level is left out.");
            continue;
        }
        // The scene is built later, so the lambda holds its own copies of the builder and the row;
        // `level` itself is only a reference for this pass of the loop.
        LevelBuilder build = game->second.build;
        scenes.push_back({level.scene, [build, level](Node& root) { build(root, level); }, game->second.referenceSize});
    }
    return scenes;
}

std::vector<SceneEntry> AllScenes(IResources& resources) {
    std::vector<SceneEntry> all = SceneList();
    for (SceneEntry& level : LevelScenes(resources)) all.push_back(std::move(level));
    std::sort(all.begin(), all.end(), [](const SceneEntry& a, const SceneEntry& b) { return a.name < b.name; });
    return all;
}

void RegisterAllScenes(Engine& engine) {
    for (auto& s : AllScenes(engine.Resources())) engine.RegisterScene(s.name, s.build, s.referenceSize);
}

}  // namespace nadi
