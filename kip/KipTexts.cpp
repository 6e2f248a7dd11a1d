/*
 * Shares the words by pointer; filled pictures still take precedence over them.
 */
#include "kip/KipTexts.h"

#include "kip/KipGameController.h"
#include "platform/core/Node.h"

namespace nadi {

void KipTexts::Awake() {
    if (auto* controller = GetComponent<KipGameController>()) controller->textsList = texts;
}

}  // namespace nadi
