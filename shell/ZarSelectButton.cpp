/*
 * Turns on the focus selection's report of a missing focus manager.
 */
#include "shell/ZarSelectButton.h"

namespace nadi {

ZarSelectButton::ZarSelectButton() : FocusSelection(true) {}

}  // namespace nadi
