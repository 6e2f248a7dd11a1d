/*
 * Builds a complete pair-matching scene in code and gives tests the means to play it.
 * BuildDovFixture lays out the nodes, hands them to the controller and lets the test's own
 * configuration run at the end. DovGame registers that builder as a scene, loads it and steps one
 * frame, so a test starts with the game already running. Its helpers look nodes up in the loaded
 * scene at every call and keep no pointers between calls.
 */
#include "tests/dov/DovFixture.h"

#include <gtest/gtest.h>

#include "app/kit/GameKit.h"
#include "dov/DovPairsImageText.h"
#include "dov/DovPairsTextText.h"
#include "platform/services/IResources.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nadi::test {

namespace {

// Returns the new node, so that a component can be chained on, as in
// Add(...)->AddComponent<Image>().
Node* Add(Node& parent, std::string name, Vec2 position = {0, 0}, Vec2 size = {100, 100}) {
    Node* n = parent.AddChild(std::move(name));
    n->EditRect().Place({0, 0}, position, size, {0, 0});
    return n;
}

Text* AddLabel(Node& parent, std::string name, std::string text = {}) {
    auto* label = Add(parent, std::move(name), {0, 0}, {100, 40})->AddComponent<Text>();
    label->SetText(std::move(text));
    return label;
}

// The labels start empty, so a title or score that a test reads later was written by the game. The
// node names are part of the paths tests use, such as "GameOverCanvas/ScoreTexts/TextScore".
Node* Screen(Node& root, std::string name, bool scores) {
    Node* screen = root.AddChild(std::move(name));
    screen->EditRect().Stretch();
    screen->AddComponent<Image>();
    AddLabel(*screen, "TextTitle");
    if (scores) {
        Node* row = Add(*screen, "ScoreTexts");
        AddLabel(*row, "TextScore");
        AddLabel(*row, "TextHighScore");
    }
    return screen;
}

// Side by side, so that every button has its own place to be tapped.
Node* GroupNode(Node& game, std::string name, float left) {
    // With left at 20 and 640 and a width of 500, the groups leave a gap of 120 between them. Four
    // cells across take 4 × 110 + 3 × 10 = 470 of that width.
    Node* group = Add(game, std::move(name), {left, 100}, {500, 400});
    auto* layout = group->AddComponent<GridLayout>();
    layout->cellSize = {110, 90};
    layout->spacing = {10, 10};
    return group;
}

}  // namespace

// Every text is different, so each word has exactly one partner. The shared number lets a test see
// that a shuffle kept the pairs whole: w7 must still go with k7.
std::vector<PairTextText> WordPairs(int count) {
    std::vector<PairTextText> out;
    for (int i = 0; i < count; ++i) out.push_back({"w" + std::to_string(i), "k" + std::to_string(i)});
    return out;
}

DovFixtureOptions Pictures(int count, Configure configure) {
    DovFixtureOptions o;
    o.pictures = count;
    o.configure = std::move(configure);
    return o;
}

// The picture count stays 0, so the builder adds the word source alone.
DovFixtureOptions Words(std::vector<PairTextText> pairs, Configure configure) {
    DovFixtureOptions o;
    o.words = std::move(pairs);
    o.configure = std::move(configure);
    return o;
}

