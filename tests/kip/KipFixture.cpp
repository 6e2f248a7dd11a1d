/*
 * Builds a small find-the-picture scene in code and plays it for the tests. The builder puts
 * together the nodes, hands the displays and screens to the controller, and runs the test's own
 * configuration last. KipGame registers that builder with its harness and loads the scene, then
 * looks up the controller and grid on each call. Copies and fillers are told apart by comparing
 * what a cell shows with the first entry of the controller's list, which is the current target.
 */
#include "tests/kip/KipFixture.h"

#include "tests/FixtureKit.h"

#include "app/kit/GameKit.h"

#include "platform/services/IResources.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/GridLayout.h"
#include "shell/FocusSelection.h"

namespace nadi::test {

namespace {

Node* Screen(Node& root, std::string name) {
    Node* screen = root.AddChild(std::move(name));
    screen->EditRect().Stretch();
    screen->AddComponent<Image>();  // covers the play area
    return screen;
}

// Without the flag the high score label is left out entirely, so a test can check a screen that
// lacks it.
void ScoreLabels(Node& screen, bool highScore) {
    AddLabel(screen, "TextTitle", {500, 500});
    Node* scores = Add(screen, "ScoreTexts", {500, 300}, {300, 200});
    AddLabel(*scores, "TextScore");
    if (highScore) AddLabel(*scores, "TextHighScore", {0, 60});
}

}  // namespace

void BuildKipFixture(Node& root, const KipFixtureOptions& o) {
    IResources& resources = root.GetEngine()->Resources();
    Node* sound = root.AddChild("Sound");
    sound->tag = "Sound";
    sound->AddComponent<AudioSource>();
    Node* events = root.AddChild("EventSystem");
    events->AddComponent<FocusManager>();

    Node* game = root.AddChild("Game");
    game->EditRect().Stretch();
    auto* controller = game->AddComponent<KipGameController>();

    // The displays come from the game kit, handed over as in the shipped scenes.
    kit::LevelLabel(root, *controller, {0, 0}, {100, 675}, {200, 50});
    kit::ScoreDisplay(root, *controller, {0, 0}, {1100, 675}, {200, 60});
    if (o.timer) kit::TimerDisplay(root, *controller, {0, 0}, {450, 680}, {300, 60});
    kit::TimeBonusLabel(root, *controller, {0, 0}, {350, 605}, {100, 50});
    kit::FocusCursor(root, *controller);
    Node* other = Add(root, "Other", {1150, 20}, {100, 80});
    other->AddComponent<Image>();
    other->AddComponent<Button>();
    // With a count of zero the component is not added at all, rather than added with an empty
    // list. No pictures but some words gives word mode; neither gives a controller with nothing to
    // play.
    if (o.pictures > 0) {
        auto* images = game->AddComponent<KipImages>();
        for (int i = 0; i < o.pictures; ++i) images->images->push_back(resources.LoadPicture("Images/p" + std::to_string(i)));
    }
    if (o.words > 0) {
        auto* texts = game->AddComponent<KipTexts>();
        for (int i = 0; i < o.words; ++i) texts->texts->push_back("w" + std::to_string(i));
    }

    // The size decides the number of cells: 300 x 400 with cells of 100 gives 3 columns and 4
    // rows, so 12 cells.
    Node* grid = Add(*game, "GridObject", {400, 100}, o.gridSize);
    grid->AddComponent<GridLayout>();

    Node* cell = Add(*game, "ImageObject");
    cell->AddComponent<Image>();
    cell->AddComponent<Button>()->SetEnabled(false);
    auto* clips = cell->AddComponent<Animation>();
    // The level tests look at fixed moments after a tap, so a different clip length here can upset
    // their timing.
    for (const char* name : {"ImageCorrect", "ImageWrong", "ImageOutro"}) clips->AddClip(Clip(name, 0.3f));
    // The icon lies over the cell's button and must let taps through to it.
    Add(*cell, "Icon")->AddComponent<Image>()->raycastTarget = false;
    AddLabel(*cell, "Text");

    Node* target = Add(*game, "ObjectIcon", {20, 300}, {200, 300});
    Node* icon = Add(*target, "Icon");
    // In word mode the target label still takes its name from this picture, so tests expect
    // "scene-picture X1" there.
    icon->AddComponent<Image>()->SetPicture(resources.LoadPicture("Images/scene-picture"));
    AddLabel(*icon, "Text");
    AddLabel(*target, "Text");

    Node* pause = Screen(root, "PauseCanvas");
    Node* resume = Add(*pause, "ButtonResume", {500, 300}, {200, 100});
    resume->AddComponent<Image>();
    // The listener holds a handle instead of the raw pointer, so a press after the controller is
    // destroyed does nothing.
    Handle<KipGameController> handle(controller);
    resume->AddComponent<Button>()->AddListener([handle] {
        if (handle) handle->Unpause();
    });
    pause->AddComponent<KipSelectButton>()->selectedButton = resume;
    controller->screens.pauseCanvas = pause;

    if (o.endScreens) {
        Node* over = Screen(root, "GameOverCanvas");
        ScoreLabels(*over, true);
        controller->screens.gameOverCanvas = over;
        Node* victory = Screen(root, "VictoryCanvas");
        ScoreLabels(*victory, o.victoryHighScoreLabel);
        controller->screens.victoryCanvas = victory;
    }

    AssignFixtureSounds(*controller, resources);
    // Runs after everything else is in place, so a test can override any value set above, sounds
    // and screens included.
    if (o.configure) o.configure(*controller);
}

// The options are captured by value, because the registered builder can outlive this constructor's
// parameter.
KipGame::KipGame(KipFixtureOptions options, std::uint32_t seed, Services services) : h(std::move(services), seed) {
    LoadFixtureScene(h, kFixtureScene, [options](Node& root) { BuildKipFixture(root, options); });
}

KipGameController& KipGame::Controller() { return *h->Find("Game")->Get<KipGameController>(); }

Node& KipGame::Grid() { return *Controller().gridObject; }

std::vector<Node*> KipGame::Cells() { return LiveCells(Grid()); }

namespace {
// Pictures are compared as objects and words by their text, so the words of a fixture have to
// differ from one another. The answer depends on what the cell shows, not on whether it has been
// tapped.
bool ShowsTarget(KipGameController& controller, Node& cell) {
    if (controller.PictureMode())
        return cell.Child("Icon")->Get<Image>()->picture == (*controller.imagesList)[0];
    return cell.Child("Text")->Get<Text>()->text == (*controller.textsList)[0];
}
}  // namespace

std::vector<Node*> KipGame::Targets() {
    std::vector<Node*> out;
    for (Node* c : Cells())
        if (ShowsTarget(Controller(), *c)) out.push_back(c);
    return out;
}

std::vector<Node*> KipGame::Fillers() {
    std::vector<Node*> out;
    for (Node* c : Cells())
        if (!ShowsTarget(Controller(), *c)) out.push_back(c);
    return out;
}

std::string KipGame::TargetLabel() { return Label("Game/ObjectIcon/Text"); }

std::string KipGame::Label(std::string_view path) { return LabelAt(h, path); }

bool KipGame::Shown(std::string_view node) { return ShownAt(h, node); }

void KipGame::WaitUntilReady() { WaitUntilCellsTakeTaps(h, Grid()); }

void KipGame::TapAllTargets() {
    // The targets are collected once before the first tap; the last tap ends the level.
    for (Node* cell : Targets()) h.Tap(cell);
}

}  // namespace nadi::test
