// The level menu: the title, ten level buttons (the first open, the others
// opened by the high scores the levels store), the sound switch, the way to
// the extra games and the quit button. The music that starts here plays on
// through every scene.
#include "app/SceneRegistry.h"
#include "app/kit/MenuKit.h"
#include "shell/AdmobController.h"
#include "shell/HandlingBack.h"
#include "shell/ButtonSound.h"
#include "shell/FocusSelection.h"
#include "shell/SceneNavigation.h"
#include "shell/LevelScript.h"

namespace nadi {

namespace {

constexpr int kLevels = 10;
constexpr int kColumns = 5;
const Vec2 kLevelButton{196, 130};
const Vec2 kLevelGap{26, 24};

void AddMenuButtonSound(Node& button) {
    auto* click = button.AddComponent<ButtonSound>();
    click->sound = kit::LoadClip(button, "Sounds/click");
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

    // Level buttons, two rows of five.
    Node* levels = Place(root, "Levels", {0.5f, 0.5f}, {0, 15},
                         {kColumns * kLevelButton.x + (kColumns - 1) * kLevelGap.x,
                          2 * kLevelButton.y + kLevelGap.y});
    Node* first = nullptr;
    for (int level = 1; level <= kLevels; ++level) {
        const int column = (level - 1) % kColumns, row = (level - 1) / kColumns;
        const Vec2 position{float(column) * (kLevelButton.x + kLevelGap.x) + kLevelButton.x * 0.5f,
                            -(float(row) * (kLevelButton.y + kLevelGap.y) + kLevelButton.y * 0.5f)};
        const bool open = level == 1;
        Node* button = LevelButton(*levels, level, open ? "日常用品" : "", open, "Nadi_Game" + std::to_string(level),
                                   {0, 1}, position, kLevelButton);
        if (open) first = button;
    }
    focus->firstSelected = first;
    levels->AddComponent<FocusSelection>()->selectedButton = first;

    // The bottom row sits above the banner strip.
    SoundSwitch(root, "SoundSwitch", {0, 0}, {110, 140}, 96);

    Node* extras = MakeButton(root, "ButtonExtra", "更多遊戲", {0.5f, 0}, {0, 140}, {300, 90}, palette::Grass);
    NavigateOnClick(*extras, "Nadi_Extras", 0.5f);

    Node* quit = MakeButton(root, "ButtonQuit", "離開", {1, 0}, {-130, 140}, {200, 90}, palette::Berry);
    auto* quitter = quit->AddComponent<SceneNavigation>();
    AddMenuButtonSound(*quit);
    OnClickCall(*quit, *quitter, "ExitGame");

    Node* controller = ServiceNode(root, "MenuController");
    controller->AddComponent<LevelScript>();
    controller->AddComponent<HandlingBack>();

    AddService<AdmobController>(root, "Admob");
}

}  // namespace

NADI_SCENE("Nadi_StartMenu", BuildStartMenu);

}  // namespace nadi
