#pragma once
// The pick-the-intruder game. Each level fills a grid with one picture of an
// image group and hides a single other picture of that group in one cell;
// the child taps that cell. Every level has smaller cells than the one
// before, and the game is won after the last group. The timer, score, pause
// and end screens are the timed-game skeleton's.
#include <vector>

#include "lum/LumImageGroup.h"
#include "platform/core/Handle.h"
#include "shell/TimedGameController.h"

namespace nadi {

class Button;
class Node;

// The level label only carries the time-up notice; the end screens keep the
// titles the scene gave them; the interstitial waits for the seventh level.
inline constexpr TimedGameTraits kLumRow{
    .levelLabel = TimedGameTraits::LevelLabel::FindAndHide,
    .timeUpDelay = 2,
    .setsEndTitle = false,
    .interstitial = interstitials::kAfterLevel,
};

class LumGameController : public TimedGameController {
    NADI_COMPONENT(LumGameController)
public:
    using ImageGroup = LumImageGroup::ImageGroup;

    LumGameController();

    float imageSize = 100;
    float imageSizeChange = -5;
    float minimumImageSize = 20;
    std::vector<ImageGroup> imageGroups;
    Handle<Node> imageCurrent;  // kept for scenes that set it; the game does not read it
    Handle<Node> gridObject;
    Handle<Button> imageButton;
    bool randomizeList = true;
    bool rotateImage = false;
    ClipRef soundSelect;  // kept for scenes that set it; the game plays no select sound
    bool isSwapping = false;

    std::vector<ImageGroup> ShuffleImages(std::vector<ImageGroup> groups);
    Routine UpdateLevel();
    // The one handler of every cell's tap: the intruder is the right
    // answer, any other cell a wrong one.
    void OnCellClicked(Button& cell);
    void WrongAnswer(Button* button);
    Routine CorrectAnswer(Handle<Button> button);
    Routine LevelUp(float delay);

    // The picture the intruder shows when `common` fills the grid: the one
    // before it in the group, or the second when the common one is the
    // first. A group of one has no other picture.
    static int IntruderIndex(int common, int groupSize);
    // Whole cells of `cellSide` that fit a grid of `size` at `scale`.
    static int CellsAcross(float size, float scale, float cellSide);
    // The next level's cell side: one step smaller, never below the minimum,
    // never larger than before.
    static float NextImageSize(float imageSize, float change, float minimum);

protected:
    void FindGameNodes() override;
    void StartGame() override;
    void TimeUpExtras() override;

private:
    void SizeCells(Node& grid, int columns);
    void FillGrid(Node& grid, const Node& cellTemplate, const Picture& picture, int count);
    void HideIntruder(Node& grid, const Picture& picture);

    Handle<Node> intruder;  // the cell of this level that answers right
};

}  // namespace nadi
