#pragma once
// The line on the victory and game-over cards about the next level of the
// menu: open now ("下一關已開啟"), or how many points are still missing
// ("還差 500 分開啟下一關"), by the level menu's own rule (LevelProgress).
// A scene that is not a menu level, or is the last one, says nothing.
#include <string>
#include <string_view>
#include <vector>

#include "shell/LevelProgress.h"
#include "shell/LevelTable.h"

namespace nadi {

class Engine;

class NextLevelNotice {
public:
    static constexpr const char* kLabelName = "TextNextLevel";
    static constexpr const char* kOpen = "下一關已開啟";

    static std::string For(const LevelProgress& progress, std::string_view scene);
    // The same from the engine's level table and stored settings; nothing
    // without a level table.
    static std::string For(Engine& engine, std::string_view scene);

    // Whether `scene` is one of the menu's levels, whose cards count a pass
    // by the menu's rule; false without a level table.
    static bool IsMenuLevel(Engine& engine, std::string_view scene);

    // "還差 N 分開啟下一關": what a level with `best` still needs, said on an end card.
    static std::string Missing(float best) { return LevelProgress::StillNeeded(best) + "開啟下一關"; }
};

}  // namespace nadi
