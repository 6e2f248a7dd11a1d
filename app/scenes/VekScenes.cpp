// The reveal-the-picture game: the picture, drawn as a black shadow, on a card
// on the left; four big answer buttons on the right; the timer and the score
// along the top; the bottom strip left free for the banner. The game waits
// behind its start screen until the child presses its button.
#include "app/scenes/VekScenes.h"

#include "app/SceneRegistry.h"
#include "app/kit/CategoryFile.h"
#include "app/kit/GameFrame.h"
#include "app/kit/GameKit.h"
#include "app/kit/MenuKit.h"
#include "platform/services/IResources.h"
#include "platform/ui/Animator.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/ParticleEffect.h"
#include "shell/AdmobController.h"
#include "shell/ButtonSound.h"
#include "shell/FocusSelection.h"
#include "shell/HandlingBack.h"
#include "shell/SceneNavigation.h"
#include "shell/SpeakOnShow.h"
#include "vek/VekGameController.h"

namespace nadi {

namespace {

// The play area in the 1280 x 720 reference space: the banner takes up to 90
// units at the bottom, the top bar the strip above 620.
constexpr float kBottom = 100;
constexpr float kTop = 615;
constexpr float kMiddle = (kBottom + kTop) * 0.5f;
constexpr float kCardSide = kTop - kBottom;
constexpr float kCardX = 30 + kCardSide * 0.5f;
const Vec2 kAnswerSize{320, 215};  // 160 x 107 pixels on a 640 x 360 screen
constexpr float kAnswerGap = 30;
constexpr float kSpeakerSide = 58;

ClipPtr ScaleClip(std::string name, std::vector<Keyframe> keys) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->Track(AnimProperty::Scale, std::move(keys));
    return clip;
}

// The button's own colour, held or flashed by its answer states.
void ColourTracks(AnimationClip& clip, Color from, Color to, float at) {
    clip.Track(AnimProperty::ColorR, {{0, from.r}, {at, to.r}});
    clip.Track(AnimProperty::ColorG, {{0, from.g}, {at, to.g}});
    clip.Track(AnimProperty::ColorB, {{0, from.b}, {at, to.b}});
}

void AnswerStates(Node& button, Color base) {
    using namespace kit;
    auto* animator = button.AddComponent<Animator>();

    auto show = std::make_shared<AnimationClip>();
    show->name = "ButtonShow";
    show->Track(AnimProperty::Scale, {{0, 0}, {0.25f, 1.08f}, {0.35f, 1}});
    ColourTracks(*show, base, base, 0);
    animator->AddState("ButtonShow", show);

    animator->AddState("ButtonHide", ScaleClip("ButtonHide", {{0, 1}, {0.1f, 1.05f}, {0.35f, 0}}));

    auto right = std::make_shared<AnimationClip>();
    right->name = "ButtonCorrect";
    right->Track(AnimProperty::Scale, {{0, 1}, {0.2f, 1.15f}, {0.45f, 1}});
    ColourTracks(*right, base, palette::Grass, 0.15f);
    animator->AddState("ButtonCorrect", right);

    auto wrong = std::make_shared<AnimationClip>();
    wrong->name = "ButtonWrong";
    const float s = 0.45f / 6;
    wrong->Track(AnimProperty::Rotation, {{0, 0}, {s, 8}, {2 * s, -8}, {3 * s, 6}, {4 * s, -6}, {5 * s, 3}, {0.45f, 0}});
    ColourTracks(*wrong, base, palette::Berry, 0.15f);
    animator->AddState("ButtonWrong", wrong);
}

// "ShapeHolder": the picture, its shadow tint set by the game. Its states move
// it only; its colour is the reveal's.
Node* ShapeCard(Node& controller) {
    using namespace kit;
    Node* card = Place(controller, "ShapeCard", {0, 0}, {kCardX, kMiddle}, {kCardSide, kCardSide});
    AddPanel(*card, palette::Cream)->raycastTarget = false;

    Node* holder = Place(*card, "ShapeHolder", {0.5f, 0.5f}, {0, 0}, {kCardSide - 90, kCardSide - 90});
    Decoration(*holder, {}, Color(0, 0, 0, 1));
    auto* animator = holder->AddComponent<Animator>();
    animator->AddState("ObjectShow", ScaleClip("ObjectShow", {{0, 0.3f}, {0.3f, 1.06f}, {0.4f, 1}}));
    animator->AddState("ObjectHide", ScaleClip("ObjectHide", {{0, 1}, {0.35f, 0}}));
    animator->AddState("ObjectReveal", ScaleClip("ObjectReveal", {{0, 1}, {0.25f, 1.12f}, {0.6f, 1}}));

    // Stars burst from behind the picture on a right answer.
    Node* burst = Place(*card, "RevealEffect", {0.5f, 0.5f}, {0, 0}, {10, 10});
    burst->SetSiblingIndex(0);
    auto* effect = burst->AddComponent<ParticleEffect>();
    effect->picture = LoadPicture(*burst, "UI/star");
    effect->color = palette::Sun;
    effect->count = 18;
    effect->speed = 420;
    effect->size = 40;
    return holder;
}

// "Answers": four big word buttons in two rows; the game mixes their order.
Node* AnswerButtons(Node& controllerNode, VekGameController& controller) {
    using namespace kit;
    const float left = 30 + kCardSide + 40;
    const Vec2 size{1280 - left - 30, kCardSide};
    Node* answers = Place(controllerNode, "Answers", {0, 0}, {left + size.x * 0.5f, kMiddle}, size);
    auto* layout = answers->AddComponent<GridLayout>();
    layout->cellSize = kAnswerSize;
    layout->spacing = {kAnswerGap, kAnswerGap};
    layout->childAlignment = Alignment::MiddleCenter;
    layout->constraint = GridLayout::Constraint::FixedColumnCount;
    layout->constraintCount = 2;

    // Each button keeps its own colour wherever the mixing puts it.
    const Color colours[] = {palette::Sun, Color::Bytes(0xFF, 0xA7, 0x73), Color::Bytes(0xCB, 0xAE, 0xF5),
                             Color::Bytes(0xD4, 0xE1, 0x57)};
    for (int i = 0; i < 4; ++i) {
        const Color base = colours[i];
        Node* button = MakeButton(*answers, "Answer" + std::to_string(i + 1), {}, {0.5f, 0.5f}, {0, 0}, kAnswerSize, base);
        auto* control = button->Get<Button>();
        control->SetEnabled(false);  // until the first picture is ready
        // A locked answer keeps its colour: the tapped one's flash must read clearly.
        control->colors.disabled = Color(0.92f, 0.92f, 0.92f, 1);
        // The word keeps clear of the speaker in the top-right corner.
        Node* wordNode = Fill(*button, "Text", 8);
        wordNode->EditRect().Stretch(8, 8, kSpeakerSide + 8, 8);
        Text* word = AddText(*wordNode, {}, 72);
        word->Edit().bold = true;
        word->Edit().zhuyin = word->Edit().keepWhole = true;
        word->raycastTarget = false;
        // For a child who cannot read: the speaker says the word without
        // choosing it, as often as the child likes.
        Node* speak =
            MakeButton(*button, "Speak", {}, {1, 1}, {-kSpeakerSide * 0.5f - 8, -kSpeakerSide * 0.5f - 8},
                       {kSpeakerSide, kSpeakerSide}, palette::Ocean, {}, "UI/sound_on");
        speak->Get<Button>()->keyStop = false;  // the keys hear the word as they land on the answer
        Handle<Node> answer(button);
        speak->Get<Button>()->AddListener([answer] {
            if (Node* a = answer.Get()) VekGameController::SayAnswer(*a);
        });
        // No click sound: the right or wrong sound answers the tap.
        AnswerStates(*button, base);
        controller.BindAnswerButton(*button);
    }
    return answers;
}

// "StartCanvas": the game waits behind it until "ButtonStart" hides it and unpauses.
Node* StartScreen(Node& root, VekGameController& controller, const std::string& mainMenu) {
    using namespace kit;
    Node* screen = Screen(root, "StartCanvas", {680, 480});
    Node* card = screen->Child("Card");
    Label(*card, "TextTitle", "看影子猜一猜", {0.5f, 1}, {0, -80}, {600, 90}, 64, palette::Ocean)
        ->Get<Text>()
        ->Edit()
        .bold = true;
    Node* hint = Label(*card, "TextHint", "黑黑的影子是什麼？\n選出它的名字！", {0.5f, 1}, {0, -200},
                       {600, 130}, 42, palette::Ink);
    // Said as it opens, for a child who cannot read it.
    screen->AddComponent<SpeakOnShow>()->labels = {Handle<Node>(card->Child("TextTitle")),
                                                   Handle<Node>(hint)};

    Node* start = MakeButton(*card, "ButtonStart", "開始", {0.5f, 0}, {110, 90}, {300, 110}, palette::Grass, {}, "UI/play");
    start->Child("Text")->EditRect().Stretch(90, 4, 12, 4);
    start->Child("Text")->Get<Text>()->Edit().fontSize = 52;
    Handle<Node> self(screen);
    start->Get<Button>()->AddListener([self] {
        if (self) self->Hide();
    });
    OnClickCall(*start, controller, "Unpause");
    start->AddComponent<VekPlaySound>()->sound = LoadClip(*start, "Sounds/click");
    // A child who opened the game by mistake can leave before it starts.
    Node* menu = MakeButton(*card, "ButtonMenu", "主選單", {0.5f, 0}, {-190, 90}, {230, 110}, palette::Sun, {}, "UI/home");
    menu->Child("Text")->EditRect().Stretch(70, 4, 10, 4);
    menu->Child("Text")->Get<Text>()->Edit().fontSize = 44;
    NavigateOnClick(*menu, mainMenu, 0.4f);
    screen->AddComponent<VekSelectButton>()->selectedButton = start;
    return screen;
}

}  // namespace

