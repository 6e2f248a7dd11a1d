/*
 * Gives scene navigation the name "GameController" and the quit operation "ExitGame".
 */
#include "shell/ZarLoadLevel.h"

namespace nadi {

ZarLoadLevel::ZarLoadLevel() : SceneNavigation(SceneNavigationTraits{"GameController", "ExitGame"}) {}

}  // namespace nadi
