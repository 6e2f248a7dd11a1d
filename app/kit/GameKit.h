#pragma once
// The parts of a timed picture-game scene, on top of the scene kit: the
// timer, score, level and time-bonus displays, the pause button and the
// pause, game-over and victory screens wired to a controller, the keyboard
// cursor, and the standard sounds. Every level scene of the picture games
// builds its frame from these, so they look and behave alike.
#include <string>

#include "app/kit/SceneKit.h"

namespace nadi {
class TimedGameController;
}

namespace nadi::kit {

// "TimerIcon" on its own: a stopwatch, the fill bar "Bar" and the seconds
// "Text", pulsing ("TimeUp") when the time is up. The quiz's timer is one too.
Node* Stopwatch(Node& parent, Vec2 anchor, Vec2 position, Vec2 size = {360, 84});

// Each display is handed to the controller as it is built, under the stock
// name the skeleton would otherwise look for.
// "TimerIcon": a stopwatch, the fill bar "Bar" and the seconds "Text"; it
// pulses when the time is up.
Node* TimerDisplay(Node& parent, TimedGameController& controller, Vec2 anchor, Vec2 position,
                   Vec2 size = {360, 84});
// A rounded box with a star and the label "ScoreText".
Node* ScoreDisplay(Node& parent, TimedGameController& controller, Vec2 anchor, Vec2 position,
                   Vec2 size = {220, 84});
// "LevelText", which pops at each level-up.
Node* LevelLabel(Node& parent, TimedGameController& controller, Vec2 anchor, Vec2 position, Vec2 size = {300, 84});
// "TimeBonusText", which rises and fades when shown.
Node* TimeBonusLabel(Node& parent, TimedGameController& controller, Vec2 anchor, Vec2 position,
                     Vec2 size = {160, 64});

// A round pause button that calls the controller's Pause.
Node* PauseButton(Node& parent, TimedGameController& controller, Vec2 anchor, Vec2 position, float side = 96);
// "PauseCanvas": resume (Unpause), restart and main menu. Restart and main
// menu go through the scene buttons' navigation, which sets the time scale
// back to 1 before loading. Handed to the controller as its pause screen.
Node* PauseScreen(Node& root, TimedGameController& controller);
// "GameOverCanvas" or "VictoryCanvas": "TextTitle", "ScoreTexts/TextScore",
// "ScoreTexts/TextHighScore", and the buttons "ButtonRestart" (Restart) and
// "ButtonMenu" (MainMenu). Handed to the controller as its end screen.
Node* EndScreen(Node& root, std::string name, TimedGameController& controller, bool victory);
// "Cursor": a frame of the game's own over the focused control. The picture
// games' scenes go without it (the platform's focus ring marks the focus);
// a test scene may still want one. Put it after the screens.
Node* FocusCursor(Node& root, TimedGameController& controller, Vec2 size = {120, 120});

// The one-shot sounds from "Sounds/".
void AssignGameSounds(TimedGameController& controller);

}  // namespace nadi::kit
