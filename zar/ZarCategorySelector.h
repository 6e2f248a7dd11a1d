#pragma once
// The category wheel: the quiz's categories as coloured slices, each with its
// name and icon. Before each category's game the wheel spins and comes to
// rest with the chosen category under the pointer, hands that category's
// questions to the quiz and, from its start button, starts the game. After
// `categoriesToVictory` categories the quiz ends on the wheel's own victory.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/services/Assets.h"

namespace nadi {

class Category;

class ZarCategorySelector : public Component {
    NADI_COMPONENT(ZarCategorySelector)
public:
    ZarCategorySelector();

    Handle<Node> categoryWheelObject;
    Handle<Node> wheelPointer;
    Handle<Node> categoryObject;
    Handle<Node> thisTransform;
    Handle<Node> gameController;
    std::vector<Handle<Category>> categories;
    int currentCategory = 0;
    Handle<Node> currentCategoryObject;
    float sliceSize = 0;
    float sliceAngle = 0;
    int categoriesToVictory = 3;
    Handle<Node> victoryCanvas;
    ClipRef soundVictory;
    bool randomize = true;
    int index = 0;

    void Start() override;
    void OnEnable() override;

    void SetCategory(int setValue);
    void StartGame();
    std::vector<Handle<Category>>& ShuffleCategories(std::vector<Handle<Category>>& list);
    // New categories in place of the wheel's (the ones of a downloaded
    // document): the old slices go, the new ones are drawn, shuffled as at
    // scene start, and the first is chosen.
    void ReplaceCategories(std::vector<Handle<Category>> list);

private:
    void BuildWheel();
    Category* CategoryAt(int i) const;
};

}  // namespace nadi
