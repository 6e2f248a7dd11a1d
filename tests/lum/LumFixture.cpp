/*
 * Builds a small intruder game in memory and plays it for the tests. Constructing a LumGame hands
 * Build to the fixture loader, and Build lays out the displays, picture groups, grid, cell node
 * and end screens around one controller. The helpers then look at the grid afresh on each call and
 * tell the intruder by its picture alone, without asking the controller. SolveLevel joins them
 * into one round: wait for the cells, tap the intruder, wait for the next grid.
 */
#include "tests/lum/LumFixture.h"

#include <map>

#include "app/kit/GameKit.h"
#include "lum/LumImageGroup.h"
#include "platform/services/IResources.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/GridLayout.h"
#include "tests/FixtureKit.h"

namespace nadi::test {

namespace {

Text* LabelWith(Node& parent, std::string name, std::string text, Vec2 position) {
    Text* label = AddLabel(parent, std::move(name), position);
    label->SetText(std::move(text));
    return label;
}

// A screen that covers the play area, with the title the scene gives it.
Node* EndScreen(Node& root, std::string name, std::string title) {
    Node* screen = root.AddChild(std::move(name));
    screen->EditRect().Stretch();
    screen->AddComponent<Image>();
    LabelWith(*screen, "TextTitle", std::move(title), {500, 500});
    Node* scores = Add(*screen, "ScoreTexts", {500, 300}, {300, 200});
    AddLabel(*scores, "TextScore");
    AddLabel(*scores, "TextHighScore", {0, 60});
    return screen;
}

// The controller has to exist before the kit calls, which take it by reference to connect their
// displays.
void Build(Node& root, const LumFixtureOptions& o) {
    IResources& resources = root.GetEngine()->Resources();
    Node* sound = root.AddChild("Sound");
    sound->tag = "Sound";
    sound->AddComponent<AudioSource>();
    root.AddChild("EventSystem")->AddComponent<FocusManager>();

    Node* game = root.AddChild("Game");
    game->EditRect().Stretch();
    auto* controller = game->AddComponent<LumGameController>();

    // The displays come from the game kit, handed over as in the shipped scenes.
    kit::LevelLabel(root, *controller, {0, 0}, {150, 675}, {300, 50});
    kit::ScoreDisplay(root, *controller, {0, 0}, {1100, 675}, {200, 60});
    kit::TimerDisplay(root, *controller, {0, 0}, {450, 680}, {300, 60});
    kit::TimeBonusLabel(root, *controller, {0, 0}, {350, 605}, {100, 50});
    controller->randomizeList = o.randomizeList;
    // Left out on request, so that a test can see what the controller does without a list of
    // groups.
    if (o.imageGroupComponent) {
        auto* source = game->AddComponent<LumImageGroup>();
        for (size_t g = 0; g < o.groups.size(); ++g) {
            // An entry of 3 at index 1 loads g1p0, g1p1 and g1p2. An entry of 0 still adds its
            // group, with no pictures in it.
            LumImageGroup::ImageGroup group;
            for (int p = 0; p < o.groups[g]; ++p)
                group.images.push_back(resources.LoadPicture("Images/g" + std::to_string(g) + "p" + std::to_string(p)));
            source->imageGroups.push_back(std::move(group));
        }
    }
    Node* grid = Add(*game, "GridObject", {0, 0}, o.gridSize);
    // The scale shrinks the room for cells: 800 x 600 at 0.5 holds as many as 400 x 300 at 1.
    grid->EditRect().localScale = {o.gridScale, o.gridScale};
    grid->AddComponent<GridLayout>();
    Node* cell = Add(*game, "ImageObject");
    cell->AddComponent<Image>();
    cell->AddComponent<Button>()->SetEnabled(false);
    auto* clips = cell->AddComponent<Animation>();
    for (const char* name : {"ImageCorrect", "ImageWrong", "ImageOutro"}) clips->AddClip(Clip(name, 0.3f));

    Node* pause = root.AddChild("PauseCanvas");
    pause->EditRect().Stretch();
    controller->screens.pauseCanvas = pause;
    controller->screens.gameOverCanvas = EndScreen(root, "GameOverCanvas", "Over");
    controller->screens.victoryCanvas = EndScreen(root, "VictoryCanvas", "Won");

    AssignFixtureSounds(*controller, resources);
    // Runs last, so that what a test sets wins over the values given above.
    if (o.configure) o.configure(*controller);
}

}  // namespace

std::string PictureOf(Node& cell) { return cell.Get<Image>()->PictureName(); }

LumGame::LumGame(LumFixtureOptions options, std::uint32_t seed, Services services) : h(std::move(services), seed) {
    // The options are captured by value because the builder may run again after the constructor's
    // parameter is gone.
    LoadFixtureScene(h, kLumScene, [options](Node& root) { Build(root, options); });
}

LumGameController& LumGame::Controller() { return *h->Find("Game")->Get<LumGameController>(); }

Node& LumGame::Grid() { return *Controller().gridObject; }

// Ask again after a level change: the old cells are cleared away then, and pointers to them must
// not be kept.
std::vector<Node*> LumGame::Cells() { return LiveCells(Grid()); }

// Sorts the cells by picture and wants exactly two pictures, one of them on a single cell. Eleven
// cells of g0p0 and one of g0p1 give the g0p1 cell. A grid of one cell gives null, and with just
// two different cells the picture first in name order wins.
Node* LumGame::Intruder() {
    std::map<std::string, std::vector<Node*>> byPicture;
    for (Node* c : Cells()) byPicture[PictureOf(*c)].push_back(c);
    if (byPicture.size() != 2) return nullptr;
    for (auto& [picture, cells] : byPicture)
        if (cells.size() == 1) return cells.front();
    return nullptr;
}

// When there is no intruder the comparison with null leaves every cell in the list.
std::vector<Node*> LumGame::Others() {
    std::vector<Node*> out;
    Node* intruder = Intruder();
    for (Node* c : Cells())
        if (c != intruder) out.push_back(c);
    return out;
}

std::string LumGame::Label(std::string_view path) { return LabelAt(h, path); }

bool LumGame::Shown(std::string_view path) { return ShownAt(h, path); }

void LumGame::WaitUntilReady() { WaitUntilCellsTakeTaps(h, Grid()); }

// Needs a level with a visible intruder and another group after it, since it ends by waiting for
// new cells.
void LumGame::SolveLevel() {
    WaitUntilReady();
    h.Tap(Intruder());
    // Long enough for the old cells to go and the next grid to be built, so the second wait does
    // not look at the solved level.
    h.StepSeconds(1.1);
    WaitUntilReady();
}

}  // namespace nadi::test
