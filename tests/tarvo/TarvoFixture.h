/*
 * Builds a node tree by hand, has the harness load it, and gives tests plain pointers to the parts
 * they poke at. Settings flow from TarvoSetup through BuildTarvoScene into the grid, the word list
 * and the controller. LoadTarvoScene does not set a board, so a test passes one to the controller
 * afterwards, for example from MakeBoard, and only then looks at entries or cells.
 */
#pragma once
// A small puzzle scene for the tests: a 640 x 640 letter grid, a word list
// with its two entry templates, and a controller with the given settings.
// The screens come later, so nothing here slides or pops up.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/fakes/Harness.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tarvo/Board.h"
#include "tarvo/CharacterGrid.h"
#include "tarvo/CharacterGridItem.h"
#include "tarvo/TarvoController.h"
#include "tarvo/WordList.h"
#include "tarvo/WordListItem.h"
#include "tarvo/WordListLayoutGroup.h"
#include "tests/StepUntil.h"

namespace nadi::testing {

// The values are read once, while the scene is built, so a test changes the fields it cares about
// before loading.
struct TarvoSetup {
    std::vector<ModeInfo> modes{{"一般", SortType::Alphabetical, false, false}};
    std::vector<DifficultyInfo> difficulties{{"簡單", 8, 8, 6, 8, 60, 5}};
    std::vector<CategoryInfo> categories;
    std::vector<std::u16string> filterWords;
    std::u16string randomCharacters = u"abcdefghijklmnopqrstuvwxyz";
    int numLevelStartBeforeAdShown = 0;
    // The grid's look.
    float maxCellSize = 80;
    // With no gap, eight cells at the 80 limit take 8 x 80 = 640, the full side of the grid.
    Vec2 spacing{0, 0};
    float highlightExtraSize = 10;
    HighlightType highlightType = HighlightType::Random;
};

// Keep the picture as the first AddChild. The label and the found mark are handed to the entry
// through its fields, but the picture is not, so its position is all that marks it.
inline Node* MakeWordItemTemplate(Node& parent, const std::string& name) {
    Node* item = parent.AddChild(name);
    // The template is only there to be copied, so it stays hidden itself.
    item->Hide();
    item->EditRect().Place({0.5f, 0.5f}, {0, 0}, {160, 60});
    item->AddComponent<Image>();
    auto* entry = item->AddComponent<WordListItem>();
    Node* picture = item->AddChild("picture");  // the first child carries the picture
    picture->EditRect().Place({0, 0.5f}, {30, 0}, {50, 50});
    picture->AddComponent<Image>();
    Node* word = item->AddChild("word");
    word->EditRect().Place({0.5f, 0.5f}, {20, 0}, {100, 50});
    entry->wordText = word->AddComponent<Text>();
    Node* found = item->AddChild("found");
    found->EditRect().Place({1, 0.5f}, {-10, 0}, {20, 20});
    found->AddComponent<Image>();
    entry->foundIndicator = found;
    return item;
}

// The grid and the list are made before the controller because it takes pointers to both.
inline void BuildTarvoScene(Node& root, const TarvoSetup& setup) {
    Node* gridNode = root.AddChild("Grid");
    gridNode->EditRect().Place({0, 0.5f}, {360, 0}, {640, 640});
    auto* grid = gridNode->AddComponent<CharacterGrid>();
    grid->maxCellSize = setup.maxCellSize;
    grid->spacing = setup.spacing;
    grid->letterFontSize = 40;
    grid->letterColor = Color::Black();
    grid->highlightExtraSize = setup.highlightExtraSize;
    grid->highlightAlpha = 0.5f;
    grid->highlightType = setup.highlightType;

    Node* listPanel = root.AddChild("WordListPanel");
    listPanel->EditRect().Place({1, 0.5f}, {-300, 0}, {560, 640});
    auto* fade = listPanel->AddComponent<FadeGroup>();
    Node* container = listPanel->AddChild("WordListContainer");
    // The height starts at 0 because the layout group sets it from its rows. Anchor and pivot are
    // both the top-left corner, so the container grows downwards.
    container->EditRect().Place({0, 1}, {0, 0}, {560, 0}, {0, 1});
    container->AddComponent<WordListLayoutGroup>()->spacing = 10;
    container->Get<WordListLayoutGroup>()->rows = 2;
    Node* sequential = listPanel->AddChild("SequentialContainer");
    sequential->EditRect().Place({0.5f, 0}, {0, 60}, {300, 80});
    // The templates live outside both containers, so they are neither laid out nor counted among
    // the entries.
    Node* templates = root.AddChild("Templates");
    auto* list = listPanel->AddComponent<WordList>();
    list->wordListContainer = container;
    list->wordListItemPrefab = MakeWordItemTemplate(*templates, "WordListItem");
    list->wordListCanvasGroup = fade;
    list->sequentialContainer = sequential;
    list->sequentialItemPrefab = MakeWordItemTemplate(*templates, "SequentialItem");

    Node* controllerNode = root.AddChild("TarvoController");
    auto* controller = controllerNode->AddComponent<TarvoController>();
    controller->characterGrid = grid;
    controller->wordList = list;
    controller->modeInfos = setup.modes;
    controller->difficultyInfos = setup.difficulties;
    controller->categoryInfos = setup.categories;
    controller->filterWords = setup.filterWords;
    controller->randomCharacters = setup.randomCharacters;
    controller->numLevelStartBeforeAdShown = setup.numLevelStartBeforeAdShown;
}

// A board from its rows; the words are placed where the placements say.
inline Board MakeBoard(const std::vector<std::u16string>& rows,
                       const std::vector<WordPlacement>& placements) {
    // The first row alone gives the column count, so all rows must have the same length; no rows
    // give a 0 x 0 board. Lengths are in 16-bit units: 貓 counts as one, a character outside the
    // basic plane as two.
    Board board(std::int32_t(rows.size()), rows.empty() ? 0 : std::int32_t(rows[0].size()));
    board.boardCharacters = rows;
    // Nothing is checked against the rows, and a word placed twice is entered twice, which the
    // duplicate-word test relies on.
    for (const WordPlacement& p : placements) {
        board.usedWords.push_back(p.word);
        board.wordPlacements.push_back(p);
    }
    return board;
}

// Plain pointers that own nothing: the components belong to the scene, so use them only while it
// is loaded.
struct TarvoScene {
    TarvoController* controller = nullptr;
    CharacterGrid* grid = nullptr;
    WordList* list = nullptr;
};

// The setup is captured by reference, so the build has to run within this call, while a defaulted
// setup still exists.
inline TarvoScene LoadTarvoScene(Harness& h, const TarvoSetup& setup = {}) {
    h->LoadFixture("Tarvo", [&](Node& root) { BuildTarvoScene(root, setup); });
    h.Step();
    return {h->FindComponent<TarvoController>(), h->FindComponent<CharacterGrid>(),
            h->FindComponent<WordList>()};
}

// Both lookups are bounds-checked. A negative index turns into a huge one in the cast and fails
// the same check.
inline CharacterGridItem* Cell(CharacterGrid& grid, int row, int col) {
    return grid.characterItems.at(std::size_t(row)).at(std::size_t(col)).Get();
}

inline Vec2 CellCentre(CharacterGrid& grid, int row, int col) {
    return Cell(grid, row, col)->GetNode().WorldCenter();
}

}  // namespace nadi::testing
