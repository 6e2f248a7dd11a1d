// The pick-the-intruder game: a grid of one picture with one look-alike
// hidden in it, over the whole width of the screen. The timer, the title
// and the score run along the top, and the bottom strip is left free for the
// banner. When the time is up the grid gives way to a notice in its place.
#include "app/scenes/LumScenes.h"

#include "app/SceneRegistry.h"
#include "app/kit/GameFrame.h"
#include "lum/LumGameController.h"
#include "lum/LumGroupFile.h"
#include "lum/LumImageGroup.h"
#include "platform/core/Log.h"
#include "platform/services/IResources.h"
#include "shell/SpeakOnShow.h"

namespace nadi {

namespace {

// The grid takes the whole width of the play area but a small margin.
constexpr float kMargin = 20;

// The cells start large and shrink by 5 per level, down to a size that is
// still a finger's width on a phone held sideways (64 units are 32 pixels on
// a 640 x 360 screen).
constexpr float kFirstCellSize = 120;
constexpr float kSmallestCellSize = 64;

constexpr const char* kLumInstruction = "找出不一樣的那一個！";

// The cell template: a button with the picture itself, off until the level
// is ready; its clips answer taps.
Node* CellTemplate(Node& controller) {
    using namespace kit;
    Node* cell = Place(controller, "ImageObject", {0, 1}, {0, 0}, {kFirstCellSize, kFirstCellSize});
    AddImage(*cell, {})->Edit().preserveAspect = true;
    auto* button = cell->AddComponent<Button>();
    button->SetEnabled(false);
    // The button tints the picture itself: the cells keep their colours while
    // they wait for the level to start and after the intruder is found.
    button->colors.disabled = Color::White();
    auto* animation = cell->AddComponent<Animation>();
    animation->AddClip(clips::Pop("ImageCorrect", 0.3f));
    animation->AddClip(clips::Shake("ImageWrong", 0.4f));
    animation->AddClip(clips::ShrinkAway("ImageOutro", 0.45f));
    return cell;
}

}  // namespace

void BuildLumScene(Node& root, std::string_view groupSet, std::string_view mainMenu) {
    using namespace kit;
    GameServices(root);
    Node* playArea = PlayArea(root);
    auto* controller = playArea->AddComponent<LumGameController>();
    playArea->AddComponent<LumImageGroup>()->imageGroups = LumGroupFile::Load(root.GetEngine()->Resources(), groupSet);

    const float bottom = PlayBottom(root);
    const Vec2 areaSize{1280 - 2 * kMargin, kPlayTop - bottom};
    const Vec2 areaCentre{640, bottom + areaSize.y * 0.5f};
    CellGrid(*playArea, areaCentre, areaSize);
    CellTemplate(*playArea);

    controller->imageSize = kFirstCellSize;
    controller->minimumImageSize = kSmallestCellSize;
    // Hidden until the time is up; then it stands where the grid was.
    LevelLabel(root, *controller, {0, 0}, areaCentre, {900, 140});
    GameFrame(root, *controller,
              {.title = FrameOptions::Title{"Title", "找不同"}, .levelNamePrefix = "關卡", .mainMenu = mainMenu});
    // What to do, said as the game opens, for a child who cannot read the title.
    if (Node* title = root.FindDescendant("Title"))
        title->AddComponent<SpeakOnShow>()->words = kLumInstruction;
}

// A child of the level path may need three to four seconds to spot the
// intruder and taps a wrong cell now and then: each level gives a little more
// than that back. Tapping at random takes ever longer as the cells grow
// smaller, and soon falls behind.
constexpr float kLevelTime = 15;
constexpr float kLevelTimeBonus = 6;

void BuildLumLevel(Node& root, const LevelEntry& level) {
    IResources& resources = root.GetEngine()->Resources();
    const bool ownGroups = resources.ReadText(LumGroupFile::PathOf(level.category)).has_value();
    if (!ownGroups)
        Log::Warning("Level " + std::to_string(level.number) + " has no intruder groups " +
                     LumGroupFile::PathOf(level.category) + "; it plays the default set.");
    BuildLumScene(root, ownGroups ? std::string_view(level.category) : kLumDefaultSet);
    if (Node* node = root.Child("GameController"))
        if (auto* controller = node->Get<LumGameController>()) {
            controller->time = kLevelTime;
            controller->timeBonusPerLevel = kLevelTimeBonus;
        }
}

// The games hub opens it, and its 主選單 leads back there.
NADI_SCENE("Nadi_Lum", [](Node& root) { BuildLumScene(root, kLumDefaultSet, "KipMenu"); });
NADI_LEVEL_GAME("Lum", "Images/狐狸", BuildLumLevel);

}  // namespace nadi
