#include "tests/kip/KipFixture.h"

#include "platform/services/IResources.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/GridLayout.h"
#include "shell/FocusSelection.h"

namespace nadi::test {

namespace {

ClipPtr Clip(std::string name, float length) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->Track(AnimProperty::Scale, {{0, 1}, {length, 1.2f}});
    return clip;
}

Node* Add(Node& parent, std::string name, Vec2 position = {0, 0}, Vec2 size = {100, 100}) {
    Node* n = parent.AddChild(std::move(name));
    n->rect.Place({0, 0}, position, size, {0, 0});
    return n;
}

Text* AddLabel(Node& parent, std::string name, Vec2 position = {0, 0}) {
    return Add(parent, std::move(name), position, {200, 50})->AddComponent<Text>();
}

void AddAnimation(Node& node, std::string clip) {
    node.AddComponent<Animation>()->AddClip(Clip(std::move(clip), 0.3f));
}

Node* Screen(Node& root, std::string name) {
    Node* screen = root.AddChild(std::move(name));
    screen->rect.Stretch();
    screen->AddComponent<Image>();  // covers the play area
    return screen;
}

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

    Node* level = Add(root, "LevelText", {0, 650}, {200, 50});
    level->AddComponent<Text>();
    AddAnimation(*level, "LevelUp");
    AddLabel(root, "ScoreText", {1000, 650});
    if (o.timer) {
        Node* timer = Add(root, "TimerIcon", {300, 650}, {300, 60});
        AddAnimation(*timer, "TimeUp");
        auto* bar = Add(*timer, "Bar")->AddComponent<Image>();
        bar->type = Image::Type::Filled;
        AddLabel(*timer, "Text");
    }
    Node* bonus = Add(root, "TimeBonusText", {300, 580}, {100, 50});
    bonus->AddComponent<Text>();
    AddAnimation(*bonus, "Bonus");
    Add(root, "Cursor", {0, 0}, {120, 120})->AddComponent<Image>()->raycastTarget = false;
    Node* other = Add(root, "Other", {1150, 20}, {100, 80});
    other->AddComponent<Image>();
    other->AddComponent<Button>();

    Node* game = root.AddChild("Game");
    game->rect.Stretch();
    auto* controller = game->AddComponent<KipGameController>();
    if (o.pictures > 0) {
        auto* images = game->AddComponent<KipImages>();
        for (int i = 0; i < o.pictures; ++i) images->images->push_back(resources.LoadPicture("Images/p" + std::to_string(i)));
    }
    if (o.words > 0) {
        auto* texts = game->AddComponent<KipTexts>();
        for (int i = 0; i < o.words; ++i) texts->texts->push_back("w" + std::to_string(i));
    }

    Node* grid = Add(*game, "GridObject", {400, 100}, o.gridSize);
    grid->AddComponent<GridLayout>();

    Node* cell = Add(*game, "ImageObject");
    cell->AddComponent<Image>();
    cell->AddComponent<Button>()->SetEnabled(false);
    auto* clips = cell->AddComponent<Animation>();
    for (const char* name : {"ImageCorrect", "ImageWrong", "ImageOutro"}) clips->AddClip(Clip(name, 0.3f));
    Add(*cell, "Icon")->AddComponent<Image>()->raycastTarget = false;
    AddLabel(*cell, "Text");

    Node* target = Add(*game, "ObjectIcon", {20, 300}, {200, 300});
    Node* icon = Add(*target, "Icon");
    icon->AddComponent<Image>()->picture = resources.LoadPicture("Images/scene-picture");
    AddLabel(*icon, "Text");
    AddLabel(*target, "Text");

    Node* pause = Screen(root, "PauseCanvas");
    Node* resume = Add(*pause, "ButtonResume", {500, 300}, {200, 100});
    resume->AddComponent<Image>();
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

    controller->soundCorrect = resources.LoadClip("Sounds/correct");
    controller->soundWrong = resources.LoadClip("Sounds/wrong");
    controller->soundTimeUp = resources.LoadClip("Sounds/time_up");
    controller->soundLevelUp = resources.LoadClip("Sounds/level_up");
    controller->soundGameOver = resources.LoadClip("Sounds/game_over");
    controller->soundVictory = resources.LoadClip("Sounds/victory");
    if (o.configure) o.configure(*controller);
}

KipGame::KipGame(KipFixtureOptions options, std::uint32_t seed, Services services) : h(std::move(services), seed) {
    h->RegisterScene(kFixtureScene, [options](Node& root) { BuildKipFixture(root, options); });
    h->RegisterScene("Nadi_StartMenu", [](Node& root) { root.AddChild("Menu"); });
    h->LoadSceneNow(kFixtureScene);
    h.Step();
}

KipGameController& KipGame::Controller() { return *h->Find("Game")->Get<KipGameController>(); }

Node& KipGame::Grid() { return *Controller().gridObject; }

std::vector<Node*> KipGame::Cells() {
    std::vector<Node*> out;
    for (Node* c : Grid().Children())
        if (!c->IsDestroying()) out.push_back(c);
    return out;
}

namespace {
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

std::string KipGame::Label(std::string_view path) {
    Node* n = h.Resolve(path);
    return n && n->Get<Text>() ? n->Get<Text>()->text : "<missing " + std::string(path) + ">";
}

bool KipGame::Shown(std::string_view node) {
    Node* n = h->ResolvePath(node);
    return n && n->ActiveInHierarchy();
}

void KipGame::WaitUntilReady() {
    for (int i = 0; i < 120; ++i) {
        auto cells = Cells();
        if (!cells.empty() && cells.front()->Get<Button>()->IsEnabled()) return;
        h.Step();
    }
}

void KipGame::TapAllTargets() {
    for (Node* cell : Targets()) h.Tap(cell);
}

}  // namespace nadi::test
