#pragma once
// How far the menu's levels are open: a level opens once the level before it
// has a stored best of 1400, and a best that high on any later level opens
// every level up to the one after it. The level menu, the end card's notice,
// the locked-level hint and the scenes that tune their points all go by this.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/LevelTable.h"

namespace nadi {

class ISettings;

class LevelProgress {
public:
    // The best a level needs before the next one opens.
    static constexpr float kUnlockScore = 1400;

    using HighScoreOf = std::function<float(const std::string& scene)>;

    // `highScore(scene)` is a level's best score.
    LevelProgress(const std::vector<LevelEntry>& levels, HighScoreOf highScore);
    // The bests as the games stored them.
    LevelProgress(const std::vector<LevelEntry>& levels, ISettings& settings);
    // It reads the levels where they are, so they must outlive it.
    LevelProgress(std::vector<LevelEntry>&&, HighScoreOf) = delete;
    LevelProgress(std::vector<LevelEntry>&&, ISettings&) = delete;

    // A level's stored best (0 when it has none).
    static float StoredBest(ISettings& settings, std::string_view scene);
    // Whether a best opens the next level.
    static bool Opens(float best) { return best >= kUnlockScore; }
    // The points a best still lacks, at least 1.
    static int PointsMissing(float best);
    // "還差 N 分", the same said to the player.
    static std::string StillNeeded(float best);

    // The last row open: the one after the highest level, but the last, whose
    // best opens; 0 (only the first level) when none does.
    std::size_t LastOpenRow() const;
    bool IsOpen(std::size_t row) const { return row <= LastOpenRow(); }
    // The row of `scene`, or the number of rows when it is not a level.
    std::size_t RowOf(std::string_view scene) const;
    std::size_t Rows() const { return levels.size(); }
    float Best(std::size_t row) const { return row < levels.size() ? highScore(levels[row].scene) : 0; }

private:
    const std::vector<LevelEntry>& levels;
    HighScoreOf highScore;
};

}  // namespace nadi
