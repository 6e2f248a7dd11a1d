/*
 * Puts a playable reveal game together from plain nodes and drives it the way a player would.
 * BuildVekFixture creates the controller and then hands it pictures, answer buttons, screens and
 * sounds. VekGame registers that builder as a scene and loads it, and its helpers tap, wait and
 * read what is on screen. They fetch the controller afresh on each call instead of keeping a
 * pointer, so they still work after the scene is loaded again.
 */
#include "tests/vek/VekFixture.h"

#include "app/kit/GameKit.h"
#include "platform/services/IResources.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/FocusSelection.h"

namespace nadi::test {

namespace {

// Only the scale is animated, so these clips leave the holder's colour, which Tint reads, alone.
ClipPtr Clip(std::string name, float from, float to) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->Track(AnimProperty::Scale, {{0, from}, {0.3f, to}});
    return clip;
}

// Anchor and pivot are both the bottom-left corner, so the position is the distance between the
// parent's corner and the node's own. The frame at x 100, 400 wide, runs from 100 to 500.
Node* Add(Node& parent, std::string name, Vec2 position = {0, 0}, Vec2 size = {100, 100}) {
    Node* n = parent.AddChild(std::move(name));
    n->EditRect().Place({0, 0}, position, size, {0, 0});
    return n;
}

Text* AddLabel(Node& parent, std::string name, Vec2 position = {0, 0}) {
    return Add(parent, std::move(name), position, {200, 50})->AddComponent<Text>();
}

// Each clip bears its state's name; these names are also what State returns to a test.
void AddStates(Node& node, std::initializer_list<const char*> states) {
    auto* animator = node.AddComponent<Animator>();
    for (const char* state : states) animator->AddState(state, Clip(state, 1, 1.1f));
}

Node* Screen(Node& root, std::string name) {
    Node* screen = root.AddChild(std::move(name));
    screen->EditRect().Stretch();
    screen->AddComponent<Image>();  // covers the play area
    return screen;
}

// The screen itself records the button to select. Call this once per screen, as a second call
// would add a second VekSelectButton.
Node* ScreenButton(Node& screen, std::string name, std::function<void()> click) {
    Node* button = Add(screen, std::move(name), {500, 300}, {200, 100});
    button->AddComponent<Image>();
    button->AddComponent<Button>()->AddListener(std::move(click));
    screen.AddComponent<VekSelectButton>()->selectedButton = button;
    return button;
}

// The controller is given the screen but no pointers to these labels, so their names and nesting
// are the only way to reach them.
void ScoreLabels(Node& screen) {
    AddLabel(screen, "TextTitle", {500, 500});
    Node* scores = Add(screen, "ScoreTexts", {500, 300}, {300, 200});
    AddLabel(*scores, "TextScore");
    AddLabel(*scores, "TextHighScore", {0, 60});
}

}  // namespace

