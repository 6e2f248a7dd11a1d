/*
 * Builds the scene navigation with "Sound" and a null second trait.
 */
#include "shell/DovLoadLevel.h"

namespace nadi {

DovLoadLevel::DovLoadLevel() : SceneNavigation(SceneNavigationTraits{"Sound", nullptr}) {}

}  // namespace nadi
