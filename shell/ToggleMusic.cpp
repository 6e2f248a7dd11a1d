/*
 * Points the shared sound switch at "GameController", adding no operation itself.
 */
#include "shell/ToggleMusic.h"

namespace nadi {

ToggleMusic::ToggleMusic() : SoundSwitch("GameController") {}

}  // namespace nadi
