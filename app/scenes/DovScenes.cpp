// The pair-matching scenes: two panels side by side, the first button of each
// pair on the left and its partner on the right, both in mixed order. The
// timer, the level and the score run along the top, and the bottom strip is
// left free for the banner.
#include "app/scenes/DovScenes.h"

#include <cmath>

#include "app/SceneRegistry.h"
#include "app/kit/CategoryFile.h"
#include "app/kit/GameFrame.h"
#include "app/kit/GameKit.h"
#include "app/kit/MenuKit.h"
#include "app/kit/PairFile.h"
#include "dov/DovGameController.h"
#include "dov/DovPairsImageText.h"
#include "dov/DovPairsTextText.h"
#include "platform/ui/Animator.h"
#include "platform/ui/GridLayout.h"
#include "shell/LevelProgress.h"
#include "shell/LevelTable.h"

namespace nadi {

namespace {

// The play area is the game frame's: kit::PlayBottom to kit::kPlayTop.
constexpr float kTop = kit::kPlayTop;
constexpr float kGap = 20;
// Up to nine buttons a side in three columns. On a 640 x 360 window a
// button is still 90 x 75 pixels, well over a finger's width.
constexpr Vec2 kButtonSize{180, 150};
constexpr float kSpacing = 14;
constexpr int kColumns = 3;

// One budget for the whole game. A child who knows the words, taps every two
// seconds and picks one wrong partner in ten matches the fourteen pairs worth
// 1400 nine times in ten; random tapping loses three seconds on nearly every
// try and gets there at most a few times in a hundred.
constexpr float kGameTime = 75;

// The levels of the menu are played by children who may not read yet and
// need three to four seconds for each tap. Their game has the time for that,
// and every board is a full one of nine pairs: a wrong pair costs three
// seconds, and the more buttons a board holds, the more wrong pairs random
// tapping makes before each match, while a child who knows the pair spends
// the same two taps on it whatever the board.
constexpr float kLevelGameTime = 160;
constexpr int kLevelPairsPerBoard = 9;
constexpr float kPointsPerPair = 100;

ClipPtr Tint(std::string name, Color color, float scale, float length = 0.15f) {
    auto c = std::make_shared<AnimationClip>();
    c->name = std::move(name);
    c->Track(AnimProperty::ColorR, {{0, color.r}, {length, color.r}});
    c->Track(AnimProperty::ColorG, {{0, color.g}, {length, color.g}});
    c->Track(AnimProperty::ColorB, {{0, color.b}, {length, color.b}});
    c->Track(AnimProperty::Scale, {{0, 1}, {length, scale}});
    return c;
}

ClipPtr CorrectClip() {
    auto c = std::make_shared<AnimationClip>();
    c->name = "PairCorrect";
    c->Track(AnimProperty::Scale, {{0, 1}, {0.14f, 1.2f}, {0.35f, 1}});
    const Color green = kit::palette::Grass;
    c->Track(AnimProperty::ColorR, {{0, green.r}});
    c->Track(AnimProperty::ColorG, {{0, green.g}});
    c->Track(AnimProperty::ColorB, {{0, green.b}});
    return c;
}

ClipPtr WrongClip() {
    auto c = std::make_shared<AnimationClip>();
    c->name = "PairWrong";
    c->Track(AnimProperty::Rotation, {{0, 0}, {0.07f, 10}, {0.14f, -10}, {0.21f, 7}, {0.28f, -7}, {0.4f, 0}});
    const Color red = kit::palette::Berry;
    c->Track(AnimProperty::ColorR, {{0, red.r}, {0.4f, red.r}});
    c->Track(AnimProperty::ColorG, {{0, red.g}, {0.4f, red.g}});
    c->Track(AnimProperty::ColorB, {{0, red.b}, {0.4f, red.b}});
    return c;
}

// The pair button every board is copied from: its background, the picture
// "Image", the word "Text", and "Text2", the key the game writes and the
// child never sees. Its animator shows selected, idle, matched and wrong.
Node* ButtonTemplate(Node& controller) {
    using namespace kit;
    Node* button = Place(controller, "DefaultButton", {0.5f, 0.5f}, {0, 0}, kButtonSize);
    Image* background = AddImage(*button, "UI/button", Color::White());
    background->Edit().type = Image::Type::Sliced;
    background->SetSlices(20);
    auto* b = button->AddComponent<Button>();
    b->colors.disabled = Color(1, 1, 1, 0.6f);  // a matched pair stays readable, only paler
    auto* animator = button->AddComponent<Animator>();
    animator->AddState("PairIdle", Tint("PairIdle", palette::Cream, 1));
    animator->AddState("PairSelect", Tint("PairSelect", palette::Sun, 1.08f));
    animator->AddState("PairCorrect", CorrectClip());
    animator->AddState("PairWrong", WrongClip(), "PairIdle");
    animator->defaultState = "PairIdle";

    Node* picture = Fill(*button, "Image", 12);
    Decoration(*picture, {});

    Node* word = Fill(*button, "Text", 8);
    AddText(*word, "", 52, palette::Ink)->Edit().bold = true;
    word->Get<Text>()->Edit().zhuyin = word->Get<Text>()->Edit().keepWhole = true;

    Node* key = Fill(*button, "Text2");
    AddText(*key, "");
    key->Hide();
    return button;
}

Node* Group(Node& controller, std::string name, float left, float width) {
    using namespace kit;
    const float bottom = PlayBottom(controller);
    const Vec2 size{width, kTop - bottom};
    const Vec2 centre{left + width * 0.5f, bottom + size.y * 0.5f};
    Node* panel = Place(controller, name + "Panel", {0, 0}, centre, size);
    AddPanel(*panel, Color(1, 1, 1, 0.45f))->raycastTarget = false;
    Node* group = Place(controller, std::move(name), {0, 0}, centre, size - Vec2{16, 16});
    auto* layout = group->AddComponent<GridLayout>();
    layout->cellSize = kButtonSize;
    layout->spacing = {kSpacing, kSpacing};
    layout->childAlignment = Alignment::MiddleCenter;
    layout->constraint = GridLayout::Constraint::FixedColumnCount;
    layout->constraintCount = kColumns;
    return group;
}

// Everything but the content: the services, the play area with its two
// groups and the button template, the top bar and the screens.
DovGameController& BuildFrame(Node& root, std::string_view mainMenu = {}) {
    using namespace kit;
    GameServices(root);
    Node* controllerNode = PlayArea(root);
    auto* controller = controllerNode->AddComponent<DovGameController>();

    const float width = (1280 - 2 * kGap - kGap) * 0.5f;
    controller->firstGroup = Group(*controllerNode, "FirstGroup", kGap, width);
    controller->secondGroup = Group(*controllerNode, "SecondGroup", kGap + width + kGap, width);
    controller->defaultButton = ButtonTemplate(*controllerNode);

    controller->time = kGameTime;
    controller->soundSelect = LoadClip(*controllerNode, "Sounds/select");
    // This game gives no time bonus.
    GameFrame(root, *controller, {.timeBonus = false, .levelNamePrefix = "關卡", .mainMenu = mainMenu});
    return *controller;
}

}  // namespace

float DovPointsPerPair(size_t pairCount) {
    const float unlock = LevelProgress::kUnlockScore;
    if (pairCount == 0 || float(pairCount) * kPointsPerPair >= unlock) return kPointsPerPair;
    return std::ceil(unlock / float(pairCount) / 10) * 10;
}

void BuildDovPictures(Node& root, std::string_view category, std::string_view mainMenu) {
    DovGameController& controller = BuildFrame(root, mainMenu);
    auto* source = controller.GetNode().AddComponent<DovPairsImageText>();
    source->pairs = CategoryFile::LoadPictures(root.GetEngine()->Resources(), category);
    controller.bonusPerLevel = DovPointsPerPair(source->pairs.size());
}

void BuildDovWords(Node& root, std::string_view set) {
    DovGameController& controller = BuildFrame(root);
    auto* source = controller.GetNode().AddComponent<DovPairsTextText>();
    source->pairsTextText = PairFile::Read(root.GetEngine()->Resources(), set);
    controller.bonusPerLevel = DovPointsPerPair(source->pairsTextText.size());
}

void BuildDovLevel(Node& root, const LevelEntry& level) {
    if (PairFile::Exists(root.GetEngine()->Resources(), level.category))
        BuildDovWords(root, level.category);
    else
        BuildDovPictures(root, level.category);
    if (Node* node = root.Child("GameController"))
        if (auto* controller = node->Get<DovGameController>()) {
            controller->time = kLevelGameTime;
            controller->pairsCount = kLevelPairsPerBoard;
            controller->pairsIncrease = 0;
            controller->pairsMaximum = kLevelPairsPerBoard;
        }
}

NADI_LEVEL_GAME("Dov", "Images/蘋果", BuildDovLevel);
// The games hub opens it, and its 主選單 leads back there.
NADI_SCENE("Nadi_DovPictures", [](Node& root) { BuildDovPictures(root, "動物", "KipMenu"); });
NADI_SCENE("Nadi_DovWords", [](Node& root) { BuildDovWords(root, "食物的味道"); });

}  // namespace nadi