void BuildVekFixture(Node& root, const VekFixtureOptions& o) {
    // Taken from the root's own engine, so pictures and sounds come from the services the harness
    // was given.
    IResources& resources = root.GetEngine()->Resources();
    Node* sound = root.AddChild("Sound");
    sound->tag = "Sound";
    sound->AddComponent<AudioSource>();
    root.AddChild("EventSystem")->AddComponent<FocusManager>();

    Node* game = root.AddChild("Game");
    game->EditRect().Stretch();
    auto* controller = game->AddComponent<VekGameController>();
    // The displays come from the game kit, handed over as in the shipped scenes.
    kit::ScoreDisplay(root, *controller, {0, 0}, {1100, 675}, {200, 60});
    kit::TimerDisplay(root, *controller, {0, 0}, {450, 680}, {300, 60});
    kit::TimeBonusLabel(root, *controller, {0, 0}, {350, 605}, {100, 50});
    // Six pictures load Images/p0 to Images/p5; a count of 0 leaves the list empty.
    for (int i = 0; i < o.pictures; ++i)
        controller->shapeList.push_back(resources.LoadPicture("Images/p" + std::to_string(i)));

    Node* frame = Add(*game, "Frame", {100, 200}, {400, 400});
    Node* holder = Add(*frame, "ShapeHolder", {0, 0}, {400, 400});
    holder->AddComponent<Image>();
    AddStates(*holder, {"ObjectShow", "ObjectHide", "ObjectReveal"});

    Node* answers = Add(*game, "Answers", {600, 100}, {600, 500});
    auto* layout = answers->AddComponent<GridLayout>();
    // Two cells and their gap take 2 x 250 + 20 = 520 of the 600 width; a third would need 790.
    layout->cellSize = {250, 100};
    layout->spacing = {20, 20};
    for (int i = 0; i < o.buttons; ++i) {
        Node* button = Add(*answers, "Answer" + std::to_string(i));
        button->AddComponent<Image>();
        // Answers start switched off, so WaitUntilAsking cannot return until they have been
        // enabled.
        button->AddComponent<Button>()->SetEnabled(false);
        AddStates(*button, {"ButtonShow", "ButtonHide", "ButtonCorrect", "ButtonWrong"});
        // The label lies over its button and would otherwise catch the tap meant for it.
        Add(*button, "Text")->AddComponent<Text>()->raycastTarget = false;
        // Bound last, when the image, button, animator and label are all in place.
        controller->BindAnswerButton(*button);
    }
    controller->answersHolder = answers;

    // The click actions hold handles and check them, so a tap does nothing once the controller or
    // screen is gone.
    Handle<VekGameController> handle(controller);
    Node* pause = Screen(root, "PauseCanvas");
    ScreenButton(*pause, "ButtonResume", [handle] {
        if (handle) handle->Unpause();
    });
    controller->screens.pauseCanvas = pause;
    // Without this screen startCanvas stays unset, and StartPlaying skips its tap because the path
    // does not resolve.
    if (o.startScreen) {
        Node* start = Screen(root, "StartCanvas");
        Handle<Node> screen(start);
        ScreenButton(*start, "ButtonStart", [handle, screen] {
            if (screen) screen->Hide();
            if (handle) handle->Unpause();
        });
        controller->startCanvas = start;
    }
    Node* over = Screen(root, "GameOverCanvas");
    ScoreLabels(*over);
    controller->screens.gameOverCanvas = over;
    Node* victory = Screen(root, "VictoryCanvas");
    ScoreLabels(*victory);
    controller->screens.victoryCanvas = victory;

    controller->soundCorrect = resources.LoadClip("Sounds/correct");
    controller->soundWrong = resources.LoadClip("Sounds/wrong");
    controller->soundTimeUp = resources.LoadClip("Sounds/time_up");
    controller->soundGameOver = resources.LoadClip("Sounds/game_over");
    controller->soundVictory = resources.LoadClip("Sounds/victory");
    // Runs last, so a test can replace or clear what was filled in above.
    if (o.configure) o.configure(*controller);
}

VekGame::VekGame(VekFixtureOptions options, std::uint32_t seed, Services services) : h(std::move(services), seed) {
    // The options are captured by value because the scene can be built again after this
    // constructor has returned.
    h->RegisterScene(kVekFixtureScene, [options](Node& root) { BuildVekFixture(root, options); });
    h->RegisterScene("VekStartMenu", [](Node& root) { root.AddChild("Menu"); });
    h->LoadSceneNow(kVekFixtureScene);
    h.Step();
}

// Call this, and the helpers that use it, only while the fixture scene is loaded: the menu scene
// has no Game node.
VekGameController& VekGame::Controller() { return *h->Find("Game")->Get<VekGameController>(); }

// Goes through the controller's field, since the node is renamed to its word and a search for its
// first name would fail.
Node& VekGame::Holder() { return *Controller().shapeHolder; }

std::vector<Node*> VekGame::Buttons() { return Controller().AnswerButtons(); }

std::string VekGame::WordOn(Node& button) { return button.Child("Text")->Get<Text>()->text; }

// Compares each label with the holder's name and gives null if none matches, as when there are no
// buttons.
Node* VekGame::RightButton() {
    for (Node* b : Buttons())
        if (WordOn(*b) == Word()) return b;
    return nullptr;
}

// Gives the first label that differs: for the word cat and the labels cat, dog, cow it is dog. A
// button not yet labelled would count too, so ask only while a question is up.
Node* VekGame::WrongButton() {
    for (Node* b : Buttons())
        if (WordOn(*b) != Word()) return b;
    return nullptr;
}

Color VekGame::Tint() { return Holder().Get<Image>()->color; }

std::string VekGame::State(Node& node) { return node.Get<Animator>()->CurrentState(); }

// False both for a path that does not exist and for a node hidden by itself or by a parent.
bool VekGame::Shown(std::string_view path) {
    Node* n = h->ResolvePath(path);
    return n && n->ActiveInHierarchy();
}

void VekGame::StartPlaying() {
    if (Shown("StartCanvas")) h.Tap("StartCanvas/ButtonStart");
    WaitUntilAsking();
}

void VekGame::WaitUntilAsking() {
    // Gives up after 300 steps without failing the test, so a caller should assert what it needs.
    for (int i = 0; i < 300; ++i) {
        const auto buttons = Buttons();
        // Checked before stepping, so no time passes if the game is already asking. The first
        // button speaks for all of them.
        if (Controller().TimeRunning() && !buttons.empty() && buttons.front()->Get<Button>()->IsInteractable()) return;
        h.Step();
    }
}

}  // namespace nadi::test
