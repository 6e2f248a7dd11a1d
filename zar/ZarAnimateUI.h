#pragma once
// Plays a screen's intro clip on real time, so that it runs to the end while
// the game is paused (a start or pause screen shown at time scale 0).
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/AnimationClip.h"

namespace nadi {

class Animation;

class ZarAnimateUI : public Component {
    NADI_COMPONENT(ZarAnimateUI)
public:
    ZarAnimateUI();

    float currentTime = 0, previousTime = 0;
    float deltaTime = 0;
    ClipPtr introAnimation;
    Handle<Animation> animationObject;
    float animationTime = 0;
    bool isAnimating = false;
    bool playOnEnabled = true;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void PlayAnimation();
};

}  // namespace nadi
