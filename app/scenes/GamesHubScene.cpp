// The games hub, opened by "更多遊戲" in the level menu and by the puzzle's
// main-menu button: one large button a game, each open whatever the level
// progress, so a child (or a parent trying the game out) can play any of them.
#include <string>
#include <vector>

#include "app/SceneRegistry.h"
#include "app/kit/MenuKit.h"
#include "shell/AdmobController.h"
#include "shell/FocusSelection.h"
#include "shell/HandlingBack.h"
#include "shell/HighScore.h"

namespace nadi {

namespace {

struct HubGame {
    const char* node;     // the button's name
    const char* label;    // what the child reads
    std::string picture;  // "Images/<word>"; a level game wears its registered picture
    const char* scene;    // what it opens
    Color colour;
};

constexpr int kColumns = 4;
const Vec2 kCard{262, 180};
const Vec2 kGap{28, 22};

const std::vector<HubGame>& Games() {
    using namespace kit;
    static const std::vector<HubGame> games{
        {"ButtonKip", "找一找", LevelGameIcon("Kip"), "Nadi_Kip", palette::Sun},
        {"ButtonLum", "哪個不一樣", LevelGameIcon("Lum"), "Nadi_Lum", palette::Grass},
        {"ButtonDov", "配一配", LevelGameIcon("Dov"), "Nadi_DovPictures", palette::Ocean},
        {"ButtonVek", "猜猜看", LevelGameIcon("Vek"), "VekStartMenu", palette::Grape},
        {"ButtonQuiz", "問答", "Images/書", "Nadi_Quiz", palette::Berry},
        {"ButtonWheel", "轉盤問答", "Images/遊樂園", "Nadi_QuizWheel", palette::Sun},
        {"ButtonPuzzle", "找字", "Images/鉛筆", "Nadi_Puzzle", palette::Grass},
        {"ButtonVertical", "直立找一找", "Images/電話", "Nadi_GameVertical", palette::Ocean},
    };
    return games;
}

Node* GameButton(Node& parent, const HubGame& game, Vec2 position) {
    using namespace kit;
    Node* button = MakeButton(parent, game.node, "", {0, 1}, position, kCard, game.colour);
    Node* icon = Place(*button, "Icon", {0.5f, 1}, {0, -62}, {100, 100});
    Decoration(*icon, game.picture);
    Node* name = Label(*button, "Text", game.label, {0.5f, 0}, {0, 30}, {kCard.x - 20, 52}, 38, palette::Ink);
    name->Get<Text>()->Edit().bold = true;
    name->Get<Text>()->Edit().zhuyin = name->Get<Text>()->Edit().keepWhole = true;
    NavigateOnClick(*button, game.scene, 0.5f);
    return button;
}

void BuildGamesHub(Node& root) {
    using namespace kit;
    Backdrop(root);
    MusicNode(root);
    SoundNode(root);
    FocusManager* focus = AddFocus(root);

    Label(root, "Title", "更多遊戲", {0.5f, 1}, {0, -60}, {700, 84}, 64, palette::Ink)
        ->Get<Text>()
        ->Edit()
        .bold = true;

    const auto& games = Games();
    const int rows = (int(games.size()) + kColumns - 1) / kColumns;
    Node* grid = Place(root, "Games", {0.5f, 0.5f}, {0, 36},
                       {kColumns * kCard.x + (kColumns - 1) * kGap.x, float(rows) * kCard.y + float(rows - 1) * kGap.y});
    Node* first = nullptr;
    for (size_t i = 0; i < games.size(); ++i) {
        const int column = int(i) % kColumns, row = int(i) / kColumns;
        Node* button = GameButton(*grid, games[i],
                                  {float(column) * (kCard.x + kGap.x) + kCard.x * 0.5f,
                                   -(float(row) * (kCard.y + kGap.y) + kCard.y * 0.5f)});
        if (!first) first = button;
        // The portrait game keeps its best score beside its button.
        if (std::string(games[i].node) == "ButtonVertical") {
            // A narrow badge in the corner beside the picture, not over it.
            Node* best = Place(*button, "Best", {1, 1}, {-42, -44}, {74, 72});
            AddPanel(*best, palette::Cream);
            Label(*best, "Caption", "最高分", {0.5f, 1}, {0, -18}, {70, 30}, 20, palette::Ink);
            Label(*best, "HighScore", "0", {0.5f, 0}, {0, 19}, {70, 32}, 26, palette::Ink)
                ->Get<Text>()
                ->Edit()
                .bold = true;
            AddService<HighScore>(root, "HighScoreLabel");
        }
    }
    focus->firstSelected = first;
    grid->AddComponent<FocusSelection>()->selectedButton = first;

    // The bottom row sits above the banner strip.
    SoundSwitch(root, "SoundSwitch", {0, 0}, {110, 140}, 96);
    Node* back = MakeButton(root, "ButtonBack", "返回", {1, 0}, {-150, 140}, {240, 90}, palette::Berry, {}, "UI/back");
    NavigateOnClick(*back, "Nadi_StartMenu", 0.5f);
    // Escape or the gamepad's east button goes back like the button does.
    ServiceNode(root, "Back")->AddComponent<HandlingBack>()->backScene = "Nadi_StartMenu";

    AddService<AdmobController>(root, "Admob");
}

}  // namespace

NADI_SCENE("KipMenu", BuildGamesHub);

}  // namespace nadi
