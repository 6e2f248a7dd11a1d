// The level menu: the title, ten level buttons (the first open, the others
// opened by the high scores the levels store), the sound switch, the way to
// the extra games and the quit button. The music that starts here plays on
// through every scene.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "app/SceneRegistry.h"
#include "app/kit/MenuKit.h"
#include "app/kit/ParentalGateKit.h"
#include "app/scenes/ParentsScene.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"
#include "shell/AdmobController.h"
#include "shell/HandlingBack.h"
#include "shell/ButtonSound.h"
#include "shell/FocusSelection.h"
#include "shell/SceneNavigation.h"
#include "shell/LevelScript.h"
#include "shell/LevelTable.h"

namespace nadi {

namespace {

constexpr int kColumns = 5;
const Vec2 kLevelButton{196, 130};
const Vec2 kLevelGap{26, 24};

void AddMenuButtonSound(Node& button) {
    auto* click = button.AddComponent<ButtonSound>();
    click->sound = kit::LoadClip(button, "Sounds/click");
}

// The small picture in a level button's corner that tells which game the
// level plays; the games hub shows the same pictures on its buttons.
std::string GameIconOf(std::string_view game) {
    if (game == "Kip") return "Images/眼鏡";
    if (game == "Lum") return "Images/狐狸";
    if (game == "Dov") return "Images/蘋果";
    if (game == "Vek") return "Images/大象";
    return {};
}

void BuildStartMenu(Node& root) {
    using namespace kit;
    Backdrop(root);
    // Before anything that looks the music up: a second copy must know at once
    // that it is leaving.
    MusicNode(root);
    SoundNode(root);
    FocusManager* focus = AddFocus(root);

    Label(root, "Title", "nadi", {0.5f, 1}, {0, -62}, {600, 100}, 88, palette::Ink)->Get<Text>()->bold = true;
    Label(root, "Subtitle", "圖畫學字", {0.5f, 1}, {0, -130}, {600, 52}, 40, palette::Ink);

    // Level buttons, in rows of five, one a level of the table.
    const std::vector<LevelEntry> levels = LevelTable::Read(root.GetEngine()->Resources());
    const int rows = (int(levels.size()) + kColumns - 1) / kColumns;
    Node* buttons = Place(root, "Levels", {0.5f, 0.5f}, {0, 15},
                          {kColumns * kLevelButton.x + (kColumns - 1) * kLevelGap.x,
                           float(rows) * kLevelButton.y + float(std::max(0, rows - 1)) * kLevelGap.y});
    Node* first = nullptr;
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelEntry& level = levels[i];
        const int column = int(i) % kColumns, row = int(i) / kColumns;
        const Vec2 position{float(column) * (kLevelButton.x + kLevelGap.x) + kLevelButton.x * 0.5f,
                            -(float(row) * (kLevelButton.y + kLevelGap.y) + kLevelButton.y * 0.5f)};
        // The first level is open from the start; the menu opens the others.
        const bool open = i == 0;
        Node* button = LevelButton(*buttons, level.number, open ? level.category : "", open, level.scene, {0, 1},
                                   position, kLevelButton, i > 0 ? levels[i - 1].scene : std::string());
        if (const std::string icon = GameIconOf(level.game); !icon.empty())
            Decoration(*Place(*button, "GameIcon", {0, 1}, {24, -22}, {34, 34}), icon);
        if (open) first = button;
    }
    focus->firstSelected = first;
    buttons->AddComponent<FocusSelection>()->selectedButton = first;

    // The bottom row sits above the banner strip.
    SoundSwitch(root, "SoundSwitch", {0, 0}, {110, 140}, 96);

    Node* extras = MakeButton(root, "ButtonExtra", "更多遊戲", {0.5f, 0}, {0, 140}, {300, 90}, palette::Grass);
    NavigateOnClick(*extras, "KipMenu", 0.5f);

    Node* quit = MakeButton(root, "ButtonQuit", "離開", {1, 0}, {-130, 140}, {200, 90}, palette::Berry);
    auto* quitter = quit->AddComponent<SceneNavigation>();
    AddMenuButtonSound(*quit);
    OnClickCall(*quit, *quitter, "ExitGame");

    Node* controller = ServiceNode(root, "MenuController");
    controller->AddComponent<LevelScript>()->levels = levels;
    controller->AddComponent<HandlingBack>();

    AddService<AdmobController>(root, "Admob");

    // The parents' corner, small in a corner, behind the gate.
    Engine* engine = root.GetEngine();
    MakeButton(root, "ButtonParents", "家長專區", {1, 1}, {-110, -50}, {180, 64}, palette::Cream, [engine] {
        ParentalGate::Ask(*engine, [engine] { engine->LoadScene(kParentsScene); });
    })->Child("Text")->Get<Text>()->fontSize = 28;
    AddParentalGate(root);
}

}  // namespace

NADI_SCENE("Nadi_StartMenu", BuildStartMenu);

}  // namespace nadi
