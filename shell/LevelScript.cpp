#include "shell/LevelScript.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/services/ISettings.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace nadi {

namespace {
// Button n + 2 opens with the high score of level n + 1 and shows this label.
constexpr std::string_view kLabels[9] = {"運動", "水果", "蔬菜", "動物", "食物", "交通工具", "味道", "昆蟲類", "地方場所"};
}  // namespace

std::string_view LevelScript::CategoryLabel(int button) {
    return button >= 2 && button <= 10 ? kLabels[button - 2] : std::string_view();
}

std::array<Handle<Button>*, 9> LevelScript::Buttons() {
    return {&Button2, &Button3, &Button4, &Button5, &Button6, &Button7, &Button8, &Button9, &Button10};
}

void LevelScript::Start() {
    Engine& engine = GetEngine();
    auto buttons = Buttons();
    for (int n = 2; n <= 10; ++n) {
        const std::string name = "Button" + std::to_string(n);
        Node* node = engine.Find(name);
        Button* button = node ? node->Get<Button>() : nullptr;
        if (!button) Log::Warning("The level menu has no button '" + name + "'.");
        *buttons[size_t(n - 2)] = button;
    }

    // Counted from the top: the highest level that reached the score opens
    // every button up to the next one, whatever the lower levels hold.
    int reached = 0;
    for (int level = 9; level >= 1; --level)
        if (engine.Settings().GetFloat("Nadi_Game" + std::to_string(level) + "HighScore", 0) >= kUnlockScore) {
            reached = level;
            break;
        }
    for (int n = 2; n <= reached + 1; ++n) {
        Button* button = buttons[size_t(n - 2)]->Get();
        if (!button) continue;
        button->interactable = true;
        if (Text* label = button->GetNode().GetInChildren<Text>(true)) label->text = std::string(CategoryLabel(n));
    }
}

}  // namespace nadi
