/*
 * Opens the menu's buttons at Start, up to the level that LevelProgress finds open. FindButtons
 * must run first, since OpenUpTo reaches the buttons through the list it fills. Buttons beyond the
 * last open level are left as the scene set them.
 */
#include "shell/LevelScript.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/services/ISettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/LevelProgress.h"

namespace nadi {

void LevelScript::Start() {
    if (levels.empty()) levels = LevelTable::Read(GetEngine().Resources());
    FindButtons();
    // LastOpenRow gives a row counted from 0, not a level number, hence the lookup; row 0 means
    // only the first level is open.
    if (const size_t last = LevelProgress(levels, GetEngine().Settings()).LastOpenRow(); last > 0)
        OpenUpTo(levels[last].number);
}

void LevelScript::FindButtons() {
    Handle<Button>* named[] = {&Button2, &Button3, &Button4, &Button5, &Button6,
                               &Button7, &Button8, &Button9, &Button10};
    buttons.clear();
    // The first level's button is open from the start and is not touched.
    for (const LevelEntry& level : levels) {
        if (level.number < 2) continue;
        const std::string name = "Button" + std::to_string(level.number);
        Node* node = GetEngine().Find(name);
        Button* button = node ? node->Get<Button>() : nullptr;
        if (!button) Log::Warning("The level menu has no button '" + name + "'.");
        // The array starts at Button2, so level 2 goes to index 0 and level 10 to index 8.
        if (level.number <= 10) *named[level.number - 2] = button;
        // A missing button is listed as null, and OpenUpTo skips it.
        buttons.emplace_back(level.number, button);
    }
}

Button* LevelScript::ButtonOf(int number) const {
    for (const auto& [level, button] : buttons)
        if (level == number) return button.Get();
    return nullptr;
}

void LevelScript::OpenUpTo(int lastLevel) {
    for (const LevelEntry& level : levels) {
        if (level.number < 2 || level.number > lastLevel) continue;
        Button* button = ButtonOf(level.number);
        if (!button) continue;
        button->interactable = true;
        if (Text* label = button->GetNode().GetInChildren<Text>(true)) label->SetText(level.category);
    }
}

}  // namespace nadi
