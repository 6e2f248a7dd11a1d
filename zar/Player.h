#pragma once
// One player of the quiz. `score` is what the label shows; it counts up
// towards `scoreCount`, the points the player has won.
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace nadi {

class Node;
class Image;

struct Player {
    std::string name = "Player 1";
    Handle<Node> nameText;
    float score = 0;
    float scoreCount = 0;
    Handle<Node> scoreText;
    float lives = 3;
    Handle<Image> livesBar;
    Color color = Color(0, 0, 0, 0);
};

}  // namespace nadi
