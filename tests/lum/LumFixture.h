#pragma once
// A small pick-the-intruder scene built in the test, with only what the
// options ask for, and the helpers that play it.
#include <functional>
#include <string>
#include <vector>

#include "lum/LumGameController.h"
#include "platform/fakes/Harness.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nadi::test {

inline constexpr const char* kLumScene = "LumFixture";

struct LumFixtureOptions {
    // One group per entry with that many pictures, named g<group>p<picture>.
    std::vector<int> groups{3, 3, 3};
    Vec2 gridSize{400, 300};  // 4 x 3 cells at the first size
    float gridScale = 1;
    bool imageGroupComponent = true;
    bool randomizeList = false;  // the groups in the listed order, unless a test asks
    std::function<void(LumGameController&)> configure;
};

// A harness with the fixture registered (and a main menu to leave for),
// loaded and stepped once: the first level is built.
struct LumGame {
    explicit LumGame(LumFixtureOptions options = {}, std::uint32_t seed = 1, Services services = {});
    Harness h;

    LumGameController& Controller();
    Node& Grid();
    std::vector<Node*> Cells();
    // The cell whose picture differs from all the others (null when none
    // does, as in a group of one picture), and the rest.
    Node* Intruder();
    std::vector<Node*> Others();
    std::string Label(std::string_view path);
    bool Shown(std::string_view path);
    // Waits until the cells take taps.
    void WaitUntilReady();
    // Taps the intruder and waits until the next level takes taps.
    void SolveLevel();
};

std::string PictureOf(Node& cell);

}  // namespace nadi::test
