/*
 * Derives the lock's look from whether the button on the same node is interactable. Refresh sets
 * the cover first, then the padlock, which gives way while the cover's hint shows.
 */
#include "shell/LockIcon.h"

#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "shell/LockedLevelHint.h"

namespace nadi {

void LockIcon::Refresh() {
    auto* button = GetComponent<Button>();
    if (!button) return;
    const bool locked = !button->interactable;
    bool hintShown = false;
    if (Node* tapCover = cover.Get()) {
        if (tapCover->ActiveSelf() != locked) tapCover->SetActive(locked);
        // Without a cover or hint this stays false, and the padlock follows the lock alone.
        if (auto* hint = tapCover->Get<LockedLevelHint>()) hintShown = locked && hint->Showing();
    }
    if (Node* padlock = icon.Get()) {
        const bool show = locked && !hintShown;
        if (padlock->ActiveSelf() != show) padlock->SetActive(show);
    }
}

}  // namespace nadi
