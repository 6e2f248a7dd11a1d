#pragma once
// The frame a timed picture-game scene stands in, on top of the game kit:
// the services every game scene starts with, the play area under the
// controller, a panel with a grid of cells, the top bar and the screens. A
// scene builder adds its game between these, so the games look alike and a
// new one is quick to lay out.
#include <functional>
#include <optional>
#include <string_view>

#include "app/kit/GameKit.h"

namespace nadi::kit {

// Where the play area sits in the 1280 x 720 reference space: under the top
// bar and above the banner, which takes up to 90 units at the bottom.
inline constexpr float kPlayBottom = 100;
inline constexpr float kPlayTop = 610;
// Without an ad service that can ever fill there is no banner, and the play
// area reaches down to a margin like the sides'.
inline constexpr float kPlayBottomWithoutBanner = 20;
float PlayBottom(const Node& root);

// The backdrop, the music (kept from the menu, or started when the scene is
// opened directly), the one-shot sound node, the focus manager, and the
// banner and zh-TW voice service.
void GameServices(Node& root);
// The controller's node "GameController", over the whole screen and tagged
// "GameController": the play area, hidden as a whole while paused.
Node* PlayArea(Node& root);
// A cream panel with the cell grid "GridObject" on it, centred at `centre`;
// its rows hold exactly the columns the game counts, so the block of cells
// keeps square edges.
Node* CellGrid(Node& playArea, Vec2 centre, Vec2 size);
// What differs between the picture games' frames; the rest is the same for all.
struct FrameOptions {
    // A label of the scene's own in the middle of the top bar ("Title" 找不同,
    // "Question" 這是什麼？); without one the middle is the level label.
    struct Title {
        const char* name;
        const char* text;
    };
    std::optional<Title> title{};
    // Upright for a phone: the bar takes two rows, pause, level and sound
    // over the timer and the score.
    bool portrait = false;
    // Where the time bonus rises from; a game that gives no bonus has none.
    bool timeBonus = true;
    Vec2 timeBonusAnchor{0, 1};
    Vec2 timeBonusAt{320, -140};
    // What the level label reads before the level's number; empty keeps the game's own.
    std::string_view levelNamePrefix{};
    // Where 主選單 leads, when not the level menu.
    std::string_view mainMenu{};
    // A start screen the game waits behind, built over the end screens.
    std::function<void(Node& root)> startScreen{};
};

// The frame round a game whose controller is already on the play area: the
// main-menu scene, the game sounds, the top bar (pause, timer, the middle
// label, score, sound switch and the time bonus), then the pause, game-over
// and victory screens.
void GameFrame(Node& root, TimedGameController& controller, const FrameOptions& options = {});

}  // namespace nadi::kit
