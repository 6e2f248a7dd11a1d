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
    // Seconds of real time after it shows before the cycle comes to rest on
    // its current colour, so a screen left waiting lets the window sleep; 0
    // cycles for as long as it shows.
    float restAfter = 0;

    void Start() override;
    void OnEnable() override { shownFor = 0; }
    void Update() override;
    bool WantsFrames() const override { return !Resting(); }
    void SetColor();
    void Pause(bool pauseState) { isPaused = pauseState; }
    bool Resting() const { return restAfter > 0 && shownFor >= restAfter; }

private:
    float shownFor = 0;
};

}  // namespace nadi
