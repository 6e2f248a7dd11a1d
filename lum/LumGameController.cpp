/*
 * Runs a level as a chain of routines: UpdateLevel fills the grid with copies of a template cell,
 * gives one of them a different picture and starts the countdown. A tap on that cell leads through
 * CorrectAnswer to LevelUp, which shrinks the cells and starts UpdateLevel again, or to Victory
 * after the last group. A wrong tap gives a sound and a clip and leaves the level as it is. The
 * routines share currentLevel, imageSize and the intruder handle, so these must be settled before
 * UpdateLevel starts.
 */
#include "lum/LumGameController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Catalogue.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Numbers.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/CellGrid.h"

namespace nadi {

namespace {

void PlayClip(Node& cell, std::string_view clip) {
    if (auto* animation = cell.Get<Animation>()) animation->Play(clip);
}

void SetPicture(Node& cell, const Picture& picture) {
    if (auto* image = cell.Get<Image>()) image->SetPicture(picture);
}

void EnableButtons(Node& grid, bool enabled) {
    for (Node* cell : grid.Children())
        if (auto* button = cell->Get<Button>()) button->SetEnabled(enabled);
}

}  // namespace

LumGameController::LumGameController() : TimedGameController(kLumRow) {}

void LumGameController::FindGameNodes() {
    // The tap is bound once, on the template; FillGrid clones that template and binds nothing on
    // the single cells.
    if (Button* cellTemplate = FindCellGrid(GetNode(), gridObject, imageButton))
        BindTap(*cellTemplate, *this, &LumGameController::OnCellClicked);
}

void LumGameController::StartGame() {
    // Without the component, groups already set on the controller still play; only an empty list
    // stops the start, since UpdateLevel indexes the list unchecked.
    if (auto* source = GetComponent<LumImageGroup>()) imageGroups = source->imageGroups;
    else Log::Warning("No images list found, please attach a LumImageGroup component to this gamecontroller");
    if (imageGroups.empty()) return;
    if (randomizeList) imageGroups = ShuffleImages(std::move(imageGroups));
    StartRoutine(UpdateLevel());
}

std::vector<LumGameController::ImageGroup> LumGameController::ShuffleImages(std::vector<ImageGroup> groups) {
    ShuffleAscending(groups, GetEngine().Rng());
    return groups;
}

int LumGameController::IntruderIndex(int common, int groupSize) {
    // With 4 pictures, common 3 gives 2 and common 0 gives 1. A group of one gives 0, so the
    // intruder then looks like every other cell.
    if (common > 0) return common - 1;
    return groupSize > 1 ? 1 : 0;
}

int LumGameController::CellsAcross(float size, float scale, float cellSide) {
    // Written as a negation so that NaN is turned away along with zero and negative sides, before
    // the division.
    if (!(cellSide > 0)) return 0;
    // A side of 800 at scale 1 holds 8 cells of 100, and still 8 of 95 (8.42 rounded down).
    return std::max(0, int(std::floor(size * scale / cellSide)));
}

float LumGameController::NextImageSize(float size, float change, float minimum) {
    // With a change of -5 and a minimum of 20, 100 becomes 95 and 22 becomes 20 rather than 17.
    // With a change of +5, 100 stays 100.
    const float next = size + change;
    if (next < minimum) return minimum;
    return next > size ? size : next;
}

void LumGameController::FillGrid(Node& grid, const Node& cellTemplate, const Picture& picture, int count) {
    Engine& engine = GetEngine();
    for (int i = 0; i < count; ++i) {
        Node* cell = engine.Instantiate(cellTemplate, &grid);
        if (i == 0) cell->name = kFirstCellName;
        cell->EditRect().localScale = {1, 1};
        cell->EditRect().anchoredPosition = {0, 0};
        // The upper end is exclusive, as the index draws in this file rely on, so a cell turns by
        // 90, 180, 270 or 360 degrees.
        if (rotateImage) cell->EditRect().rotation = 90.0f * float(engine.Rng().Range(1, 5));
        SetPicture(*cell, picture);
        cell->Show();
    }
}

void LumGameController::HideIntruder(Node& grid, const Picture& picture) {
    // Draws among all children of the grid, so it must run after FillGrid and with the last
    // level's cells gone.
    Node* cell = grid.ChildAt(GetEngine().Rng().Range(0, grid.ChildCount()));
    if (!cell) return;
    SetPicture(*cell, picture);
    intruder = cell;
}

void LumGameController::SizeCells(Node& grid, int columns) {
    auto* layout = grid.Get<GridLayout>();
    if (!layout) return;
    layout->cellSize = {imageSize, imageSize};
    layout->spacing = {0, 0};
    // Rows of exactly the columns counted, so the block keeps its edges.
    if (layout->constraint == GridLayout::Constraint::FixedColumnCount) layout->constraintCount = columns;
}

Routine LumGameController::UpdateLevel() {
    Node* grid = gridObject.Get();
    Button* templateButton = imageButton.Get();
    if (!grid || !templateButton) {
        Log::Error("LumGameController: the scene has no \"GridObject\" or \"ImageObject\" below the controller.");
        co_return;
    }
    // The index holds because StartGame refuses an empty list and CorrectAnswer goes on to LevelUp
    // only while a further group exists.
    const ImageGroup& group = imageGroups[size_t(currentLevel)];
    const int pictures = int(group.images.size());
    if (pictures == 0) {
        Log::Error("LumGameController: image group " + std::to_string(currentLevel) + " has no pictures.");
        co_return;
    }
    Random& rng = GetEngine().Rng();
    const int common = rng.Range(0, pictures);

    int columns = CellsAcross(grid->Size().x, grid->rect.localScale.x, imageSize);
    int rows = CellsAcross(grid->Size().y, grid->rect.localScale.y, imageSize);
    if (columns == 0 || rows == 0) {
        // Without a cell there would be nothing to tap and the game would
        // stand still; one cell, the intruder, keeps it going.
        Log::Warning("LumGameController: the grid has no room for a cell of " + ShortestDecimal(imageSize) +
                     "; the level gets one cell.");
        columns = rows = 1;
    }
    SizeCells(*grid, columns);
    FillGrid(*grid, templateButton->GetNode(), group.images[size_t(common)], columns * rows);
    HideIntruder(*grid, group.images[size_t(IntruderIndex(common, pictures))]);
    // The layout places the cells before the clock runs.
    co_await EndOfFrame();

    // Started only now, so building the grid costs the player no time; the half second below
    // already counts.
    GetCountdown().Start();
    co_await Seconds(0.5f);

    EnableButtons(*grid, true);
    if (FocusManager* focus = Focus())
        if (Node* first = FirstCell(*grid)) focus->SetSelected(first);
}

void LumGameController::OnCellClicked(Button& cell) {
    Image* odd = intruder.Get() ? intruder.Get()->Get<Image>() : nullptr;
    // The name reported is the intruder's, the right answer, whichever cell was tapped. With no
    // intruder it is empty and the tap counts as wrong.
    ReportAnswer(odd ? odd->PictureName() : std::string(), &cell.GetNode() == intruder.Get());
    if (&cell.GetNode() == intruder.Get()) StartRoutine(CorrectAnswer(Handle<Button>(&cell)));
    else WrongAnswer(&cell);
}

void LumGameController::WrongAnswer(Button* button) {
    PlayOneShot(soundWrong);
    if (button) PlayClip(button->GetNode(), "ImageWrong");
}

Routine LumGameController::CorrectAnswer(Handle<Button> button) {
    GetCountdown().Stop();
    PlayOneShot(soundCorrect);
    if (Button* found = button.Get()) PlayClip(found->GetNode(), "ImageCorrect");
    Node* grid = gridObject.Get();
    if (!grid) co_return;
    // Turned off before the first wait, so a second tap cannot score the same level twice.
    EnableButtons(*grid, false);
    co_await Seconds(0.3f);

    for (Node* cell : grid->Children()) PlayClip(*cell, "ImageOutro");
    ChangeScore(bonusPerLevel);
    co_await Seconds(0.5f);

    // The grid must be empty before the next UpdateLevel, as FillGrid only adds cells.
    grid->DestroyChildren();
    // Should the game have ended meanwhile, nothing may follow its end screen.
    if (IsGameOver()) co_return;
    // With 7 groups, levels 0 to 5 go on to LevelUp and level 6 to Victory.
    if (currentLevel < int(imageGroups.size()) - 1) StartRoutine(LevelUp(0.2f));
    else StartRoutine(Victory(1.0f));
}

Routine LumGameController::LevelUp(float delay) {
    ShowTimeBonus(timeBonusPerLevel);
    co_await Seconds(delay);

    // Size and level change before UpdateLevel starts, as it reads both to count the cells and
    // pick the group.
    imageSize = NextImageSize(imageSize, imageSizeChange, minimumImageSize);
    ++currentLevel;
    StartRoutine(UpdateLevel());
    PlayOneShot(soundLevelUp);
}

void LumGameController::TimeUpExtras() {
    if (Node* grid = gridObject.Get()) grid->Hide();
    if (Text* label = displays.levelText.Get()) {
        label->SetText(Shown("時間到, 請稍等"));
        label->GetNode().Show();
    }
}

}  // namespace nadi
