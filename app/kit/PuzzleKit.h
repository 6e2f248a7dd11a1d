#pragma once
// The parts of the hidden-words puzzle scene, on top of the scene kit. The
// scene is laid out for a tall screen (1080 x 1920): a 90-unit bar at the top
// and the two pages below it, each with a 130-unit strip at its bottom kept
// free for the banner.
#include "app/kit/SceneKit.h"

namespace nadi {
class TarvoController;
class TopBar;
class UIScreenMain;
class UIGameScreen;
}  // namespace nadi

namespace nadi::kit::puzzle {

inline constexpr Vec2 kReferenceSize{1080, 1920};
inline constexpr float kTopBarHeight = 90;

// A page below the top bar, out of sight until the screen controller shows it.
Node* Page(Node& parent, std::string name);

// The bar, with its three areas: "BackButton", "MainContent" and "GameContent".
TopBar* TopBarNode(Node& root);

// The main page's content: the continue panel, the mode and difficulty
// buttons and the category list, with their templates.
void FillMainPage(Node& page, UIScreenMain& screen);

// The game page's content: the letter grid, the word list, the loading
// marker and the end-of-board popup. Hands the grid and the list to the controller.
void FillGamePage(Node& page, UIGameScreen& screen, TarvoController& controller);

}  // namespace nadi::kit::puzzle
