/*
 * Gives the sound switch its tag and registers StartSound under its name.
 */
#include "shell/LumToggleSound.h"

namespace nadi {

LumToggleSound::LumToggleSound() : SoundSwitch("Sound") { RegisterOperation("StartSound", &LumToggleSound::StartSound); }

}  // namespace nadi
