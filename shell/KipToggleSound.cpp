/*
 * Builds the switch on "Sound" and registers StartSound as an operation.
 */
#include "shell/KipToggleSound.h"

namespace nadi {

KipToggleSound::KipToggleSound() : SoundSwitch("Sound") { RegisterOperation("StartSound", &KipToggleSound::StartSound); }

}  // namespace nadi
