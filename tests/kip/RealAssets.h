#pragma once
// Services on the shipped asset folder, for tests that play the real scenes.
#include <memory>

#include "platform/core/Engine.h"
#include "platform/services/AssetResources.h"

namespace nadi::test {

inline Services RealAssets() {
    Services s;
    s.resources = std::make_shared<AssetResources>(NADI_TEST_ASSETS);
    return s;
}

}  // namespace nadi::test
