#pragma once
// Draws the board in play as a grid of letter cells, lets the player drag a
// straight line across it (snapped to one of the eight directions), and marks
// found words with coloured capsules. The rules stay with the controller: on
// release the grid asks it whether the line spells a hidden word.
//
// The grid builds two layers that cover it: the cells ("grid_container") and,
// above them, the capsules and floating texts ("grid_overlay_container"). Both
// measure positions from their top-left corner, so a cell's anchored position
// is also where its capsule goes.
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/services/Assets.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PointerHandler.h"
#include "tarvo/Board.h"
#include "platform/tools/ObjectPool.h"
#include "tarvo/Position.h"

namespace nadi {

class CharacterGridItem;
class Image;

enum class HighlightType { Random = 0, Range = 1, Custom = 2 };

class CharacterGrid : public Component, public PointerHandler {
    NADI_COMPONENT(CharacterGrid)
public:
    // Set by the scene author.
    float maxCellSize = 0;   // largest cell edge; the cell size at scale 1
    Vec2 spacing;            // gap between cells at scale 1
    Padding padding;         // inner margin of the cell layer
    std::string letterFont;  // the engine draws every label in the game's one font
    int letterFontSize = 0;
    Color letterColor;
    Vec2 letterOffsetInCell;  // of a letter from its cell's centre, at scale 1
    Picture highlightSprite;  // stretchable capsule
    float highlightExtraSize = 0;
    float highlightAlpha = 1;
    HighlightType highlightType = HighlightType::Random;
    int redMin = 0, redMax = 255;
    int greenMin = 0, greenMax = 255;
    int blueMin = 0, blueMax = 255;
    std::vector<Color> customColors;

    // Run-time state.
    std::optional<Board> currentBoard;
    Handle<Node> gridContainer, gridOverlayContainer;
    ObjectPool characterPool;
    std::vector<std::vector<Handle<CharacterGridItem>>> characterItems;  // [row][column]
    std::vector<Handle<Image>> highlights;
    float currentScale = 0;  // cell size / maxCellSize of the board shown; 0 before the first
    float currentCellSize = 0;
    Handle<Image> selectingHighlight;
    bool isSelecting = false;
    Handle<CharacterGridItem> startCharacter, lastEndCharacter;

    void Initialize();
    void Setup(const Board& board);
    void HighlightWord(Position start, Position end, bool useSelectedColour);
    void Clear();

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;

    // Keys and gamepads: every cell is a button the focus walks over with the
    // arrows (the focus ring is the cursor). Enter on a cell starts a line
    // there; while it is open the arrows stay on the grid and the line runs
    // from its first cell to the cursor, snapped as a drag is; Enter again
    // ends it and it is judged like a drag. The back key drops an open line.
    void OnCellSubmitted(Node& cell);
    bool IsKeySelecting() const { return keySelecting; }
    // The cell the keys start on for a new board.
    Node* FirstCell() const;
    void Update() override;
    bool WantsFrames() const override { return keySelecting; }

    // The steps, open for the scene's tools and the tests.
    CharacterGridItem* GetCharacterItemAtPosition(Vec2 screenPoint);
    void UpdateSelectingHighlight(Vec2 screenPoint);
    // The snapped line from the first cell towards `under` (none: keep the end).
    void ExtendSelectionTo(CharacterGridItem* under);
    Image* CreateNewHighlight();
    void AssignHighlighColor(Image& highlight);
    void PositionHighlight(Image& highlight, const CharacterGridItem& from, const CharacterGridItem& to);
    Node* CreateFloatingText(const std::string& text, Color color, Vec2 position);
    // |b| with the sign of a, where 0 counts as plus.
    static int AssignKeepSign(int a, int b);

    float ScaledExtraSize() const { return highlightExtraSize * currentScale; }
    float FullCellWidth() const { return currentCellSize + spacing.x * currentScale; }
    float FullCellHeight() const { return currentCellSize + spacing.y * currentScale; }

private:
    void SetupGridContainer(int rows, int columns);
    Node* CreateCharacterGridItem(Node& parent);
    CharacterGridItem* ItemAt(Position cell) const;
    bool BoardIsActive() const;
    void BeginSelection(CharacterGridItem& item);
    void EndSelection();
    void SetKeySelecting(bool on);
    // A cell of the board shown (not the template or a spare of the pool).
    CharacterGridItem* ShownCell(Node* node) const;

    bool keySelecting = false;
};

}  // namespace nadi
