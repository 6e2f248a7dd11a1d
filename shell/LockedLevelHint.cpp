#include "shell/LockedLevelHint.h"

#include <algorithm>
#include <vector>

#include "platform/core/Catalogue.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Numbers.h"
#include "platform/services/ISettings.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Text.h"
#include "shell/LevelProgress.h"
#include "shell/LevelTable.h"
#include "shell/Speaking.h"

namespace nadi {

LockedLevelHint::LockedLevelHint() { RegisterOperation("Show", &LockedLevelHint::Show); }

std::string LockedLevelHint::HintFor(Engine& engine, std::string_view previous) {
    ISettings& settings = engine.Settings();
    const std::vector<LevelEntry> levels = LevelTable::Read(engine.Resources());
    const LevelProgress progress(levels, settings);
    const std::size_t before = progress.RowOf(previous);
    if (before == levels.size())
        return LevelProgress::StillNeeded(previous.empty() ? 0 : LevelProgress::StoredBest(settings, previous));
    // Levels open one after another: the one to play is the last open one,
    // or the level just before when that is lower.
    const std::size_t toPlay = std::min(progress.LastOpenRow(), before);
    return Shown("先在第 {0} 關\n拿到 {1} 分", {std::to_string(levels[toPlay].number),
                                                ShortestDecimal(LevelProgress::kUnlockScore)}) +
           "\n" + LevelProgress::StillNeeded(progress.Best(toPlay));
}

void LockedLevelHint::Show() {
    Engine& engine = GetEngine();
    const std::string lines = HintFor(engine, previousScene);
    if (Text* label = hint.Get()) {
        label->SetText(lines);
        label->GetNode().Show();
    }
    // Said as well, for a child who cannot read it yet.
    std::string spoken;
    for (char c : lines) spoken += c == '\n' ? std::string("，") : std::string(1, c);
    SpeakIfSoundOn(engine, spoken);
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
