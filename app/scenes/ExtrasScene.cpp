// Where the games beyond the levels are reached from: the hidden-words
// puzzle now, the quiz once it arrives; and the way back to the menu.
#include "app/SceneRegistry.h"
#include "app/kit/MenuKit.h"
#include "shell/FocusSelection.h"
#include "shell/HandlingBack.h"

namespace nadi {

namespace {

void BuildExtras(Node& root) {
    using namespace kit;
    Backdrop(root);
    MusicNode(root);
    SoundNode(root);
    AddFocus(root);

    Node* card = Place(root, "Card", {0.5f, 0.5f}, {0, 40}, {760, 420});
    AddPanel(*card, palette::Cream);
    Label(*card, "Title", "更多遊戲", {0.5f, 1}, {0, -70}, {600, 80}, 60, palette::Ink)->Get<Text>()->bold = true;
    Node* puzzle = MakeButton(*card, "ButtonPuzzle", "尋字遊戲", {0.5f, 0.5f}, {0, 40}, {420, 110}, palette::Grass);
    NavigateOnClick(*puzzle, "Nadi_Puzzle", 0.5f);
    Label(*card, "Message", "更多遊戲即將推出", {0.5f, 0.5f}, {0, -60}, {640, 60}, 36, palette::Ink);

    Node* back = MakeButton(*card, "ButtonBack", "返回", {0.5f, 0}, {0, 80}, {260, 90}, palette::Sun, {}, "UI/back");
    NavigateOnClick(*back, "Nadi_StartMenu", 0.5f);
    card->AddComponent<FocusSelection>()->selectedButton = puzzle;
    // Escape or the gamepad's east button goes back like the button does.
    ServiceNode(root, "Back")->AddComponent<HandlingBack>()->backScene = "Nadi_StartMenu";
}

}  // namespace

NADI_SCENE("Nadi_Extras", BuildExtras);

}  // namespace nadi
