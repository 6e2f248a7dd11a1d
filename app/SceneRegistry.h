#pragma once
// Every scene of the game registers itself here from its own file:
//
//   NADI_SCENE("Nadi_StartMenu", BuildStartMenu, {1280, 720})
//
// The level scenes are not named in code: each row of the level table
// (assets/levels.tsv) becomes a scene, built by the builder of the game its
// row names. A game offers its builder once, with the picture that stands
// for it on the level buttons and in the games hub:
//
//   NADI_LEVEL_GAME("Kip", "Images/眼鏡", BuildKipLevel)   // void BuildKipLevel(Node& root, const LevelEntry& level)
//
// The program and the tests then register them all with an engine.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "shell/LevelTable.h"

namespace nadi {

class IResources;

struct SceneEntry {
    std::string name;
    SceneBuilder build;
    Vec2 referenceSize;
    // False for the developer's own scenes: they can be started by name but
    // are not among the scenes a player is shown.
    bool listed = true;
};

// The scenes registered by name.
std::vector<SceneEntry>& SceneList();

// A game that levels can play: builds a level's scene from its row of the table.
using LevelBuilder = std::function<void(Node& root, const LevelEntry& level)>;
struct LevelGame {
    LevelBuilder build;
    Vec2 referenceSize;
    // "Images/<word>": the picture that tells the game on a level button.
    std::string icon{};
};
// The games by the name the table's game column uses.
std::map<std::string, LevelGame, std::less<>>& LevelGames();
// The picture of a game that levels can play; empty for a game not registered.
std::string LevelGameIcon(std::string_view game);

// One scene per level of the table. A row whose game has no builder, or whose
// scene is already registered by name, is logged and left out.
std::vector<SceneEntry> LevelScenes(IResources& resources);
// The scenes by name and the level scenes together, sorted by name.
std::vector<SceneEntry> AllScenes(IResources& resources);
// Registers AllScenes, with the level table read from the engine's resources.
void RegisterAllScenes(Engine& engine);

struct SceneRegistrar {
    SceneRegistrar(const char* name, SceneBuilder build, Vec2 size = {1280, 720}, bool listed = true) {
        SceneList().push_back({name, std::move(build), size, listed});
    }
};

struct LevelGameRegistrar {
    LevelGameRegistrar(const char* game, const char* icon, LevelBuilder build, Vec2 size = {1280, 720}) {
        LevelGames()[game] = {std::move(build), size, icon};
    }
};

#define NADI_SCENE_CAT2(a, b) a##b
#define NADI_SCENE_CAT(a, b) NADI_SCENE_CAT2(a, b)
#define NADI_SCENE(name, ...) \
    static ::nadi::SceneRegistrar NADI_SCENE_CAT(sceneRegistrar_, __LINE__)(name, __VA_ARGS__)
#define NADI_LEVEL_GAME(game, ...) \
    static ::nadi::LevelGameRegistrar NADI_SCENE_CAT(levelGameRegistrar_, __LINE__)(game, __VA_ARGS__)

}  // namespace nadi
