/*
 * Builds the scene navigation with "Sound" and "ExitGame" as its traits.
 */
#include "shell/KipLoadLevel.h"

namespace nadi {

KipLoadLevel::KipLoadLevel() : SceneNavigation(SceneNavigationTraits{"Sound", "ExitGame"}) {}

}  // namespace nadi
