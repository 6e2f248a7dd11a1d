#pragma once
// The quiz's button sound: plays once when its scene starts (by default), at a
// slightly random pitch so that repeated sounds do not grate. It adds no click
// action; the quiz's buttons call PlaySound themselves.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/services/Assets.h"

namespace nadi {

class ZarPlaySound : public Component {
    NADI_COMPONENT(ZarPlaySound)
public:
    ZarPlaySound();

    ClipRef sound;
    std::string soundSourceTag = "GameController";
    bool playOnStart = true;
    Vec2 pitchRange{0.9f, 1.1f};  // x lowest, y highest

    void Start() override;

    // The pitch stays on the source for the sounds it plays after this one.
    void PlaySound();
};

}  // namespace nadi
