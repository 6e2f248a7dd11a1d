/*
 * Builds the shared surroundings of a timed picture game under one root node. A scene first adds
 * the services, then the play area, puts its controller on that and fills a cell grid, and last
 * asks for the frame, which needs the controller to exist. The frame writes its options into the
 * controller before it builds anything that reads them, then adds the top bar and the screens. The
 * nodes are added in drawing order, so what comes later lies over what came before.
 */
#include "app/kit/GameFrame.h"

#include "app/kit/MenuKit.h"
#include "platform/core/Engine.h"
#include "platform/services/IAds.h"
#include "platform/ui/GridLayout.h"
#include "shell/AdmobController.h"
#include "shell/TimedGameController.h"

namespace nadi::kit {

void GameServices(Node& root) {
    Backdrop(root, palette::Sky);
    MusicNode(root);
    SoundNode(root);
    AddFocus(root);
    AddService<AdmobController>(root, "Admob");
}

// The engine is tested first, so a root without one gives kPlayBottom instead of a null access.
// The lower edge of 20 is given only when there is an ad service and its MayFill is false.
float PlayBottom(const Node& root) {
    const Engine* engine = root.GetEngine();
    return engine && engine->HasAds() && !engine->Ads().MayFill() ? kPlayBottomWithoutBanner : kPlayBottom;
}

Node* PlayArea(Node& root) {
    Node* area = Fill(root, "GameController");
    area->tag = "GameController";
    return area;
}

// The grid is a sibling of the panel, not its child. Both share a centre and the grid is 16 units
// smaller each way, which leaves 8 units of cream on every side. The number of columns is not set
// here, so the code that fills the grid has to set it.
Node* CellGrid(Node& playArea, Vec2 centre, Vec2 size) {
    Node* panel = Place(playArea, "GridPanel", {0, 0}, centre, size);
    AddPanel(*panel, palette::Cream)->raycastTarget = false;
    Node* grid = Place(playArea, "GridObject", {0, 0}, centre, size - Vec2{16, 16});
    auto* layout = grid->AddComponent<GridLayout>();
    layout->childAlignment = Alignment::MiddleCenter;
    layout->constraint = GridLayout::Constraint::FixedColumnCount;
    return grid;
}

namespace {

// With a title no level label is built, so the controller's levelText is not set from here.
void TopBarMiddle(Node& root, TimedGameController& controller, const FrameOptions& options, Vec2 anchor, Vec2 at) {
    if (options.title)
        Label(root, options.title->name, options.title->text, anchor, at, {300, 84}, 50)
            ->Get<Text>()
            ->Edit()
            .bold = true;
    else
        LevelLabel(root, controller, anchor, at);
}

}  // namespace

void GameFrame(Node& root, TimedGameController& controller, const FrameOptions& options) {
    // Must come before PauseScreen, which reads mainMenuLevelName while it builds its menu button.
    if (!options.mainMenu.empty()) controller.mainMenuLevelName = options.mainMenu;
    if (!options.levelNamePrefix.empty()) controller.levelNamePrefix = options.levelNamePrefix;
    AssignGameSounds(controller);

    if (options.portrait) {
        // Offsets run from the anchor to the part's centre, and negative y goes down. The 104-unit
        // button covers 18 to 122 below the top edge, and the 84-unit timer of the second row
        // covers 138 to 222.
        PauseButton(root, controller, {0, 1}, {80, -70}, 104);
        TopBarMiddle(root, controller, options, {0.5f, 1}, {0, -70});
        SoundSwitch(root, "SoundSwitch", {1, 1}, {-80, -70}, 100);
        TimerDisplay(root, controller, {0, 1}, {250, -180});
        ScoreDisplay(root, controller, {1, 1}, {-170, -180});
    } else {
        // On a width of 1280 the parts cover, from the left: pause 24 to 116, timer 140 to 500,
        // middle label 530 to 830, score 940 to 1160, sound 1170 to 1258. The middle label stands
        // 40 right of the centre to clear the timer.
        PauseButton(root, controller, {0, 1}, {70, -60}, 92);
        TimerDisplay(root, controller, {0, 1}, {320, -60});
        TopBarMiddle(root, controller, options, {0.5f, 1}, {40, -60});
        ScoreDisplay(root, controller, {1, 1}, {-230, -60});
        SoundSwitch(root, "SoundSwitch", {1, 1}, {-66, -60}, 88);
    }
    if (options.timeBonus) TimeBonusLabel(root, controller, options.timeBonusAnchor, options.timeBonusAt);

    // The screens follow the bar so that they cover it when shown.
    PauseScreen(root, controller);
    EndScreen(root, "GameOverCanvas", controller, false);
    EndScreen(root, "VictoryCanvas", controller, true);
    if (options.startScreen) options.startScreen(root);
    // No cursor of the game's own: the platform's focus ring is the one
    // marker of where the keys are, as in every other scene.
}

}  // namespace nadi::kit
