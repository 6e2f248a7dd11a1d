#include "kip/KipGameController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Catalogue.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Numbers.h"
#include "platform/services/ISettings.h"
#include "platform/services/ISpeech.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/CellGrid.h"
#include "shell/SettingsKeys.h"
#include "shell/Speaking.h"

namespace nadi {

namespace {

void PlayClip(Node& cell, std::string_view clip) {
    if (auto* animation = cell.Get<Animation>()) animation->Play(clip);
}

// Null when the path or the component is missing, so a scene may leave out a decoration and the
// callers just skip it.
Image* ImageAt(Node& root, std::string_view path) {
    Node* n = root.Find(path);
    return n ? n->Get<Image>() : nullptr;
}

Text* TextAt(Node& root, std::string_view path) {
    Node* n = root.Find(path);
    return n ? n->Get<Text>() : nullptr;
}

}  // namespace

KipGameController::KipGameController() : TimedGameController(kKipRow) {}

// --- scene start ----------------------------------------------------------------

void KipGameController::FindGameNodes() {
    // The tap is bound on the template before any cell exists. FillGrid and PlaceTargetCopies bind
    // nothing themselves, so the cells they instantiate rely on this.
    if (Button* cellTemplate = FindCellGrid(GetNode(), gridObject, imageButton))
        BindTap(*cellTemplate, *this, &KipGameController::OnCellClicked);
}

void KipGameController::StartGame() {
    Node& self = GetNode();
    if (PictureMode()) {
        if (Node* label = self.Find("ObjectIcon/Icon/Text")) label->Hide();
    } else if (Image* icon = ImageAt(self, "ObjectIcon/Icon")) {
        // Words only: the label on the icon shows, the icon's picture does not.
        icon->SetEnabled(false);
    }
    if (!PictureMode() && !WordMode()) {
        Log::Warning(
            "No images/texts list found, please add a KipImages or KipTexts component to the gamecontroller");
        return;
    }
    StartRoutine(CreateLevel());
}

// --- shuffles -------------------------------------------------------------------

template <class List>
List KipGameController::Shuffle(List objects) {
    // The list is reordered in place through the shared pointer, and the pointer returned is the
    // one passed in. A null list comes back as null.
    if (!objects) return objects;
    ShuffleAscending(*objects, GetEngine().Rng());
    return objects;
}

PictureList KipGameController::ShuffleSprites(PictureList objects) {
    return Shuffle(std::move(objects));
}

TextList KipGameController::ShuffleTexts(TextList objects) {
    return Shuffle(std::move(objects));
}

int KipGameController::RandomTurn() {
    return GetEngine().Rng().Range(0, 360);
}

// Outside picture mode this reads textsList without a check, so call it only when one of the two
// modes holds.
int KipGameController::SourceLength() const {
    return PictureMode() ? int(imagesList->size()) : int(textsList->size());
}

// --- building a level -------------------------------------------------------------

Routine KipGameController::CreateLevel() {
    Node* grid = gridObject.Get();
    Button* cellTemplate = imageButton.Get();
    if (!grid || !cellTemplate) {
        Log::Error(
            "KipGameController: the scene has no \"GridObject\" or \"ImageObject\" below the controller.");
        co_return;
    }
    ShowLevelNumber();
    SizeCells(*grid);
    const GridSize size = CountCells(*grid);
    if (PictureMode()) ShuffleSprites(imagesList);
    else ShuffleTexts(textsList);
    TakeUnaskedTarget();
    DrawNumberOfCopies();
    FillGrid(*grid, cellTemplate->GetNode(), size);
    ShowTarget();
    UpdateTargetLabel();
    AnnounceTarget();
    PlaceTargetCopies(*grid);
    MixCells(*grid);

    // The layout places the cells before the clock runs.
    co_await EndOfFrame();
    GetCountdown().Start();
    co_await Seconds(0.5);

    OpenCells(*grid);
    FocusFirstCell(*grid);
}

// The target is the list's first entry after the shuffle. A word already
// asked in this game gives way to the first one not yet asked, so every word
// comes once before any comes again.
void KipGameController::TakeUnaskedTarget() {
    auto nameAt = [this](size_t i) { return PictureMode() ? (*imagesList)[i]->name : (*textsList)[i]; };
    const size_t count = size_t(SourceLength());
    if (count == 0) return;
    size_t unasked = 0;
    while (unasked < count && askedTargets.count(nameAt(unasked))) ++unasked;
    if (unasked == count) {
        askedTargets.clear();  // all asked: a new round of the list
        unasked = 0;
    }
    if (unasked != 0) {
        if (PictureMode())
            std::swap((*imagesList)[0], (*imagesList)[unasked]);
        else
            std::swap((*textsList)[0], (*textsList)[unasked]);
    }
    askedTargets.insert(nameAt(0));
}

void KipGameController::ShowLevelNumber() {
    if (Text* label = displays.levelText.Get())
        label->SetText(Shown(levelNamePrefix + " {0}", {std::to_string(currentLevel + 1)}));
}

// The gap may be negative: imageSize 100 and gapRatio 0 give -5, so a cell starts 95 after its
// neighbour.
void KipGameController::SizeCells(Node& grid) {
    auto* layout = grid.Get<GridLayout>();
    if (!layout) return;
    const float gap = imageSize * gapRatio - 5;
    layout->cellSize = {imageSize, imageSize};
    layout->spacing = {gap, gap};
}

KipGameController::GridSize KipGameController::CountCells(Node& grid) const {
    const Vec2 area = grid.Size();
    const Vec2 scale = grid.rect.localScale;
    const float pitch = imageSize * (gapRatio + 1);
    GridSize size;
    if (pitch > 0) {
        size.columns = int(std::floor(area.x * scale.x / pitch));
        size.rows = int(std::floor(area.y * scale.y / pitch));
    }
    // Rows of exactly the columns counted here, so the cells fill the rows counted.
    if (auto* layout = grid.Get<GridLayout>();
        layout && layout->constraint == GridLayout::Constraint::FixedColumnCount)
        layout->constraintCount = std::max(1, size.columns);
    return size;
}

// A range whose y is below its x shrinks to x alone. Halves go to the even number: with the range
// 1 to 3 a draw of 1.5 or 2.5 gives 2, and 2.6 gives 3.
void KipGameController::DrawNumberOfCopies() {
    const float low = hiddenObjectsRange.x;
    const float high = std::max(hiddenObjectsRange.x, hiddenObjectsRange.y);
    numberOfHiddenObjects = int(RoundHalfToEven(GetEngine().Rng().Range(low, high)));
}

void KipGameController::FillGrid(Node& grid, const Node& cellTemplate, GridSize size) {
    // The fillers; the first one shows the target and becomes its first copy.
    int fillers = size.columns * size.rows + 1 - numberOfHiddenObjects;
    // PlaceTargetCopies adds the copies after the first, so 8 by 5 cells with 3 copies need 40 + 1
    // - 3 = 38 cells here and 2 there. One cell is the least, since the target must exist to be
    // copied.
    if (fillers < 1) {
        Log::Warning("KipGameController: the grid has room for fewer cells than copies of the target.");
        fillers = 1;
    }
    const int length = SourceLength();
    // Entry 0 is the target, so with one entry the draw from 1 up to length below would have
    // nothing to pick.
    if (length < 2) {
        // Nothing else to fill with: the grid holds only the target's copies.
        Log::Warning("KipGameController: the list needs at least two entries to fill the grid.");
        fillers = 1;
    }
    Engine& engine = GetEngine();
    for (int i = 0; i < fillers; ++i) {
        Node* cell = engine.Instantiate(cellTemplate, &grid);
        // Drawn into a local of its own because C++ leaves the order of evaluating arguments open;
        // two draws inside the call could swap their random numbers between compilers.
        const int turn = RandomTurn();
        // Drawing from entry 1 up keeps the target's own entry out of the fillers. Other entries
        // may repeat.
        ShowEntry(*cell, i == 0 ? 0 : engine.Rng().Range(1, length), turn);
        cell->Show();
    }
    // Child 0 is the target only if the grid was empty on entry; CorrectAnswer empties it between
    // levels. Assigning also drops the handles of the level before.
    targets.assign(1, Handle<Node>(grid.ChildAt(0)));
}

// The entry must be a valid index into the list of the current mode; it is not checked here.
void KipGameController::ShowEntry(Node& cell, int entry, int turn) {
    Node* icon = cell.Child("Icon");
    Node* word = cell.Child("Text");
    // The shown one turns; the other one is hidden.
    Node* shown = PictureMode() ? icon : word;
    Node* hidden = PictureMode() ? word : icon;
    if (shown) {
        shown->EditRect().rotation = float(turn);
        if (PictureMode()) {
            if (auto* image = shown->Get<Image>()) image->SetPicture((*imagesList)[size_t(entry)]);
        } else if (auto* text = shown->Get<Text>()) {
            text->SetText((*textsList)[size_t(entry)]);
        }
    }
    if (hidden) hidden->Hide();
}

void KipGameController::ShowTarget() {
    Node& self = GetNode();
    if (PictureMode()) {
        if (Image* icon = ImageAt(self, "ObjectIcon/Icon")) icon->SetPicture((*imagesList)[0]);
    } else if (Text* word = TextAt(self, "ObjectIcon/Icon/Text")) {
        word->SetText((*textsList)[0]);
    }
}

void KipGameController::AnnounceTarget() {
    SpeakIfSoundOn(GetEngine(), TargetName());
}

// Must run before MixCells, while child 0 is still the target. The loop starts at 1 because
// FillGrid made the first copy.
void KipGameController::PlaceTargetCopies(Node& grid) {
    Engine& engine = GetEngine();
    for (int i = 1; i < numberOfHiddenObjects; ++i) {
        Node* copy = engine.Instantiate(*grid.ChildAt(0), &grid);
        // In word mode the turn goes to the hidden picture: copies keep the word's turn.
        if (Node* icon = copy->Child("Icon")) icon->EditRect().rotation = float(RandomTurn());
        copy->Show();
        targets.emplace_back(copy);
    }
}

// Each pass moves one random cell to the front and one to the back; a grid of one cell gets no
// pass. The first cell is named after the moves, as they change which cell stands at index 0.
void KipGameController::MixCells(Node& grid) {
    // So that the copies of the target land anywhere.
    Random& rng = GetEngine().Rng();
    for (int i = grid.ChildCount() - 1; i >= 1; --i) {
        grid.ChildAt(rng.Range(0, i))->SetAsFirstSibling();
        grid.ChildAt(rng.Range(0, i))->SetAsLastSibling();
    }
    // The top-left cell is where the keyboard and the stick begin.
    if (Node* first = grid.ChildAt(0)) first->name = kFirstCellName;
}

void KipGameController::OpenCells(Node& grid) {
    for (Node* cell : grid.Children())
        if (auto* button = cell->Get<Button>()) button->SetEnabled(true);
}

void KipGameController::FocusFirstCell(Node& grid) {
    FocusManager* focus = Focus();
    if (!focus) return;
    Node* cell = FirstCell(grid);
    if (ringAt) {
        float nearest = 0;
        for (Node* c : grid.Children()) {
            const Vec2 d = c->WorldCenter() - *ringAt;
            const float distance = d.x * d.x + d.y * d.y;
            if (c == grid.ChildAt(0) || distance < nearest) {
                cell = c;
                nearest = distance;
            }
        }
    }
    if (cell) focus->SetSelected(cell);
}

// --- answers ----------------------------------------------------------------------

bool KipGameController::IsTarget(const Node& cell) const {
    return std::any_of(targets.begin(), targets.end(),
                       [&](const Handle<Node>& t) { return t.Get() == &cell; });
}

void KipGameController::OnCellClicked(Button& cell) {
    ReportAnswer(TargetName(), IsTarget(cell.GetNode()));
    if (IsTarget(cell.GetNode()))
        StartRoutine(CorrectAnswer(Handle<Button>(&cell)));
    else
        WrongAnswer(&cell);
}

void KipGameController::WrongAnswer(Button* button) {
    PlayOneShot(soundWrong);
    if (button) PlayClip(button->GetNode(), "ImageWrong");
}

Routine KipGameController::CorrectAnswer(Handle<Button> button) {
    Button* found = button.Get();
    if (!found) co_return;
    Node& cell = found->GetNode();
    PlayOneShot(soundCorrect);
    PlayClip(cell, "ImageCorrect");
    FadeFoundCell(cell);
    --numberOfHiddenObjects;
    UpdateTargetLabel();
    found->interactable = false;  // a found copy cannot count twice
    if (numberOfHiddenObjects > 0) co_return;

    // The level is done.
    GetCountdown().Stop();
    Node* grid = gridObject.Get();
    if (!grid) co_return;
    CloseCells(*grid);
    co_await Seconds(0.3);

    for (Node* c : grid->Children()) PlayClip(*c, "ImageOutro");
    ChangeScore(bonusPerLevel);
    co_await Seconds(0.5);

    // The next grid's ring starts where this one's was, so a child on keys
    // does not walk back from the corner every level.
    ringAt.reset();
    if (FocusManager* focus = Focus())
        if (Node* ring = focus->Selected(); ring && ring->Parent() == grid) ringAt = ring->WorldCenter();
    grid->DestroyChildren();
    targets.clear();
    // Time ran out while the last copy was being found: the game-over screen
    // is already on its way, and no level or victory may follow it.
    if (IsGameOver()) co_return;
    if (HasNextLevel())
        StartRoutine(LevelUp(0.2f));
    else
        StartRoutine(Victory(0.5f));
}

void KipGameController::FadeFoundCell(Node& cell) {
    const Color faded(1, 1, 1, 0.5f);
    if (PictureMode()) {
        if (Node* icon = cell.Child("Icon"))
            if (auto* image = icon->Get<Image>()) image->SetColor(faded);
    } else if (Node* word = cell.Child("Text")) {
        if (auto* text = word->Get<Text>()) text->SetColor(faded);
    }
}

void KipGameController::CloseCells(Node& grid) {
    for (Node* cell : grid.Children())
        if (auto* b = cell->Get<Button>()) b->SetEnabled(false);
}

// Either list can allow another level, so with both filled the longer one decides. Ten entries
// give ten levels, 0 to 9. The cast comes before the subtraction, so an empty list gives -1 and no
// level instead of wrapping round.
bool KipGameController::HasNextLevel() const {
    if (imagesList && currentLevel < int(imagesList->size()) - 1) return true;
    return textsList && currentLevel < int(textsList->size()) - 1;
}

// --- the next level -----------------------------------------------------------------

Routine KipGameController::LevelUp(float delay) {
    // Paid before currentLevel goes up, so the first level earns the bonus once and the third
    // three times.
    ShowTimeBonus(timeBonusPerLevel * float(currentLevel + 1));
    co_await Seconds(delay);

    // The size and the level number change before CreateLevel starts, because it lays out the
    // cells and writes the label from them.
    ShrinkCells();
    ++currentLevel;
    if (Text* label = displays.levelText.Get())
        if (auto* animation = label->GetNode().Get<Animation>()) animation->Play();
    if (PictureMode() || (textsList && !textsList->empty())) StartRoutine(CreateLevel());
    PlayOneShot(soundLevelUp);
}

void KipGameController::ShrinkCells() {
    // Below the minimum the minimum wins, even over the old size: a scene
    // that starts its cells smaller than the minimum gets them at the minimum.
    const float next = imageSize + imageSizeChange;
    if (next < minimumImageSize)
        imageSize = minimumImageSize;
    else if (next < imageSize)
        imageSize = next;
}

// --- the target label -------------------------------------------------------------

std::string KipGameController::TargetName() const {
    Image* icon = ImageAt(GetNode(), "ObjectIcon/Icon");
    return icon ? icon->PictureName() : std::string();
}

void KipGameController::UpdateTargetLabel() {
    if (Text* label = TextAt(GetNode(), "ObjectIcon/Text"))
        label->SetText(Shown("{0} ×{1}", {TargetName(), std::to_string(numberOfHiddenObjects)}));
}

}  // namespace nadi
