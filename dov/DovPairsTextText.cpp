/*
 * Copies the word pairs to the controller, which plays them only without picture pairs.
 */
#include "dov/DovPairsTextText.h"

#include "dov/DovGameController.h"
#include "platform/core/Node.h"

namespace nadi {

void DovPairsTextText::Awake() {
    if (auto* controller = GetComponent<DovGameController>()) controller->pairsTextText = pairsTextText;
}

}  // namespace nadi
