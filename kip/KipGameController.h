#pragma once
// The find-the-named-picture game. Each level shows a target picture with its
// name and the number of copies to find, speaks the name, and fills a grid of
// turned pictures in which the child taps every copy. Each level's cells are
// smaller than the last. The timer, score, pause and end screens are the
// timed-game skeleton's.
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "kip/KipImages.h"
#include "kip/KipTexts.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "shell/TimedGameController.h"

namespace nadi {

class Button;
class Node;

// This game is the skeleton's default: its row names no differences.
inline constexpr TimedGameTraits kKipRow{};

class KipGameController : public TimedGameController {
    NADI_COMPONENT(KipGameController)
public:
    KipGameController();

    PictureList imagesList;
    TextList textsList;
    Vec2 hiddenObjectsRange{1, 3};
    int numberOfHiddenObjects = 1;
    float imageSize = 100;
    float imageSizeChange = -5;
    float minimumImageSize = 20;
    float gapRatio = 0;
    Handle<Node> gridObject;
    Handle<Button> imageButton;

    Routine CreateLevel();
    PictureList ShuffleSprites(PictureList objects);
    TextList ShuffleTexts(TextList objects);
    // The one handler of every cell's tap: a copy of the target is found, any
    // other cell is a wrong answer.
    void OnCellClicked(Button& cell);
    // Says the target's name (as each level opens; a tap on the target repeats it).
    void AnnounceTarget();
    void WrongAnswer(Button* button);
    Routine CorrectAnswer(Handle<Button> button);
    Routine LevelUp(float delay);

    bool PictureMode() const { return imagesList && !imagesList->empty(); }
    bool WordMode() const { return !PictureMode() && textsList && !textsList->empty(); }

protected:
    void FindGameNodes() override;
    void StartGame() override;

private:
    struct GridSize {
        int columns = 0;
        int rows = 0;
    };

    template <class List>
    List Shuffle(List objects);
    int RandomTurn();
    int SourceLength() const;

    void TakeUnaskedTarget();
    void ShowLevelNumber();
    void SizeCells(Node& grid);
    GridSize CountCells(Node& grid) const;
    void DrawNumberOfCopies();
    void FillGrid(Node& grid, const Node& cellTemplate, GridSize size);
    void ShowEntry(Node& cell, int entry, int turn);
    void ShowTarget();
    void PlaceTargetCopies(Node& grid);
    void MixCells(Node& grid);
    void OpenCells(Node& grid);
    // The cell nearest where the focus stood last level, or the first cell.
    void FocusFirstCell(Node& grid);

    void FadeFoundCell(Node& cell);
    void CloseCells(Node& grid);
    bool HasNextLevel() const;
    void ShrinkCells();

    bool IsTarget(const Node& cell) const;
    void UpdateTargetLabel();
    std::string TargetName() const;

    // This level's copies of the target.
    std::vector<Handle<Node>> targets;
    // Where the keyboard's focus stood when the last level ended, if on a cell.
    std::optional<Vec2> ringAt;
    // The targets of this game so far, until every entry has been one.
    std::set<std::string> askedTargets;
};

}  // namespace nadi
