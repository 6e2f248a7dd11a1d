/*
 * Builds the focus selection with the base constructor's flag set to false.
 */
#include "shell/LumSelectButton.h"

namespace nadi {

LumSelectButton::LumSelectButton() : FocusSelection(false) {}

}  // namespace nadi
