#pragma once
// Stops the game's time and gives it back: the quiz's pause and resume buttons.
#include "platform/core/Component.h"

namespace nadi {

class ZarPause : public Component {
    NADI_COMPONENT(ZarPause)
public:
    ZarPause();
    float prevTimeScale = 1;
    bool pauseOnStart = true;

    void Start() override;
    void Pause();
    void Resume();
};

}  // namespace nadi