void BuildVekScene(Node& root, std::string_view category, std::string_view mainMenu) {
    using namespace kit;
    Engine& engine = *root.GetEngine();
    // The banner and the zh-TW voice come with it, also when the game is opened directly.
    GameServices(root);
    Node* controllerNode = PlayArea(root);
    auto* controller = controllerNode->AddComponent<VekGameController>();
    controller->shapeList = CategoryFile::LoadPictures(engine.Resources(), category);
    controller->shapeHolder = ShapeCard(*controllerNode);
    controller->revealEffect = controllerNode->Find("ShapeCard/RevealEffect")->Get<ParticleEffect>();
    controller->answersHolder = AnswerButtons(*controllerNode, *controller);
    GameFrame(root, *controller,
              {.title = FrameOptions::Title{"Question", "這是什麼？"},
               .mainMenu = mainMenu,
               .startScreen = [controller](Node& screenRoot) {
                   controller->startCanvas = StartScreen(screenRoot, *controller, controller->mainMenuLevelName);
               }});
    // The question over the picture is said as the first picture opens.
    if (Node* question = root.FindDescendant("Question")) controller->questionLabel = question->Get<Text>();
}

void BuildVekStartMenu(Node& root) {
    using namespace kit;
    Backdrop(root);
    MusicNode(root);
    SoundNode(root);
    FocusManager* focus = AddFocus(root);

    Label(root, "Title", "看影子猜一猜", {0.5f, 1}, {0, -90}, {800, 110}, 84, palette::Ink)
        ->Get<Text>()
        ->Edit()
        .bold = true;

    // A shadow and its picture, to show what the game is about.
    Decoration(*Place(root, "Shadow", {0.5f, 0.5f}, {-150, 60}, {220, 220}), "Images/貓", Color(0, 0, 0, 1));
    Node* arrow = Label(root, "Arrow", "→", {0.5f, 0.5f}, {0, 60}, {80, 80}, 72, palette::Ink);
    arrow->Get<Text>()->Edit().bold = true;
    Decoration(*Place(root, "Picture", {0.5f, 0.5f}, {150, 60}, {220, 220}), "Images/貓");

    Node* buttons = Place(root, "Buttons", {0.5f, 0}, {0, 200}, {640, 110});
    Node* play = MakeButton(*buttons, "ButtonPlay", "開始玩", {0.5f, 0.5f}, {-170, 0}, {300, 110}, palette::Grass, {}, "UI/play");
    play->Child("Text")->EditRect().Stretch(90, 4, 12, 4);
    NavigateOnClick(*play, "Nadi_Vek", 0.5f);

    // The games hub opens this menu, so both ways back lead there.
    Node* back = MakeButton(*buttons, "ButtonBack", "回主選單", {0.5f, 0.5f}, {170, 0}, {300, 110}, palette::Sun, {}, "UI/home");
    back->Child("Text")->EditRect().Stretch(90, 4, 12, 4);
    NavigateOnClick(*back, "KipMenu", 0.5f);
    ServiceNode(root, "Back")->AddComponent<HandlingBack>()->backScene = "KipMenu";
    focus->firstSelected = play;
    buttons->AddComponent<VekSelectButton>()->selectedButton = play;

    SoundSwitch(root, "SoundSwitch", {1, 1}, {-66, -60}, 88);

    AddService<AdmobController>(root, "Admob");
}

// The reveal game's own scene asks the animals: their shadows are the easiest
// for a young child to tell apart.
NADI_SCENE("Nadi_Vek", [](Node& root) { BuildVekScene(root, "動物"); });
NADI_SCENE("VekStartMenu", BuildVekStartMenu);

// A level of the menu that plays this game: the level's category, and its
// screens lead back to the level menu.
// A child of the level path may need three to four seconds for each picture:
// it gains a little on every right answer and can afford a wrong one now and
// then.
NADI_LEVEL_GAME("Vek", "Images/大象", [](Node& root, const LevelEntry& level) {
    BuildVekScene(root, level.category, "Nadi_StartMenu");
    if (Node* node = root.Child("GameController"))
        if (auto* controller = node->Get<VekGameController>()) {
            controller->time = 15;
            controller->timeBonus = 5;
        }
});

}  // namespace nadi
