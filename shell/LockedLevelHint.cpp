#include "shell/LockedLevelHint.h"

#include "platform/core/Catalogue.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/core/Numbers.h"
#include "platform/services/ISpeech.h"
#include "platform/services/ISettings.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Text.h"
#include "shell/NextLevelNotice.h"
#include "shell/SettingsKeys.h"

namespace nadi {

LockedLevelHint::LockedLevelHint() { RegisterOperation("Show", &LockedLevelHint::Show); }

std::string LockedLevelHint::HintFor(Engine& engine, std::string_view previous) {
    ISettings& settings = engine.Settings();
    auto best = [&](const std::string& scene) { return settings.GetFloat(keys::HighScore(scene), 0); };
    const std::vector<LevelEntry> levels = LevelTable::Read(engine.Resources());
    size_t before = levels.size();
    for (size_t i = 0; i < levels.size(); ++i)
        if (levels[i].scene == previous) before = i;
    if (before == levels.size()) return NextLevelNotice::StillNeeded(previous.empty() ? 0 : best(std::string(previous)));
    // Open are the first row and every row up to the one after the highest
    // level that reached the score, as the menu opens them.
    size_t open = 0;
    for (size_t next = levels.size() - 1; next > 0; --next)
        if (best(levels[next - 1].scene) >= NextLevelNotice::kUnlockScore) {
            open = next;
            break;
        }
    const LevelEntry& toPlay = levels[std::min(open, before)];
    return Shown("先在第 {0} 關\n拿到 {1} 分", {std::to_string(toPlay.number),
                                                ShortestDecimal(NextLevelNotice::kUnlockScore)}) +
           "\n" + NextLevelNotice::StillNeeded(best(toPlay.scene));
}

void LockedLevelHint::Show() {
    Engine& engine = GetEngine();
    const std::string lines = HintFor(engine, previousScene);
    if (Text* label = hint.Get()) {
        label->text = lines;
        label->GetNode().Show();
    }
    // Said as well, for a child who cannot read it yet; not over a switched-off sound.
    if (engine.Settings().GetFloat(keys::kSoundVolume, 1) == 1.0f) {
        std::string spoken;
        for (char c : lines) spoken += c == '\n' ? std::string("，") : std::string(1, c);
        engine.Speech().Stop();
        engine.Speech().Queue(spoken);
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
