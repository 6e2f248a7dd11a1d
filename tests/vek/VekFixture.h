#pragma once
// A small reveal-the-picture scene built in the test, with only what the
// options ask for, and the helpers that play it.
#include <functional>
#include <string>
#include <vector>

#include "platform/fakes/Harness.h"
#include "vek/VekGameController.h"

namespace nadi::test {

inline constexpr const char* kVekFixtureScene = "VekFixture";

struct VekFixtureOptions {
    int pictures = 6;  // p0, p1, …
    int buttons = 4;
    bool startScreen = true;
    std::function<void(VekGameController&)> configure;
};

void BuildVekFixture(Node& root, const VekFixtureOptions& options);

// A harness with the fixture registered (and the main menu to leave for),
// loaded and stepped once.
struct VekGame {
    explicit VekGame(VekFixtureOptions options = {}, std::uint32_t seed = 1, Services services = {});
    Harness h;

    VekGameController& Controller();
    Node& Holder();  // renamed to the word it shows
    std::vector<Node*> Buttons();
    std::string Word() { return Holder().name; }
    std::string WordOn(Node& button);
    Node* RightButton();
    Node* WrongButton();
    Color Tint();
    std::string State(Node& node);
    bool Shown(std::string_view path);
    // Taps the start button and waits until the answers take taps.
    void StartPlaying();
    // Waits until the answers take taps (at most a few seconds).
    void WaitUntilAsking();
};

}  // namespace nadi::test
