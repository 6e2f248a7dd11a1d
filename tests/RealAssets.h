#pragma once
// The harness's fakes, except that content comes from the game's own asset
// folder: for the tests that play the shipped scenes. The test program
// defines NADI_TEST_ASSETS.
#include <memory>

#include "platform/fakes/Harness.h"
#include "platform/services/AssetResources.h"

namespace nadi::test {

inline Services RealAssets() {
    Services s;
    s.resources = std::make_shared<AssetResources>(NADI_TEST_ASSETS);
    return s;
}

}  // namespace nadi::test
