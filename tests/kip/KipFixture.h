#pragma once
// A small find-the-picture scene built in the test, with only what the
// options ask for, and the helpers that play it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "kip/KipGameController.h"
#include "kip/KipImages.h"
#include "kip/KipTexts.h"
#include "platform/fakes/Harness.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nadi::test {

inline constexpr const char* kFixtureScene = "KipFixture";

struct KipFixtureOptions {
    int pictures = 5;          // p0, p1, …
    int words = 0;             // w0, w1, … (word mode when there are no pictures)
    Vec2 gridSize{300, 400};   // 3 x 4 cells at the first size
    bool timer = true;         // "TimerIcon" with "Bar" and "Text"
    bool endScreens = true;
    bool victoryHighScoreLabel = true;
    std::function<void(KipGameController&)> configure;
};

void BuildKipFixture(Node& root, const KipFixtureOptions& options);

// A harness with the fixture registered (and a main menu to leave for),
// loaded and stepped once: the first level is built.
struct KipGame {
    explicit KipGame(KipFixtureOptions options = {}, std::uint32_t seed = 1, Services services = {});
    Harness h;

    KipGameController& Controller();
    Node& Grid();
    std::vector<Node*> Cells();
    std::vector<Node*> Targets();  // cells showing the target picture (or word)
    std::vector<Node*> Fillers();
    std::string TargetLabel();
    std::string Label(std::string_view path);
    bool Shown(std::string_view node);
    // Waits until the cells take taps.
    void WaitUntilReady();
    // Taps every copy of the target.
    void TapAllTargets();
};

}  // namespace nadi::test
