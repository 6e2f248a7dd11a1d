#pragma once
// The harness's fakes, except that content comes from the game's own asset
// folder: for the tests that play the shipped scenes. The test program
// defines NADI_TEST_ASSETS.
#include <memory>
#include <string>
#include <vector>

#include "app/SceneRegistry.h"
#include "platform/fakes/Harness.h"
#include "platform/services/AssetResources.h"

namespace nadi::test {

inline Services RealAssets() {
    Services s;
    s.resources = std::make_shared<AssetResources>(NADI_TEST_ASSETS);
    return s;
}

// The scenes a player can start (those the game lists).
inline std::vector<std::string> PlayerScenes() {
    AssetResources assets(NADI_TEST_ASSETS);
    std::vector<std::string> names;
    for (const SceneEntry& s : AllScenes(assets))
        if (s.listed) names.push_back(s.name);
    return names;
}

}  // namespace nadi::test
