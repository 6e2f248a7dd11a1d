// Where the games beyond the levels are reached from: the hidden-words
// puzzle now, the quiz once it arrives; and the way back to the menu.
#include "app/SceneRegistry.h"
#include "app/kit/MenuKit.h"
#include "shell/KipLoadLevel.h"
#include "shell/KipSelectButton.h"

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
    auto* toPuzzle = puzzle->AddComponent<KipLoadLevel>();
    toPuzzle->levelName = "Nadi_Puzzle";
    toPuzzle->soundLoad = LoadClip(*puzzle, "Sounds/load");
    toPuzzle->loadDelay = 0.5f;
    OnClickCall(*puzzle, *toPuzzle, "LoadLevel");
    Label(*card, "Message", "更多遊戲即將推出", {0.5f, 0.5f}, {0, -60}, {640, 60}, 36, palette::Ink);

    Node* back = MakeButton(*card, "ButtonBack", "返回", {0.5f, 0}, {0, 80}, {260, 90}, palette::Sun, {}, "UI/back");
    auto* nav = back->AddComponent<KipLoadLevel>();
    nav->levelName = "Nadi_StartMenu";
    nav->soundLoad = LoadClip(*back, "Sounds/load");
    nav->loadDelay = 0.5f;
    OnClickCall(*back, *nav, "LoadLevel");
    card->AddComponent<KipSelectButton>()->selectedButton = puzzle;
}

}  // namespace

NADI_SCENE("Nadi_Extras", BuildExtras);

}  // namespace nadi
