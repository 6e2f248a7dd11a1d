// The pick-the-intruder game: a grid of one picture with one look-alike
// hidden in it, over the whole width of the screen. The timer, the title
// and the score run along the top, and the bottom strip is left free for the
// banner. When the time is up the grid gives way to a notice in its place.
#include "app/scenes/LumScenes.h"

#include "app/SceneRegistry.h"
#include "app/kit/GameKit.h"
#include "app/kit/MenuKit.h"
#include "lum/LumGameController.h"
#include "lum/LumGroupFile.h"
#include "lum/LumImageGroup.h"
#include "platform/core/Log.h"
#include "platform/services/IResources.h"
#include "platform/ui/GridLayout.h"
#include "shell/AdmobController.h"

namespace nadi {

namespace {

// Where the play area sits, in the 1280 x 720 reference space. The banner
// takes up to 90 units at the bottom.
constexpr float kBottom = 100;
constexpr float kTop = 610;
constexpr float kMargin = 20;

// The cells start large and shrink by 5 per level, down to a size that is
// still a finger's width on a phone held sideways (64 units are 32 pixels on
// a 640 x 360 screen).
constexpr float kFirstCellSize = 120;
constexpr float kSmallestCellSize = 64;

// The cell template: a button with the picture itself, off until the level
// is ready; its clips answer taps.
Node* CellTemplate(Node& controller) {
    using namespace kit;
    Node* cell = Place(controller, "ImageObject", {0, 1}, {0, 0}, {kFirstCellSize, kFirstCellSize});
    AddImage(*cell, {})->preserveAspect = true;
    auto* button = cell->AddComponent<Button>();
    button->SetEnabled(false);
    // The button tints the picture itself: the cells keep their colours while
    // they wait for the level to start and after the intruder is found.
    button->colors.disabled = Color::White();
    auto* animation = cell->AddComponent<Animation>();
    animation->AddClip(clips::Pop("ImageCorrect", 0.3f));
    animation->AddClip(clips::Shake("ImageWrong", 0.4f));
    animation->AddClip(clips::ShrinkAway("ImageOutro", 0.45f));
    return cell;
}

}  // namespace

void BuildLumScene(Node& root, std::string_view groupSet) {
    using namespace kit;
    Engine& engine = *root.GetEngine();
    Backdrop(root, palette::Sky);
    MusicNode(root);  // keeps playing the menu's tune, or starts it when the scene is opened directly
    SoundNode(root);
    AddFocus(root);
    // The banner and the zh-TW voice, also when the scene is opened directly.
    AddService<AdmobController>(root, "Admob");

    // The play area: the controller's node, hidden as a whole while paused.
    Node* controllerNode = Fill(root, "GameController");
    controllerNode->tag = "GameController";
    auto* controller = controllerNode->AddComponent<LumGameController>();
    controllerNode->AddComponent<LumImageGroup>()->imageGroups = LumGroupFile::Load(engine.Resources(), groupSet);

    const Vec2 areaSize{1280 - 2 * kMargin, kTop - kBottom};
    const Vec2 areaCentre{640, kBottom + areaSize.y * 0.5f};
    Node* gridPanel = Place(*controllerNode, "GridPanel", {0, 0}, areaCentre, areaSize);
    AddPanel(*gridPanel, palette::Cream)->raycastTarget = false;
    Node* grid = Place(*controllerNode, "GridObject", {0, 0}, areaCentre, areaSize - Vec2{16, 16});
    auto* layout = grid->AddComponent<GridLayout>();
    layout->childAlignment = Alignment::MiddleCenter;
    // Rows of exactly the columns the game counts, so the block stays square-edged.
    layout->constraint = GridLayout::Constraint::FixedColumnCount;
    CellTemplate(*controllerNode);

    controller->imageSize = kFirstCellSize;
    controller->minimumImageSize = kSmallestCellSize;
    controller->levelNamePrefix = "關卡";
    AssignGameSounds(*controller);

    // The top bar.
    PauseButton(root, *controller, {0, 1}, {70, -60}, 92);
    TimerDisplay(root, *controller, {0, 1}, {320, -60});
    Node* title = Label(root, "Title", "找不同", {0.5f, 1}, {40, -60}, {300, 84}, 50);
    title->Get<Text>()->bold = true;
    ScoreDisplay(root, *controller, {1, 1}, {-230, -60});
    SoundSwitch(root, "SoundSwitch", {1, 1}, {-66, -60}, 88);
    TimeBonusLabel(root, *controller, {0, 1}, {320, -140});
    // Hidden until the time is up; then it stands where the grid was.
    LevelLabel(root, *controller, {0, 0}, areaCentre, {900, 140});

    PauseScreen(root, *controller);
    EndScreen(root, "GameOverCanvas", *controller, false);
    EndScreen(root, "VictoryCanvas", *controller, true);
    FocusCursor(root, *controller);
}

void BuildLumLevel(Node& root, const LevelEntry& level) {
    IResources& resources = root.GetEngine()->Resources();
    if (resources.ReadText(LumGroupFile::PathOf(level.category))) {
        BuildLumScene(root, level.category);
        return;
    }
    Log::Warning("Level " + std::to_string(level.number) + " has no intruder groups " +
                 LumGroupFile::PathOf(level.category) + "; it plays the default set.");
    BuildLumScene(root, kLumDefaultSet);
}

NADI_SCENE("Nadi_Lum", [](Node& root) { BuildLumScene(root, kLumDefaultSet); });
NADI_LEVEL_GAME("Lum", BuildLumLevel);

}  // namespace nadi