void BuildDovFixture(Node& root, const DovFixtureOptions& o) {
    // The root must already belong to an engine; the pointer is used unchecked.
    IResources& resources = root.GetEngine()->Resources();
    Node* sound = root.AddChild("Sound");
    sound->tag = "Sound";
    sound->AddComponent<AudioSource>();
    if (o.focus) root.AddChild("EventSystem")->AddComponent<FocusManager>();

    Node* game = root.AddChild("Game");
    game->EditRect().Stretch();
    auto* controller = game->AddComponent<DovGameController>();
    // The displays come from the game kit, handed over as in the shipped scenes.
    kit::LevelLabel(root, *controller, {0, 0}, {100, 25}, {200, 50});
    kit::ScoreDisplay(root, *controller, {0, 0}, {1100, 675}, {200, 60});
    kit::TimerDisplay(root, *controller, {0, 0}, {450, 680}, {300, 60});
    // The sources come after the controller on its node, as an author adds them.
    if (o.pictures > 0) {
        // The last part of the path becomes the picture's name: "Images/p0" is found later as "p0"
        // by PictureButton.
        auto* source = game->AddComponent<DovPairsImageText>();
        for (int i = 0; i < o.pictures; ++i)
            source->pairs.push_back(resources.LoadPicture("Images/p" + std::to_string(i)));
    }
    // An empty list adds no source component at all. With no pictures either, the controller has
    // nothing to build from, which is the case the test without pairs needs.
    if (!o.words.empty()) game->AddComponent<DovPairsTextText>()->pairsTextText = o.words;

    controller->firstGroup = GroupNode(*game, "FirstGroup", 20);
    controller->secondGroup = GroupNode(*game, "SecondGroup", 640);

    // The template's own texts and picture stay on the side that does not
    // use them. Here the picture's name and the text are the same word, as
    // with a template whose picture and text are both empty: matching must
    // not take them for a pair.
    Node* button = Add(*game, "DefaultButton", {600, 600}, {110, 90});
    button->AddComponent<Image>();  // the background, which takes the taps
    button->AddComponent<Button>();
    // The states are added with nullptr; State() reads back only the name of the current one.
    auto* animator = button->AddComponent<Animator>();
    for (const char* state : {"PairIdle", "PairSelect", "PairCorrect", "PairWrong"})
        animator->AddState(state, nullptr);
    Add(*button, "Image")->AddComponent<Image>()->SetPicture(resources.LoadPicture("Images/template"));
    AddLabel(*button, "Text", "template");
    AddLabel(*button, "Text2", "template");
    controller->defaultButton = button;

    // With the list in order, tests can name the pair in each slot: p0 comes first and the second
    // board begins at p4.
    controller->randomizePairs = false;
    // Gives round scores: a cleared first board of four pairs makes 400.
    controller->bonusPerLevel = 100;
    controller->soundCorrect = resources.LoadClip("Sounds/correct");
    controller->soundWrong = resources.LoadClip("Sounds/wrong");
    controller->soundSelect = resources.LoadClip("Sounds/select");
    controller->soundLevelUp = resources.LoadClip("Sounds/level_up");
    controller->soundTimeUp = resources.LoadClip("Sounds/time_up");
    controller->soundGameOver = resources.LoadClip("Sounds/game_over");
    controller->soundVictory = resources.LoadClip("Sounds/victory");

    Node* pause = Screen(root, "PauseCanvas", false);
    controller->screens.pauseCanvas = pause;
    // Without end screens the controller's two canvas fields are left as they were.
    if (o.endScreens) {
        controller->screens.gameOverCanvas = Screen(root, "GameOverCanvas", true);
        controller->screens.victoryCanvas = Screen(root, "VictoryCanvas", true);
    }
    // Comes after all the defaults above, so it can override any of them, the shuffle and the
    // template button included. An empty std::function would throw if called, hence the check.
    if (o.configure) o.configure(*controller);
}

DovGame::DovGame(DovFixtureOptions options, std::uint32_t seed) : h({}, seed) {
    // The options are captured by value because the engine keeps the builder after this
    // constructor has returned.
    h->RegisterScene(kDovFixture, [options](Node& root) { BuildDovFixture(root, options); });
    h->RegisterScene("Nadi_StartMenu", [](Node& root) { root.AddChild("Menu"); });
    h->LoadSceneNow(kDovFixture);
    // One frame has passed when a test begins, so the countdown already stands a little below its
    // full time.
    h.Step();
}

// Valid only while the fixture scene is loaded, since neither the node nor the component is
// checked for null.
DovGameController& DovGame::Controller() {
    return *h->Find("Game")->Get<DovGameController>();
}

std::vector<Node*> DovGame::Group(std::string_view group) {
    std::vector<Node*> out;
    Node* g = h->ResolvePath(std::string("Game/") + std::string(group));
    // Buttons of a cleared board are switched off, not destroyed, so inactive ones are left out.
    // Child order is the mixed layout on screen; for the order of creation use PairsArray().
    for (Node* b : g->Children())
        if (b->ActiveSelf()) out.push_back(b);
    return out;
}

Node* DovGame::PictureButton(std::string_view picture) {
    // Only the first group is searched, as pictures are put on that side. The result is null when
    // no visible button has the picture.
    for (Node* b : Group("FirstGroup"))
        if (b->Child("Image")->Get<Image>()->PictureName() == picture) return b;
    return nullptr;
}

Node* DovGame::WordButton(std::string_view group, std::string_view word) {
    // If a word appears twice in the group, the first in child order is returned.
    for (Node* b : Group(group))
        if (TextOf(b) == word) return b;
    return nullptr;
}

std::string DovGame::TextOf(Node* button, std::string_view child) {
    Node* n = button ? button->Child(child) : nullptr;
    // A missing button, child or Text gives a marker, so a comparison fails with a readable
    // message instead of a crash and is not mistaken for an empty label.
    return n && n->Get<Text>() ? n->Get<Text>()->text : "<missing>";
}

std::string DovGame::State(Node* button) {
    return button->Get<Animator>()->CurrentState();
}

std::string DovGame::Label(std::string_view path) {
    Node* n = h->ResolvePath(path);
    return n && n->Get<Text>() ? n->Get<Text>()->text : "<missing>";
}

void DovGame::TapPair(Node* first, Node* second) {
    // EXPECT records a failed tap and goes on, so the second button is tapped even if the first
    // tap did not land.
    EXPECT_TRUE(h.Tap(first));
    EXPECT_TRUE(h.Tap(second));
}

}  // namespace nadi::test
