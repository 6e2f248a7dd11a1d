/*
 * Builds the switch on "Sound" and registers StartSound as an operation.
 */
#include "shell/DovToggleSound.h"

namespace nadi {

DovToggleSound::DovToggleSound() : SoundSwitch("Sound") { RegisterOperation("StartSound", &DovToggleSound::StartSound); }

}  // namespace nadi
