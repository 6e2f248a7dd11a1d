#pragma once
// The pieces the menu scenes are made of, on top of the scene kit: buttons
// wired to a component's named operation, the level buttons, the music node
// and the sound switch.
#include <string>
#include <string_view>

#include "app/kit/SceneKit.h"

namespace nadi::kit {

// Level button "Button<level>": its first text label "Text" (the level menu
// writes the category there when it opens the level), the level's number in a
// corner, a padlock while it is locked, and a scene navigation that opens `scene`.
// A locked button is not interactable, which also dims it; a tap on it shakes
// it and shows the points that `unlockedBy` (the level before) still needs.
Node* LevelButton(Node& parent, int level, std::string label, bool open, std::string scene, Vec2 anchor,
                  Vec2 position, Vec2 size, std::string unlockedBy = {});

// The background music: a node tagged "Music" with a music keeper and a
// looping source, so the first copy plays through every later scene. Put it
// before anything that looks the music up.
Node* MusicNode(Node& root, std::string_view clipPath = "Sounds/music");

// The sound switch: a round button whose icon shows sound on or off and dims
// while off. It switches the one-shot source ("Sound") and the music
// ("Music") together and stores the choice.
Node* SoundSwitch(Node& parent, std::string name, Vec2 anchor, Vec2 position, float side);

}  // namespace nadi::kit
