#pragma once
// The line on the victory and game-over cards about the next level of the
// menu: open now ("下一關已開啟"), or how many points are still missing
// ("還差 500 分開啟下一關"), by the same rule the level menu opens levels
// with. A scene that is not a menu level, or is the last one, says nothing.
#include <string>
#include <string_view>
#include <vector>

#include "shell/LevelScript.h"
#include "shell/LevelTable.h"

namespace nadi {

class Engine;

class NextLevelNotice {
public:
    static constexpr const char* kLabelName = "TextNextLevel";
    static constexpr const char* kOpen = "下一關已開啟";
    static constexpr float kUnlockScore = LevelScript::kUnlockScore;

    // `highScore(scene)` is a level's stored best score.
    template <class HighScoreOf>
    static std::string For(const std::vector<LevelEntry>& levels, std::string_view scene, HighScoreOf highScore);
    // The same from the engine's level table and stored settings; nothing
    // without a level table.
    static std::string For(Engine& engine, std::string_view scene);

    // "還差 N 分": the points a level with `highScore` still needs (at least 1).
    static std::string StillNeeded(float highScore);
    // The same, said on an end card: "還差 N 分開啟下一關".
    static std::string Missing(float highScore) { return StillNeeded(highScore) + "開啟下一關"; }
};

template <class HighScoreOf>
std::string NextLevelNotice::For(const std::vector<LevelEntry>& levels, std::string_view scene, HighScoreOf highScore) {
    size_t at = levels.size();
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].scene == scene) at = i;
    if (at + 1 >= levels.size()) return {};
    // A stored 1400 on this level or any later one (but the last) opens the next.
    for (size_t i = at; i + 1 < levels.size(); ++i)
        if (highScore(levels[i].scene) >= kUnlockScore) return kOpen;
    return Missing(highScore(levels[at].scene));
}

}  // namespace nadi
