// The one rule for how far the menu is open, as the menu, the end card and
// the locked-level hint all read it.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "shell/LevelProgress.h"

using namespace nadi;

namespace {

std::vector<LevelEntry> FourLevels() {
    std::vector<LevelEntry> levels;
    for (int n = 1; n <= 4; ++n) levels.push_back({n, "L" + std::to_string(n), "c", "Kip"});
    return levels;
}

struct ProgressCase {
    const char* what;
    std::map<std::string, float> bests;
    size_t lastOpenRow;
};

}  // namespace

TEST(LevelProgress, TheHighestLevelWithABestOf1400OpensEveryLevelUpToTheNext) {
    const ProgressCase cases[] = {
        {"nothing stored", {}, 0},
        {"just short", {{"L1", 1399.9f}}, 0},
        {"exactly the score", {{"L1", 1400}}, 1},
        {"a later level opens the lower ones too", {{"L3", 1500}}, 3},
        {"the highest counts, not the first", {{"L1", 1400}, {"L2", 1400}, {"L3", 2}}, 2},
        {"the last level opens nothing", {{"L4", 9000}}, 0},
    };
    const std::vector<LevelEntry> levels = FourLevels();
    for (const ProgressCase& c : cases) {
        LevelProgress progress(levels, [&](const std::string& scene) {
            const auto it = c.bests.find(scene);
            return it == c.bests.end() ? 0.0f : it->second;
        });
        EXPECT_EQ(progress.LastOpenRow(), c.lastOpenRow) << c.what;
        EXPECT_TRUE(progress.IsOpen(0)) << c.what;  // the first level is always open
        EXPECT_EQ(progress.IsOpen(c.lastOpenRow + 1), false) << c.what;
    }
}

TEST(LevelProgress, WhatIsStillMissingIsAWholeNumberOfAtLeastOne) {
    EXPECT_EQ(LevelProgress::PointsMissing(0), 1400);
    EXPECT_EQ(LevelProgress::PointsMissing(950), 450);
    EXPECT_EQ(LevelProgress::PointsMissing(1399.5f), 1);  // rounded up, never "0 more"
}
