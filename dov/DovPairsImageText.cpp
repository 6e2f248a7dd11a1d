/*
 * Copies the authored pictures into the controller, which then shuffles its own list.
 */
#include "dov/DovPairsImageText.h"

#include "dov/DovGameController.h"
#include "platform/core/Node.h"

namespace nadi {

void DovPairsImageText::Awake() {
    if (auto* controller = GetComponent<DovGameController>()) controller->pairs = pairs;
}

}  // namespace nadi
