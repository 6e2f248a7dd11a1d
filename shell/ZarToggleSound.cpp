/*
 * Switches the node tagged "GameController" and registers StartSound by name.
 */
#include "shell/ZarToggleSound.h"

namespace nadi {

ZarToggleSound::ZarToggleSound() : SoundSwitch("GameController") { RegisterOperation("StartSound", &ZarToggleSound::StartSound); }

}  // namespace nadi
