/*
 * Passes false to the focus selection, where ZarSelectButton passes true.
 */
#include "shell/VekSelectButton.h"

namespace nadi {

VekSelectButton::VekSelectButton() : FocusSelection(false) {}

}  // namespace nadi
