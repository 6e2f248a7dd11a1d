/*
 * Passes its two traits to the base constructor, which registers the operations, ExitApp included.
 */
#include "shell/LumLoadLevel.h"

namespace nadi {

LumLoadLevel::LumLoadLevel() : SceneNavigation(SceneNavigationTraits{"Sound", "ExitApp"}) {}

}  // namespace nadi
