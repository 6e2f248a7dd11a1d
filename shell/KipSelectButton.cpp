/*
 * Constructs a focus selection that logs nothing without a focus manager.
 */
#include "shell/KipSelectButton.h"

namespace nadi {

KipSelectButton::KipSelectButton() : FocusSelection(false) {}

}  // namespace nadi
