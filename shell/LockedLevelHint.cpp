#include "shell/LockedLevelHint.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/services/ISettings.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Text.h"
#include "shell/LevelProgress.h"

namespace nadi {

LockedLevelHint::LockedLevelHint() { RegisterOperation("Show", &LockedLevelHint::Show); }

void LockedLevelHint::Show() {
    const float stored = previousScene.empty() ? 0 : LevelProgress::StoredBest(GetEngine().Settings(), previousScene);
    if (Text* label = hint.Get()) {
        label->text = LevelProgress::StillNeeded(stored);
        label->GetNode().Show();
    }
    if (Node* button = levelButton.Get())
        if (auto* animation = button->Get<Animation>()) animation->Play("Shake");
    left = showSeconds;
}

void LockedLevelHint::Update() {
    if (left <= 0) return;
    left -= GetTime().unscaledDeltaTime;
    if (left <= 0)
        if (Text* label = hint.Get()) label->GetNode().Hide();
}

void LockedLevelHint::OnDisable() {
    // Opened (or left) while it spoke: the hint goes with the lock.
    left = 0;
    if (Text* label = hint.Get()) label->GetNode().Hide();
}

void LockedLevelHint::RemapReferences(const CloneMap& map) {
    map.Remap(levelButton);
    map.Remap(hint);
}


}  // namespace nadi
