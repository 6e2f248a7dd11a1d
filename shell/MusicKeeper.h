#pragma once
// Keeps one music node alive across scene loads, so the tune plays on without
// restarting between the menu and the games. The first music node of a run
// stays; the copies that later scenes bring remove themselves as they arrive.
// One implementation; the games' named keepers are declared at the end.
#include <string>

#include "platform/core/Component.h"

namespace nadi {

class MusicKeeper : public Component {
    NADI_COMPONENT(MusicKeeper)
public:
    std::string musicTag = "Music";
    // A music node whose keeper holds more than 0 does not count as an older copy.
    float instanceTime = 0;

    void Awake() override;
    void Start() override;
};

// --- the named variants: the same keeper under each game's name -------------

class KipGlobalMusic : public MusicKeeper {
    NADI_COMPONENT(KipGlobalMusic)
};

class LumGlobalMusic : public MusicKeeper {
    NADI_COMPONENT(LumGlobalMusic)
};

class DovGlobalMusic : public MusicKeeper {
    NADI_COMPONENT(DovGlobalMusic)
};

class VekGlobalMusic : public MusicKeeper {
    NADI_COMPONENT(VekGlobalMusic)
};

class ZarGlobalMusic : public MusicKeeper {
    NADI_COMPONENT(ZarGlobalMusic)
};

}  // namespace nadi
