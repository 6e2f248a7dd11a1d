#include "app/kit/GameFrame.h"

#include "app/kit/MenuKit.h"
#include "platform/core/Engine.h"
#include "platform/services/IAds.h"
#include "platform/ui/GridLayout.h"
#include "shell/AdmobController.h"

namespace nadi::kit {

void GameServices(Node& root) {
    Backdrop(root, palette::Sky);
    MusicNode(root);
    SoundNode(root);
    AddFocus(root);
    AddService<AdmobController>(root, "Admob");
}

float PlayBottom(const Node& root) {
    const Engine* engine = root.GetEngine();
    return engine && engine->HasAds() && !engine->Ads().MayFill() ? kPlayBottomWithoutBanner : kPlayBottom;
}

Node* PlayArea(Node& root) {
    Node* area = Fill(root, "GameController");
    area->tag = "GameController";
    return area;
}

Node* CellGrid(Node& playArea, Vec2 centre, Vec2 size) {
    Node* panel = Place(playArea, "GridPanel", {0, 0}, centre, size);
    AddPanel(*panel, palette::Cream)->raycastTarget = false;
    Node* grid = Place(playArea, "GridObject", {0, 0}, centre, size - Vec2{16, 16});
    auto* layout = grid->AddComponent<GridLayout>();
    layout->childAlignment = Alignment::MiddleCenter;
    layout->constraint = GridLayout::Constraint::FixedColumnCount;
    return grid;
}

void TopBar(Node& root, TimedGameController& controller) {
    PauseButton(root, controller, {0, 1}, {70, -60}, 92);
    TimerDisplay(root, controller, {0, 1}, {320, -60});
    ScoreDisplay(root, controller, {1, 1}, {-230, -60});
    SoundSwitch(root, "SoundSwitch", {1, 1}, {-66, -60}, 88);
    TimeBonusLabel(root, controller, {0, 1}, {320, -140});
}

void GameScreens(Node& root, TimedGameController& controller) {
    PauseScreen(root, controller);
    EndScreen(root, "GameOverCanvas", controller, false);
    EndScreen(root, "VictoryCanvas", controller, true);
    FocusCursor(root, controller);
}

}  // namespace nadi::kit
