/*
 * Switches the node tagged "Sound" and registers StartSound by name.
 */
#include "shell/VekToggleSound.h"

namespace nadi {

VekToggleSound::VekToggleSound() : SoundSwitch("Sound") { RegisterOperation("StartSound", &VekToggleSound::StartSound); }

}  // namespace nadi
