/*
 * Shares the list by pointer; with no controller beside it nothing happens.
 */
#include "kip/KipImages.h"

#include "kip/KipGameController.h"
#include "platform/core/Node.h"

namespace nadi {

void KipImages::Awake() {
    if (auto* controller = GetComponent<KipGameController>()) controller->imagesList = images;
}

}  // namespace nadi
