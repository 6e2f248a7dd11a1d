#pragma once
// Cycles the colour of a node's graphics through a list, fading towards each
// colour in turn.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace nadi {

class ZarAnimateColors : public Component {
    NADI_COMPONENT(ZarAnimateColors)
public:
    std::vector<Color> colorList{Color::White()};
    int colorIndex = 0;
    float changeTime = 1;
    float changeTimeCount = 0;
    float changeSpeed = 1;
    bool isPaused = false;
    bool isLooping = true;
    bool randomColor = false;

    void Start() override;
    void Update() override;
    void SetColor();
    void Pause(bool pauseState) { isPaused = pauseState; }
};

}  // namespace nadi
