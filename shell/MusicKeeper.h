#pragma once
// Keeps one music node alive across scene loads, so the tune plays on without
// restarting between the menu and the games. The first music node of a run
// stays; the copies that later scenes bring remove themselves as they arrive.
// One implementation for the games' named keepers (KipGlobalMusic, …).
#include <string>

#include "platform/core/Component.h"

namespace nadi {

class MusicKeeper : public Component {
public:
    std::string musicTag = "Music";
    // A music node whose keeper holds more than 0 does not count as an older copy.
    float instanceTime = 0;

    void Awake() override;
    void Start() override;

protected:
    MusicKeeper() = default;
};

}  // namespace nadi
