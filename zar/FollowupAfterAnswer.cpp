/*
 * Copies the continue button's active flag to the follow-up, calling SetActive only when the two
 * differ.
 */
#include "zar/FollowupAfterAnswer.h"

#include "platform/core/Node.h"

namespace nadi {

void FollowupAfterAnswer::Update() {
    Node* followup = GetNode().Child("Followup");
    Node* next = GetNode().Child("ButtonContinue");
    if (!followup || !next) return;
    if (followup->ActiveSelf() != next->ActiveSelf()) followup->SetActive(next->ActiveSelf());
}

}  // namespace nadi
