/*
 * Gives scene navigation the name "Sound" and no quit operation.
 */
#include "shell/VekLoadLevel.h"

namespace nadi {

VekLoadLevel::VekLoadLevel() : SceneNavigation(SceneNavigationTraits{"Sound", nullptr}) {}

}  // namespace nadi
