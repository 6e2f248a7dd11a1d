#pragma once
// Every scene of the game registers itself here from its own file:
//
//   NADI_SCENE("Nadi_Game1", BuildGame1, {1280, 720})
//
// The program and the tests then register them all with an engine.
#include <vector>

#include "platform/core/Engine.h"

namespace nadi {

struct SceneEntry {
    const char* name;
    SceneBuilder build;
    Vec2 referenceSize;
};

std::vector<SceneEntry>& SceneList();
void RegisterAllScenes(Engine& engine);

struct SceneRegistrar {
    SceneRegistrar(const char* name, SceneBuilder build, Vec2 size = {1280, 720}) {
        SceneList().push_back({name, std::move(build), size});
    }
};

#define NADI_SCENE_CAT2(a, b) a##b
#define NADI_SCENE_CAT(a, b) NADI_SCENE_CAT2(a, b)
#define NADI_SCENE(name, ...) \
    static ::nadi::SceneRegistrar NADI_SCENE_CAT(sceneRegistrar_, __LINE__)(name, __VA_ARGS__)

}  // namespace nadi
