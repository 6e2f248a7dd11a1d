/*
 * One screen active in the hierarchy is enough to switch off every group in play; empty handles
 * are skipped.
 */
#include "zar/LockPlayUnderScreens.h"

#include "platform/core/Node.h"
#include "platform/ui/FadeGroup.h"

namespace nadi {

void LockPlayUnderScreens::Update() {
    bool covered = false;
    for (const auto& s : screens) covered = covered || (s && s->ActiveInHierarchy());
    for (const auto& g : play)
        if (FadeGroup* group = g.Get(); group && group->interactable == covered) group->interactable = !covered;
}

}  // namespace nadi
