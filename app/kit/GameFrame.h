#pragma once
// The frame a timed picture-game scene stands in, on top of the game kit:
// the services every game scene starts with, the play area under the
// controller, a panel with a grid of cells, the top bar and the screens. A
// scene builder adds its game between these, so the games look alike and a
// new one is quick to lay out.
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
// Pause button, timer, score and sound switch along the top, and the time
// bonus under the timer; the middle of the bar is the scene's.
void TopBar(Node& root, TimedGameController& controller);
// The pause, game-over and victory screens, then the cursor over them all.
void GameScreens(Node& root, TimedGameController& controller);

}  // namespace nadi::kit
