/*
 * Shows a board as a grid of pooled letter cells and turns drags or key presses into straight
 * lines of cells. Initialize builds the layers, the cell pool and one reusable capsule, and has to
 * run before Setup, which lays out a board. Pointer and key input share one selection state:
 * BeginSelection opens a line, ExtendSelectionTo snaps its end to a row, column or diagonal, and
 * EndSelection asks the controller whether the two ends mark a word. A found word gets a lasting
 * capsule and a floating text in the overlay, which covers the same area as the cells.
 */
#include "tarvo/CharacterGrid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/services/InputState.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/CellGrid.h"
#include "tarvo/CharacterGridItem.h"
#include "tarvo/TarvoController.h"
#include "tarvo/TextCodec.h"
#include "platform/tools/Tween.h"
#include "tarvo/Utilities.h"

namespace nadi {

namespace {

constexpr int InitialPoolSize = 25;
constexpr float FadeInMilliseconds = 400;
constexpr float FloatingTextRise = 75;
constexpr float FloatingTextMilliseconds = 1000;

void StretchOver(Node& node) {
    node.EditRect().Stretch();
    node.EditRect().pivot = {0.5f, 0.5f};
    node.EditRect().SetOffsets({0, 0}, {0, 0});
}

// The result is also used for nodes in the overlay. That works because both containers are
// stretched over the same parent, so one position means the same spot in each.
Vec2 CellPosition(const CharacterGridItem& item) {
    return item.GetNode().rect.anchoredPosition;
}

}  // namespace

// Gives the size of b with the sign of a: (-3, 2) becomes -2. A zero in a counts as positive.
int CharacterGrid::AssignKeepSign(int a, int b) {
    return a < 0 ? -std::abs(b) : std::abs(b);
}

bool CharacterGrid::BoardIsActive() const {
    const Engine* engine = NodePtr() ? NodePtr()->GetEngine() : nullptr;
    // Exists is asked before Instance, so a grid without a node, an engine or a controller simply
    // counts as inactive and ignores input.
    if (!engine || !TarvoController::Exists(*engine)) return false;
    return TarvoController::Instance(*engine)->ActiveBoardState == BoardState::BoardActive;
}

void CharacterGrid::Initialize() {
    Node& self = GetNode();
    // The cells' labels let taps through; something on the grid has to take them.
    if (!self.Get<Graphic>()) self.AddComponent<Image>()->SetColor(Color::Clear());

    Node* cells = self.AddChild("grid_container");
    StretchOver(*cells);
    cells->AddComponent<GridLayout>();
    cells->AddComponent<FadeGroup>();
    // Keeps the arrows on the cells while a line is open; off until then.
    cells->AddComponent<FocusScope>()->SetEnabled(false);
    gridContainer = cells;

    // The overlay has no grid layout: it would line the capsules up as cells.
    Node* overlay = self.AddChild("grid_overlay_container");
    StretchOver(*overlay);
    overlay->AddComponent<FadeGroup>();
    gridOverlayContainer = overlay;

    // The template is finished before the pool is made from it, because the pooled cells are
    // copies of it.
    Node* templateCell = CreateCharacterGridItem(self);
    templateCell->name = "template_character_grid_item";
    Node* poolHolder = self.AddChild("character_pool");
    poolHolder->Hide();
    characterPool = ObjectPool(*templateCell, InitialPoolSize, *poolHolder);

    characterItems.clear();
    highlights.clear();
    // Made last, since it needs the overlay. It stays out of the highlights list, so Clear hides
    // it for reuse where it destroys the capsules of found words.
    selectingHighlight = CreateNewHighlight();
    selectingHighlight->GetNode().Hide();
}

Node* CharacterGrid::CreateCharacterGridItem(Node& parent) {
    Node* cell = parent.AddChild("character_grid_item");
    cell->Hide();  // a template: no lifecycle until a copy is shown
    cell->EditRect().sizeDelta = {maxCellSize, maxCellSize};
    auto* item = cell->AddComponent<CharacterGridItem>();
    // A button only for the keys: the cell draws nothing of its own to tint,
    // and taps go to the grid beneath. Every pooled copy carries the listener.
    auto* button = cell->AddComponent<Button>();
    BindTap(*button, *this, &CharacterGrid::OnCellSubmitted);
    Node* labelNode = cell->AddChild("character_text");
    labelNode->EditRect().Place({0.5f, 0.5f}, letterOffsetInCell, {maxCellSize, maxCellSize});
    auto* label = labelNode->AddComponent<Text>();
    label->Edit().fontSize = float(letterFontSize);
    label->SetColor(letterColor);
    label->Edit().alignment = Alignment::MiddleCenter;
    label->Edit().wrap = false;
    label->Edit().teaching =
        true;  // the letters a child learns to write, without 注音: the grid is the puzzle
    item->characterText = label;
    return cell;
}

// Finds the largest square cell that fits both ways without passing maxCellSize. With a width of
// 640, ten columns, no padding and gaps of 4, the width allows (640 - 36) / 10 = 60.4 per cell;
// the height may allow less.
void CharacterGrid::SetupGridContainer(int rows, int columns) {
    Node& cells = *gridContainer;
    const Vec2 size = cells.Size();
    const float s = currentScale;
    const float widthPerCell =
        columns > 0
            ? (size.x - spacing.x * s * float(columns - 1) - (padding.left + padding.right)) / float(columns)
            : maxCellSize;
    const float heightPerCell =
        rows > 0 ? (size.y - spacing.y * s * float(rows - 1) - (padding.top + padding.bottom)) / float(rows)
                 : maxCellSize;
    // Gaps and padding wider than the container would give a negative size, which is held at zero.
    const float cellSize = std::max(0.0f, std::min({widthPerCell, heightPerCell, maxCellSize}));
    auto* layout = cells.Get<GridLayout>();
    layout->cellSize = {cellSize, cellSize};
    layout->spacing = spacing * s;
    layout->padding = padding;
    layout->childAlignment = Alignment::MiddleCenter;
    layout->constraint = GridLayout::Constraint::FixedColumnCount;
    layout->constraintCount = std::max(1, columns);
    currentCellSize = cellSize;
}

void CharacterGrid::Setup(const Board& board) {
    if (!gridContainer) {
        Log::Error("[CharacterGrid] Setup was called before Initialize.");
        return;
    }
    // Returns the previous board's cells to the pool before new ones are taken from it.
    Clear();
    SetupGridContainer(board.rowSize, board.columnSize);
    // Letters are built for a cell of maxCellSize and scaled down with it: a cell of 60 where the
    // maximum is 100 gives 0.6 for the label and its offset.
    currentScale = maxCellSize > 0 ? currentCellSize / maxCellSize : 1.0f;

    // A negative size counts as zero and yields an empty grid.
    const std::int32_t rows = std::max(board.rowSize, 0);
    const std::int32_t columns = std::max(board.columnSize, 0);
    characterItems.assign(std::size_t(rows), {});
    for (std::int32_t r = 0; r < rows; ++r) {
        for (std::int32_t c = 0; c < columns; ++c) {
            Node* cell = characterPool.GetObject();
            if (!cell) continue;
            cell->name = "character_grid_item";
            auto* item = cell->Get<CharacterGridItem>();
            item->Row = r;
            item->Col = c;
            cell->Show();
            cell->SetParent(gridContainer.Get());
            if (Text* label = item->CharacterText()) {
                // A board whose character rows are shorter than its stated size shows blanks there
                // instead of being read past the end.
                const bool known = std::size_t(r) < board.boardCharacters.size() &&
                                   std::size_t(c) < board.boardCharacters[r].size();
                const char16_t ch = known ? board.boardCharacters[r][c] : BlankChar;
                label->SetText(ToUtf8(Utilities::ToUpper(std::u16string(1, ch))));
                Node& labelNode = label->GetNode();
                labelNode.EditRect().localScale = {currentScale, currentScale};
                labelNode.EditRect().anchoredPosition = letterOffsetInCell * currentScale;
            }
            characterItems[std::size_t(r)].emplace_back(item);
        }
    }
    // Kept because ExtendSelectionTo needs the column count to hold a diagonal on the board.
    currentBoard = board;
    // Lay the cells out now rather than in the frame's layout pass, so that a
    // capsule or a press in this same frame finds them where they are drawn.
    gridContainer->Get<GridLayout>()->Layout();
    Tween::CanvasGroupAlpha(*gridContainer->Get<FadeGroup>(), TweenStyle::EaseOut, 0, 1, FadeInMilliseconds);
}

void CharacterGrid::Clear() {
    characterPool.ReturnAllObjectsToPool();
    characterItems.clear();
    for (const Handle<Image>& highlight : highlights)
        if (highlight) highlight->GetNode().Destroy();
    highlights.clear();
    if (gridContainer) {
        // A fade-in still running would bring the cleared layer back.
        Tween::RemoveTween(*gridContainer, TweenType::CanvaGroup);
        gridContainer->Get<FadeGroup>()->SetAlpha(0);
    }
    // A drag over cells that are gone ends here.
    SetKeySelecting(false);
    isSelecting = false;
    startCharacter.Reset();
    lastEndCharacter.Reset();
    if (selectingHighlight) selectingHighlight->GetNode().Hide();
}

// Returns null for a position outside the grid, so callers may pass computed positions unchecked
// but have to test the result.
CharacterGridItem* CharacterGrid::ItemAt(Position cell) const {
    if (cell.row < 0 || std::size_t(cell.row) >= characterItems.size()) return nullptr;
    const auto& row = characterItems[std::size_t(cell.row)];
    if (cell.col < 0 || std::size_t(cell.col) >= row.size()) return nullptr;
    return row[std::size_t(cell.col)].Get();
}

CharacterGridItem* CharacterGrid::GetCharacterItemAtPosition(Vec2 screenPoint) {
    const float width = FullCellWidth();
    const float height = FullCellHeight();
    for (const auto& row : characterItems) {
        for (const Handle<CharacterGridItem>& handle : row) {
            CharacterGridItem* item = handle.Get();
            if (!item) continue;
            // Each cell owns its own area and half the gap around it.
            const Vec2 local = item->GetNode().WorldToLocal(screenPoint) + Vec2{width / 2, height / 2};
            // Adding half the size moves the origin from the cell's middle to its corner. The
            // upper bounds are exclusive, so a point on a shared border belongs to one cell: at
            // width 60, a local x of -30 is inside and 30 is not.
            if (local.x >= 0 && local.x < width && local.y >= 0 && local.y < height) return item;
        }
    }
    return nullptr;
}

void CharacterGrid::BeginSelection(CharacterGridItem& item) {
    isSelecting = true;
    // Both ends start on the same cell, so a press without a drag is a line one cell long.
    startCharacter = &item;
    lastEndCharacter = &item;
    if (Image* highlight = selectingHighlight.Get()) {
        // The colour is drawn once for each line, and EndSelection passes the same one on to the
        // found word.
        AssignHighlighColor(*highlight);
        highlight->GetNode().Show();
    }
    ExtendSelectionTo(&item);
}

void CharacterGrid::OnPointerDown(const PointerEventData& e) {
    if (!BoardIsActive()) return;
    CharacterGridItem* item = GetCharacterItemAtPosition(e.position);
    if (!item) return;
    SetKeySelecting(false);  // a finger takes over a line the keys left open
    BeginSelection(*item);
    UpdateSelectingHighlight(e.position);
}

void CharacterGrid::OnDrag(const PointerEventData& e) {
    if (!BoardIsActive()) return;
    UpdateSelectingHighlight(e.position);
}

void CharacterGrid::UpdateSelectingHighlight(Vec2 screenPoint) {
    if (!isSelecting) return;
    // A point off the cells gives null, which leaves the line at its last valid end.
    ExtendSelectionTo(GetCharacterItemAtPosition(screenPoint));
}

// Moves the free end of the open line towards the given cell and redraws the capsule. The end is
// snapped, so it may be a different cell from the one passed in; null keeps the previous end.
void CharacterGrid::ExtendSelectionTo(CharacterGridItem* under) {
    if (!isSelecting) return;
    CharacterGridItem* start = startCharacter.Get();
    if (!start) return;
    CharacterGridItem* end = lastEndCharacter.Get();
    if (under) {
        int dr = under->Row - start->Row;
        int dc = under->Col - start->Col;
        end = under;
        // Rows, columns and one diagonal are already straight. The other diagonal, where dr equals
        // -dc, enters the block but comes out unchanged.
        if (dc != 0 && dr != 0 && dr != dc) {
            const int adr = std::abs(dr), adc = std::abs(dc);
            if (adc > adr) {
                // The line goes flat when the columns exceed the rows by more than the rows
                // themselves. One down and five across becomes (0, 5); three down and five across
                // is nearer the diagonal and becomes (3, 3).
                if (adc - adr > adr)
                    dr = 0;
                else
                    dc = AssignKeepSign(dc, dr);
            } else {
                // The same rule for steep lines: (5, 2) becomes (5, 0), while (5, 3) becomes (5,
                // 5). The diagonal widens here, which is how it can pass the side of the board.
                if (adr - adc > adc)
                    dc = 0;
                else
                    dc = AssignKeepSign(dc, dr);
            }
            // Keep the end column on the board, shortening a diagonal along itself.
            const int columns = currentBoard ? currentBoard->columnSize : 0;
            // The row needs no such check, as it never goes beyond the row of the cell passed in.
            // From column 1, a step of (5, -5) is cut to (1, -1), which is still a diagonal.
            if (start->Col + dc < 0) {
                dc = -start->Col;
                dr = AssignKeepSign(dr, dc);
            } else if (start->Col + dc >= columns) {
                dc = columns - 1 - start->Col;
                dr = AssignKeepSign(dr, dc);
            }
            end = ItemAt({start->Row + dr, start->Col + dc});
        }
    }
    if (!end) return;
    if (Image* highlight = selectingHighlight.Get()) PositionHighlight(*highlight, *start, *end);
    lastEndCharacter = end;
}

void CharacterGrid::OnPointerUp(const PointerEventData&) {
    // A press that started no line (outside the cells) leaves a line of the keys open.
    if (keySelecting) return;
    EndSelection();
}

// Closes the line for both kinds of input. The controller is asked only when both ends still exist
// and the board is active; in every case the selection is reset and the capsule hidden.
void CharacterGrid::EndSelection() {
    SetKeySelecting(false);
    CharacterGridItem* start = startCharacter.Get();
    CharacterGridItem* end = lastEndCharacter.Get();
    if (start && end && BoardIsActive()) {
        const Position from{start->Row, start->Col};
        const Position to{end->Row, end->Col};
        // Worked out before the controller is told of the word, so the two cell pointers are not
        // read again after that call.
        const Vec2 middle = (CellPosition(*start) + CellPosition(*end)) / 2;
        const std::optional<std::u16string> word =
            TarvoController::Instance(GetEngine())->OnWordSelected(from, to);
        // An empty result means the line marked no word, and nothing stays on the board.
        if (word) {
            HighlightWord(from, to, true);
            const Color colour = selectingHighlight ? selectingHighlight->color : Color::White();
            CreateFloatingText(ToUtf8(*word), colour, middle);
        }
    }
    isSelecting = false;
    // Without a start cell, a later release that began no line has nothing to judge.
    startCharacter.Reset();
    if (selectingHighlight) selectingHighlight->GetNode().Hide();
}

// Keeps the flag and the focus scope in step. Setting the flag alone would leave the arrows free
// to wander off the cells, or hold them there after the line is closed.
void CharacterGrid::SetKeySelecting(bool on) {
    keySelecting = on;
    if (Node* cells = gridContainer.Get())
        if (auto* scope = cells->Get<FocusScope>()) scope->SetEnabled(on);
}

CharacterGridItem* CharacterGrid::ShownCell(Node* node) const {
    CharacterGridItem* item = node ? node->Get<CharacterGridItem>() : nullptr;
    // A pooled cell keeps the row and column of its last use. Comparing it with the item now at
    // that position rejects cells that are not part of the current grid.
    if (!item || ItemAt({item->Row, item->Col}) != item) return nullptr;
    return item;
}

Node* CharacterGrid::FirstCell() const {
    CharacterGridItem* item = ItemAt({0, 0});
    return item ? &item->GetNode() : nullptr;
}

// The first press on a cell opens a line and the second closes it. Pressing the same cell twice
// therefore submits a line one cell long.
void CharacterGrid::OnCellSubmitted(Node& cell) {
    CharacterGridItem* item = ShownCell(&cell);
    if (!item || !BoardIsActive()) return;
    if (!keySelecting) {
        BeginSelection(*item);
        // Comes after BeginSelection, so Update starts following the focus only once there is a
        // line to extend.
        SetKeySelecting(true);
        return;
    }
    ExtendSelectionTo(item);
    EndSelection();
}

void CharacterGrid::Update() {
    if (!keySelecting) return;
    const Engine& engine = GetEngine();
    if (!BoardIsActive() || engine.Input().BackKeyDown()) {
        // Nothing is judged: the line is dropped as a drag off the board would leave nothing.
        SetKeySelecting(false);
        isSelecting = false;
        startCharacter.Reset();
        if (selectingHighlight) selectingHighlight->GetNode().Hide();
        return;
    }
    const FocusManager* focus = engine.CurrentFocus();
    // While a line is open its end follows the focused cell. Focus on anything other than a cell
    // of this grid leaves the end where it is.
    if (CharacterGridItem* cursor = ShownCell(focus ? focus->SelectedUsable() : nullptr))
        ExtendSelectionTo(cursor);
}

Node* CharacterGrid::CreateFloatingText(const std::string& text, Color color, Vec2 position) {
    if (!gridOverlayContainer) return nullptr;
    Node* node = gridOverlayContainer->AddChild("found_word_floating_text");
    auto* label = node->AddComponent<Text>();
    label->SetText(text);
    label->Edit().fontSize = float(letterFontSize);
    label->SetColor(color);
    label->Edit().wrap = false;
    // Sized to its text: one em per character and a little air.
    const float characters = float(ToUtf16(text).size());
    const float em = float(letterFontSize);
    // The width counts UTF-16 units, not UTF-8 bytes, so an accented letter is not counted twice.
    // Four letters at size 40 give a box of 200 by 60.
    node->EditRect().Place({0, 1}, position, {em * (characters + 1), em * 1.5f});
    node->EditRect().localScale = {currentScale, currentScale};

    Tween* rise = Tween::PositionY(*node, TweenStyle::Linear, position.y, position.y + FloatingTextRise,
                                   FloatingTextMilliseconds);
    rise->useRectTransform = true;
    Color faded = color;
    faded.a = 0;
    Tween* fade = Tween::Colour(*label, TweenStyle::Linear, color, faded, FloatingTextMilliseconds);
    // The rise runs for the same time as the fade, so one callback is enough to remove the node.
    fade->finishCallback = [](Node& finished) { finished.Destroy(); };
    return node;
}

Image* CharacterGrid::CreateNewHighlight() {
    if (!gridOverlayContainer) return nullptr;
    Node* node = gridOverlayContainer->AddChild("highlight");
    // The capsule keeps its picture's own height, or 100 without one, and PositionHighlight scales
    // it to the cells. Slices of half that height leave the round ends unstretched when it grows
    // longer.
    const float height =
        highlightSprite && highlightSprite->height > 0 ? float(highlightSprite->height) : 100.0f;
    node->EditRect().Place({0, 1}, {0, 0}, {height, height});
    auto* image = node->AddComponent<Image>();
    image->SetPicture(highlightSprite);
    image->Edit().type = Image::Type::Sliced;
    image->SetSlices(height / 2);
    image->raycastTarget = false;  // presses go to the grid beneath
    AssignHighlighColor(*image);
    // The capsule being dragged draws above every other.
    if (selectingHighlight) selectingHighlight->GetNode().SetAsLastSibling();
    return image;
}

// Draws a lasting capsule between two cells. CreateNewHighlight has already given it a colour of
// its own, which stays unless the selection's colour is asked for.
void CharacterGrid::HighlightWord(Position start, Position end, bool useSelectedColour) {
    CharacterGridItem* from = ItemAt(start);
    CharacterGridItem* to = ItemAt(end);
    if (!from || !to) {
        Log::Warning("[CharacterGrid] A highlight does not lie on the board and is not drawn.");
        return;
    }
    Image* highlight = CreateNewHighlight();
    if (!highlight) return;
    highlights.emplace_back(highlight);
    if (useSelectedColour && selectingHighlight) highlight->SetColor(selectingHighlight->color);
    PositionHighlight(*highlight, *from, *to);
}

void CharacterGrid::PositionHighlight(Image& highlight, const CharacterGridItem& from,
                                      const CharacterGridItem& to) {
    const Vec2 a = CellPosition(from);
    const Vec2 b = CellPosition(to);
    const Vec2 d = b - a;
    RectTransform& rect = highlight.GetNode().EditRect();
    const float height = rect.sizeDelta.y > 0 ? rect.sizeDelta.y : 1.0f;
    const float thickness = currentCellSize + ScaledExtraSize();
    // One scale for both axes keeps the ends round, so the width is divided by it beforehand. With
    // height 100, thickness 50 and length 200, k is 0.5 and the width 500, which is drawn as 250:
    // the distance plus half a thickness at each end.
    const float k = thickness > 0 ? thickness / height : 1.0f;
    const double length = std::sqrt(double(d.x) * d.x + double(d.y) * d.y);
    rect.anchoredPosition = a + d / 2;
    rect.localScale = {k, k};
    rect.sizeDelta = {(float(length) + thickness) / k, height};
    double angle = 0;
    // A line of one cell has no direction; skipping it avoids a division by zero and leaves the
    // capsule level.
    if (length >= 1e-15) {
        // Rounding can push the quotient just past 1, where acos gives no number, hence the clamp.
        // Since acos only covers 0 to 180 degrees, the sign comes from y: a step of (100, -100)
        // gives 45 and is turned to -45.
        angle = std::acos(std::clamp(double(d.x) / length, -1.0, 1.0)) * 180.0 / 3.14159265358979323846;
        if (a.y > b.y) angle = -angle;
    }
    rect.rotation = float(angle);
}

void CharacterGrid::AssignHighlighColor(Image& highlight) {
    Random& rng = GetEngine().Rng();
    Color colour = Color::White();
    switch (highlightType) {
        case HighlightType::Random:
            colour = Color(rng.Value(), rng.Value(), rng.Value());
            break;
        case HighlightType::Range:
            // The upper bound of Range is exclusive, so one is added to let the configured maximum
            // come up.
            colour = Color(float(rng.Range(redMin, redMax + 1)) / 255.0f,
                           float(rng.Range(greenMin, greenMax + 1)) / 255.0f,
                           float(rng.Range(blueMin, blueMax + 1)) / 255.0f);
            break;
        case HighlightType::Custom:
            if (customColors.empty())
                Log::Error("[CharacterGrid] Custom Colors is empty.");
            else
                colour = customColors[std::size_t(rng.Range(0, int(customColors.size())))];
            break;
    }
    // Applied after the choice, so the configured alpha also replaces that of a custom colour.
    // With an empty custom list the capsule is white.
    colour.a = highlightAlpha;
    highlight.SetColor(colour);
}

}  // namespace nadi
