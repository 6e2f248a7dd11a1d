/*
 * Constructs a focus selection that stays silent without a focus manager.
 */
#include "shell/DovSelectButton.h"

namespace nadi {

DovSelectButton::DovSelectButton() : FocusSelection(false) {}

}  // namespace nadi
