// The scenes of the find-the-named-picture game: each level of the table that
// plays "Kip" gets one, with the pictures of its category (the same label the
// level menu shows when it opens the level); the games hub opens a free one,
// and "Nadi_GameVertical" is the same game laid out for a phone held upright.
// Landscape: the target and how many copies to find sit on the left, the grid
// of turned pictures on the right; the timer, the level and the score run
// along the top. Portrait: the top bar takes two rows, the target a band under
// it, the grid the rest. The bottom strip is left free for the banner.
#include <string>

#include "app/SceneRegistry.h"
#include "app/kit/CategoryFile.h"
#include "app/kit/GameFrame.h"
#include "app/kit/GameKit.h"
#include "app/kit/MenuKit.h"
#include "kip/KipGameController.h"
#include "kip/KipImages.h"
#include "platform/services/IResources.h"

namespace nadi {

namespace {

// Where the play area sits, in the 1280 x 720 reference space. The banner
// takes up to 90 units at the bottom.
constexpr float kTop = kit::kPlayTop;
constexpr float kTargetWidth = 270;

// The cells start large and shrink by 5 per level, down to a size that is
// still a finger's width on a phone held sideways (64 units are 32 pixels on
// a 640 x 360 screen).
constexpr float kFirstCellSize = 110;
constexpr float kSmallestCellSize = 64;

// The levels of the menu. Wrong taps cost nothing, so the grid itself must
// keep mashing from paying: the cells start smaller and shrink by 4 (55 cells
// at the first level, 91 from the fifth on), each level gets its own time,
// enough for a child who needs three to four seconds to spot each of the two
// copies and taps a wrong one now and then, and tapping everything at random
// finds both copies in that time only now and then, fourteen levels in a row
// hardly ever.
constexpr float kLevelFirstCellSize = 80;
constexpr float kLevelCellSizeChange = -4;
constexpr float kLevelTime = 14;
constexpr float kLevelTimeBonus = 0.5f;  // level n gives 0.5 x n more
constexpr float kLevelCopies = 2;

// The portrait scene's 1080 x 1920 space is drawn about three times smaller on
// a phone than the landscape one, so its cells start and end larger.
const Vec2 kPortrait{1080, 1920};
constexpr float kPortraitFirstCell = 170;
constexpr float kPortraitSmallestCell = 110;

// The cell template: a button (off until the level is ready) whose picture
// "Icon" and word "Text" turn; its clips answer taps.
Node* CellTemplate(Node& controller) {
    using namespace kit;
    Node* cell = Place(controller, "ImageObject", {0, 1}, {0, 0}, {kFirstCellSize, kFirstCellSize});
    AddImage(*cell, {}, Color(1, 1, 1, 0));  // invisible, but takes the taps
    auto* button = cell->AddComponent<Button>();
    button->SetEnabled(false);
    auto* animation = cell->AddComponent<Animation>();
    animation->AddClip(clips::Pop("ImageCorrect", 0.35f));
    animation->AddClip(clips::Shake("ImageWrong", 0.4f));
    animation->AddClip(clips::ShrinkAway("ImageOutro", 0.45f));

    // The picture turns by any angle, so it is a square whose diagonal is the
    // cell's side: turned as far as it goes, it still stays inside its cell
    // and off its neighbours, whatever size the level gives the cells.
    Node* icon = cell->AddChild("Icon");
    constexpr float kInset = 0.5f - 0.5f / 1.41421356f;
    icon->EditRect().anchorMin = {kInset, kInset};
    icon->EditRect().anchorMax = {1 - kInset, 1 - kInset};
    icon->EditRect().SetOffsets({0, 0}, {0, 0});
    Decoration(*icon, {});

    Node* word = Fill(*cell, "Text", 2);
    AddText(*word, "", 30, palette::Ink)->Edit().bold = true;
    return cell;
}

// "ObjectIcon": the picture to find with its name and the count: the name
// below the picture on a tall card, beside it on a wide band.
Node* TargetDisplay(Node& controller, Vec2 centre, Vec2 size) {
    using namespace kit;
    const bool band = size.x > size.y;
    Node* card = Place(controller, "TargetCard", {0, 0}, centre, size);
    AddPanel(*card, palette::Cream);
    Node* heading = band ? Label(*card, "Heading", "找一找", {0, 1}, {130, -46}, {220, 60}, 44, palette::Ocean)
                         : Label(*card, "Heading", "找一找", {0.5f, 1}, {0, -48}, {size.x - 20, 60}, 44, palette::Ocean);
    heading->Get<Text>()->Edit().bold = true;

    // Over the card, but a child of the controller's node, where the game looks for it.
    Node* target = band ? Place(controller, "ObjectIcon", {0, 0}, centre, size - Vec2{30, 20})
                        : Place(controller, "ObjectIcon", {0, 0}, centre - Vec2{0, 10}, {size.x - 30, 360});
    Node* icon = band ? Place(*target, "Icon", {0, 0.5f}, {140 + 110, -20}, {200, 200})
                      : Place(*target, "Icon", {0.5f, 1}, {0, -110}, {200, 200});
    Decoration(*icon, {});
    Node* word = Fill(*icon, "Text");
    AddText(*word, "", 56, palette::Ink)->Edit().bold = true;

    Node* name = band ? Place(*target, "Text", {1, 0.5f}, {-(size.x - 420) * 0.5f, 0}, {size.x - 460, 140})
                      : Place(*target, "Text", {0.5f, 0}, {0, 60}, {size.x - 30, 100});
    Text* label = AddText(*name, "", band ? 64 : 46, palette::Ink);
    label->Edit().bold = true;
    label->Edit().zhuyin = label->Edit().keepWhole = true;
    return target;
}

// A tap on the target says its name again, for a child who forgot it.
void SayTargetOnTap(Node& target, KipGameController& controller) {
    using namespace kit;
    AddImage(target, {}, Color(1, 1, 1, 0))->raycastTarget = true;  // invisible, but takes the taps
    Handle<KipGameController> game(&controller);
    target.AddComponent<Button>()->AddListener([game] {
        if (KipGameController* c = game.Get()) c->AnnounceTarget();
    });
}

// `mainMenu`: where its 主選單 leads, when not the level menu.
void BuildKipScene(Node& root, const std::string& category, bool portrait, std::string_view mainMenu = {}) {
    using namespace kit;
    Engine& engine = *root.GetEngine();
    // The services come before the game, which speaks the first target's
    // name as it starts.
    GameServices(root);
    Node* controllerNode = PlayArea(root);
    auto* controller = controllerNode->AddComponent<KipGameController>();
    auto* images = controllerNode->AddComponent<KipImages>();
    *images->images = CategoryFile::LoadPictures(engine.Resources(), category);

    // The grid panel's lower-left corner and size.
    Vec2 gridCorner, gridSize;
    if (portrait) {
        const float bandTop = kPortrait.y - 250, bandHeight = 300;
        TargetDisplay(*controllerNode, {kPortrait.x * 0.5f, bandTop - bandHeight * 0.5f}, {kPortrait.x - 40, bandHeight});
        gridCorner = {20, 140};
        gridSize = {kPortrait.x - 40, bandTop - bandHeight - 20 - gridCorner.y};
    } else {
        const float bottom = PlayBottom(root);
        TargetDisplay(*controllerNode, {20 + kTargetWidth * 0.5f, (bottom + kTop) * 0.5f}, {kTargetWidth, kTop - bottom});
        gridCorner = {20 + kTargetWidth + 20, bottom};
        gridSize = {1280 - gridCorner.x - 20, kTop - bottom};
    }
    SayTargetOnTap(*controllerNode->Child("ObjectIcon"), *controller);
    CellGrid(*controllerNode, gridCorner + gridSize * 0.5f, gridSize);
    CellTemplate(*controllerNode);

    controller->imageSize = portrait ? kPortraitFirstCell : kFirstCellSize;
    controller->minimumImageSize = portrait ? kPortraitSmallestCell : kSmallestCellSize;
    controller->gapRatio = 0.05f;
    // The time bonus keeps off the cells: at the foot of the target card
    // (upright: in the band's free corner under the name), where it rises 50
    // as it fades.
    const Vec2 bonusAt = portrait ? Vec2{kPortrait.x - 150, kPortrait.y - 250 - 300 + 40}
                                  : Vec2{20 + kTargetWidth * 0.5f, PlayBottom(root) + 34};
    GameFrame(root, *controller,
              {.portrait = portrait,
               .timeBonusAnchor = {0, 0},
               .timeBonusAt = bonusAt,
               // The rounds of one menu level: 第 1 題, 第 2 題, … (not a second level number).
               .levelNamePrefix = "第",
               .mainMenu = mainMenu});
    // Keys walk the cells only, round from one edge of the grid to the other.
    if (Node* events = root.Child("EventSystem"))
        if (auto* focus = events->Get<FocusManager>()) focus->wrapAmongSiblings = true;
}

void BuildKipLevel(Node& root, const LevelEntry& level) {
    BuildKipScene(root, level.category, false);
    Node* node = root.Child("GameController");
    auto* controller = node ? node->Get<KipGameController>() : nullptr;
    if (!controller) return;
    controller->imageSize = kLevelFirstCellSize;
    controller->imageSizeChange = kLevelCellSizeChange;
    controller->time = kLevelTime;
    controller->resetTimerAfterLevel = true;
    controller->timeBonusPerLevel = kLevelTimeBonus;
    controller->hiddenObjectsRange = {kLevelCopies, kLevelCopies};
}

}  // namespace

// Every level of the table whose game is "Kip".
NADI_LEVEL_GAME("Kip", "Images/眼鏡", BuildKipLevel);
// The hub's free game, on the animals (its score unlocks nothing); the
// hub's games lead back to the hub.
NADI_SCENE("Nadi_Kip", [](Node& root) { BuildKipScene(root, "動物", false, "KipMenu"); });
// Upright, for phones; its best score shows in the hub.
NADI_SCENE("Nadi_GameVertical", [](Node& root) { BuildKipScene(root, "日常用品", true, "KipMenu"); }, kPortrait);

}  // namespace nadi
