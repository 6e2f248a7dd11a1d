#include "shell/LockIcon.h"

#include "platform/core/Node.h"
#include "platform/ui/Button.h"

namespace nadi {

void LockIcon::Refresh() {
    auto* button = GetComponent<Button>();
    if (Node* padlock = icon.Get(); padlock && button) padlock->SetActive(!button->interactable);
}

}  // namespace nadi
