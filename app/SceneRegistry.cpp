#include "app/SceneRegistry.h"

#include <algorithm>

namespace nadi {

std::vector<SceneEntry>& SceneList() {
    static std::vector<SceneEntry> list;
    return list;
}

void RegisterAllScenes(Engine& engine) {
    auto list = SceneList();
    std::sort(list.begin(), list.end(), [](auto& a, auto& b) { return std::string_view(a.name) < b.name; });
    for (auto& s : list) engine.RegisterScene(s.name, s.build, s.referenceSize);
}

}  // namespace nadi
