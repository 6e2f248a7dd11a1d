/*
 * Builds the displays, buttons and screens of a timed game as node trees and ties them to its
 * controller. Ties run both ways: pointers to the built nodes and labels are stored in the
 * controller's displays and screens, and buttons call the controller's operations by name. Sizes
 * inside a part are worked out from the size passed in, so a part can be scaled by its caller. The
 * controller must already sit on a node, since the sounds are loaded through that node.
 */
#include "app/kit/GameKit.h"

#include <algorithm>

#include "app/kit/MenuKit.h"
#include "platform/ui/Image.h"
#include "shell/ButtonSound.h"
#include "shell/FocusSelection.h"
#include "shell/NextLevelNotice.h"
#include "shell/PauseBackKey.h"
#include "shell/SpeakOnShow.h"
#include "shell/TimedGameController.h"

namespace nadi::kit {

namespace {

void ClickSound(Node& button) { button.AddComponent<ButtonSound>()->sound = LoadClip(button, "Sounds/click"); }

// Returns the component so that a caller can change how it plays, as EndScreen does for its stars.
Animation* AnimationWith(Node& node, ClipPtr clip) {
    auto* animation = node.AddComponent<Animation>();
    animation->AddClip(std::move(clip));
    return animation;
}

// A button with its icon on the left and its word in the room beside it.
Node* IconButton(Node& parent, std::string name, std::string label, Vec2 position, Vec2 size, Color color,
                 std::string_view icon) {
    Node* button = MakeButton(parent, std::move(name), std::move(label), {0.5f, 1}, position, size, color, {}, icon);
    if (Node* text = button->Child("Text")) {
        // Keeps the word clear of the icon: a button of 420 x 96 gives 96 * 0.6 + 20 = 77.6 units
        // on the left, against 12 on the right. The shorter side counts, so a wider button keeps
        // the same room.
        const float iconRoom = std::min(size.x, size.y) * 0.6f + 20;
        text->EditRect().Stretch(iconRoom, 4, 12, 4);
    }
    return button;
}

}  // namespace

// Divides the box from left to right into clock, bar and seconds; the bar gets the width the other
// two leave. At 360 x 84 the clock is 72 wide (8 to 80), the bar 360 - 72 - 76 - 36 = 176 (88 to
// 264) and the text 76 (274 to 350). The 36 is the sum of the gaps, 8 + 8 + 10 + 10. A box not
// wider than its height plus 100 leaves the bar no width.
Node* Stopwatch(Node& parent, Vec2 anchor, Vec2 position, Vec2 size) {
    Node* timer = Place(parent, "TimerIcon", anchor, position, size);
    AddPanel(*timer, palette::Cream);
    AnimationWith(*timer, clips::Pulse("TimeUp", 0.8f));

    const float side = size.y - 12;
    Node* clock = Place(*timer, "Clock", {0, 0.5f}, {side * 0.5f + 8, 0}, {side, side});
    Decoration(*clock, "UI/timer");

    const float textWidth = 76;
    const float barWidth = size.x - side - textWidth - 36;
    const Vec2 barPosition{side + 16 + barWidth * 0.5f, 0};
    // Same place and size as the bar, and added before it, so it shows where the bar has emptied.
    Node* back = Place(*timer, "BarBack", {0, 0.5f}, barPosition, {barWidth, 30});
    Image* backImage = AddImage(*back, "UI/bar", Color::Bytes(0xDD, 0xE3, 0xEA));
    backImage->Edit().type = Image::Type::Sliced;
    backImage->SetSlices(8);
    backImage->raycastTarget = false;

    Node* bar = Place(*timer, "Bar", {0, 0.5f}, barPosition, {barWidth, 30});
    Image* barImage = AddImage(*bar, "UI/bar", palette::Grass);
    // A filled image is cut off at its fill amount, so the bar can run down without its node being
    // resized.
    barImage->Edit().type = Image::Type::Filled;
    barImage->Edit().fillMethod = Image::FillMethod::Horizontal;
    barImage->raycastTarget = false;

    Node* text = Place(*timer, "Text", {1, 0.5f}, {-textWidth * 0.5f - 10, 0}, {textWidth, size.y - 8});
    AddText(*text, "10", 44, palette::Ink)->Edit().bold = true;
    return timer;
}

// Finds the parts by the names Stopwatch gives them. The results are used unchecked, so renaming
// "Bar" or "Text" there has to be done here too.
Node* TimerDisplay(Node& parent, TimedGameController& controller, Vec2 anchor, Vec2 position, Vec2 size) {
    Node* timer = Stopwatch(parent, anchor, position, size);
    TimedGameDisplays& displays = controller.displays;
    displays.timerIcon = timer;
    displays.timerBar = timer->Child("Bar")->Get<Image>();
    displays.timerText = timer->Child("Text")->Get<Text>();
    return timer;
}

// The text takes what the star leaves: at 220 x 84 the star is 64 wide (12 to 76) and the text 220
// - 64 - 24 = 132 (80 to 212).
Node* ScoreDisplay(Node& parent, TimedGameController& controller, Vec2 anchor, Vec2 position, Vec2 size) {
    Node* box = Place(parent, "ScoreBox", anchor, position, size);
    AddPanel(*box, palette::Cream);
    const float side = size.y - 20;
    Node* star = Place(*box, "Star", {0, 0.5f}, {side * 0.5f + 12, 0}, {side, side});
    Decoration(*star, "UI/star");
    Node* score = Place(*box, "ScoreText", {1, 0.5f}, {-(size.x - side - 24) * 0.5f - 8, 0}, {size.x - side - 24, size.y - 8});
    Text* points = AddText(*score, "0", 46, palette::Ink);
    points->Edit().bold = true;
    controller.displays.scoreText = points;
    return box;
}

// The clip sits on the label's own node, and the text here is only what shows until something
// writes the level into it.
Node* LevelLabel(Node& parent, TimedGameController& controller, Vec2 anchor, Vec2 position, Vec2 size) {
    Node* level = Label(parent, "LevelText", "關卡 1", anchor, position, size, 50);
    AnimationWith(*level, clips::Pop("LevelUp", 0.5f));
    Text* text = level->Get<Text>();
    text->Edit().bold = true;
    controller.displays.levelText = text;
    return level;
}

Node* TimeBonusLabel(Node& parent, TimedGameController& controller, Vec2 anchor, Vec2 position, Vec2 size) {
    Node* bonus = Label(parent, "TimeBonusText", "+5", anchor, position, size, 48, palette::Grass);
    // The clip is built with the label's own y, so a label moved later needs a new clip as well.
    AnimationWith(*bonus, clips::RiseAndFade("TimeBonus", 50, 1.2f, position.y));
    Text* text = bonus->Get<Text>();
    text->Edit().bold = text->Edit().outline = true;
    controller.displays.timeBonusText = text;
    return bonus;
}

// The operation is named by a string, so the compiler does not notice when the controller's
// "Pause" is renamed. The same holds for the other OnClickCall lines.
Node* PauseButton(Node& parent, TimedGameController& controller, Vec2 anchor, Vec2 position, float side) {
    Node* button = MakeButton(parent, "PauseButton", {}, anchor, position, {side, side}, palette::Ocean, {}, "UI/pause");
    ClickSound(*button);
    OnClickCall(*button, controller, "Pause");
    return button;
}

// The three buttons are 96 high and 116 apart, which leaves 20 between them; the last ends 450
// below the top of a card of 500. Set the controller's mainMenuLevelName before this call.
Node* PauseScreen(Node& root, TimedGameController& controller) {
    Node* screen = Screen(root, "PauseCanvas", {600, 500});
    Node* card = screen->Child("Card");
    Label(*card, "TextTitle", "暫停", {0.5f, 1}, {0, -64}, {500, 80}, 60)->Get<Text>()->Edit().bold = true;

    const Vec2 size{420, 96};
    Node* resume = IconButton(*card, "ButtonResume", "繼續", {0, -170}, size, palette::Grass, "UI/play");
    ClickSound(*resume);
    OnClickCall(*resume, controller, "Unpause");

    Node* restart = IconButton(*card, "ButtonRestart", "重新開始", {0, -286}, size, palette::Sun, "UI/restart");
    // The empty scene name goes with the "RestartLevel" operation, which needs no target, unlike
    // the menu button below.
    NavigateOnClick(*restart, {}, 0.4f, "RestartLevel");

    Node* menu = IconButton(*card, "ButtonMenu", "主選單", {0, -402}, size, palette::Sky, "UI/home");
    // The name is read now, while the screen is built. The end screens call the controller's
    // MainMenu instead.
    NavigateOnClick(*menu, controller.mainMenuLevelName, 0.4f);

    screen->AddComponent<FocusSelection>()->selectedButton = resume;
    screen->AddComponent<PauseBackKey>()->controller = &controller;
    controller.screens.pauseCanvas = screen;
    return screen;
}

// Both outcomes share this layout; `victory` picks the words, the colours, the stars and which of
// the controller's two screen pointers is set. A second call with the same flag replaces the first
// screen there.
Node* EndScreen(Node& root, std::string name, TimedGameController& controller, bool victory) {
    Node* screen = Screen(root, std::move(name), {680, 520});
    Node* card = screen->Child("Card");
    // A little low, so the card clears the top bar and sits above the banner.
    card->EditRect().anchoredPosition.y = -6;
    // The stars sit inside the card's top, the title and scores under them;
    // even at the top of their twinkle they stay inside the card.
    const float below = victory ? 46 : 0;
    // The stars need room at the top, so `below` moves the rest down by less and less: the title
    // by 46 (from -100 to -146), the scores by 27.6 and the notice by 9.2. The buttons stay at
    // -446 on both cards.
    if (victory) {
        for (int i = -1; i <= 1; ++i) {
            Node* star = Place(*card, "Star", {0.5f, 1}, {float(i) * 110, i == 0 ? -50.0f : -62.0f}, {80, 80});
            Decoration(*star, "UI/star");
            // One beat as the card opens; a card left alone stays still.
            AnimationWith(*star, clips::Pulse("Twinkle", 1.0f))->playAutomatically = true;
        }
    }
    Node* title = Label(*card, "TextTitle", victory ? "恭喜過關" : "遊戲結束", {0.5f, 1}, {0, -100 - below},
                        {600, 84}, 68, victory ? palette::Grass : palette::Berry);
    title->Get<Text>()->Edit().bold = true;

    // These two labels are not handed to the controller here, so only their names and their place
    // under "ScoreTexts" tell them apart. Keep both when changing the layout.
    Node* scores = Place(*card, "ScoreTexts", {0.5f, 1}, {0, -232 - below * 0.6f}, {600, 140});
    Node* score = Place(*scores, "TextScore", {0.5f, 1}, {0, -32}, {600, 60});
    AddText(*score, "分數 0", 46, palette::Ink);
    Node* high = Place(*scores, "TextHighScore", {0.5f, 0}, {0, 34}, {600, 56});
    AddText(*high, "最高得分 0", 38, palette::Ink);

    // Whether the next level of the menu is open now.
    Node* next = Label(*card, NextLevelNotice::kLabelName, "", {0.5f, 1}, {0, -352 - below * 0.2f}, {620, 44},
                       32, palette::Ocean);
    // The title and that line are said as the card opens.
    screen->AddComponent<SpeakOnShow>()->labels = {Handle<Node>(title), Handle<Node>(next)};

    // Two buttons of 290 centred at -155 and 155 leave 20 units between them and 40 to each edge
    // of the card.
    const Vec2 size{290, 96};
    Node* again = IconButton(*card, "ButtonRestart", "再玩一次", {-155, -446}, size, palette::Grass, "UI/restart");
    ClickSound(*again);
    OnClickCall(*again, controller, "Restart");
    Node* menu = IconButton(*card, "ButtonMenu", "主選單", {155, -446}, size, palette::Sky, "UI/home");
    ClickSound(*menu);
    OnClickCall(*menu, controller, "MainMenu");

    // The focus starts on playing again, not on leaving for the menu.
    screen->AddComponent<FocusSelection>()->selectedButton = again;
    (victory ? controller.screens.victoryCanvas : controller.screens.gameOverCanvas) = screen;
    return screen;
}

// The frame takes no taps itself, so the control under it still gets them. Slicing at 16 keeps the
// corners in shape at other sizes.
Node* FocusCursor(Node& root, TimedGameController& controller, Vec2 size) {
    Node* cursor = Place(root, "Cursor", {0.5f, 0.5f}, {0, 0}, size);
    Image* frame = AddImage(*cursor, "UI/cursor", palette::Berry);
    frame->Edit().type = Image::Type::Sliced;
    frame->SetSlices(16);
    frame->raycastTarget = false;
    controller.displays.cursor = cursor;
    return cursor;
}

// Overwrites all six sounds. GameFrame calls this, so a scene that wants a sound of its own must
// set it after the frame is built.
void AssignGameSounds(TimedGameController& controller) {
    Node& node = controller.GetNode();
    controller.soundCorrect = LoadClip(node, "Sounds/correct");
    controller.soundWrong = LoadClip(node, "Sounds/wrong");
    controller.soundTimeUp = LoadClip(node, "Sounds/time_up");
    controller.soundLevelUp = LoadClip(node, "Sounds/level_up");
    controller.soundGameOver = LoadClip(node, "Sounds/game_over");
    controller.soundVictory = LoadClip(node, "Sounds/victory");
}

}  // namespace nadi::kit
