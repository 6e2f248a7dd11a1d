#pragma once
// The puzzle's main page: the modes, the difficulties and the categories, and
// a panel to continue the board left unfinished.
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "tarvo/UIScreen.h"

namespace nadi {

class CategoryListItem;
class FadeGroup;
class Image;
class OptionButton;
class Text;

class UIScreenMain : public UIScreen {
    NADI_COMPONENT(UIScreenMain)
public:
    // Set by the scene author.
    Handle<Node> difficultyButtonContainer, modeButtonContainer, categoryListContainer;
    Handle<Node> optionButtonPrefab, categoryListItemPrefab;
    Handle<Node> continueHeader, continueContent;
    Handle<Node> continueButton;  // where the keys start while the panel shows
    Handle<FadeGroup> continueItemCanvasGroup;
    Handle<Image> continueIconImage;
    Handle<Text> continueCategoryText, continueWordsFoundText, continueTimeLeftText;

    // What set-up made.
    std::vector<Handle<OptionButton>> difficultyButtons, modeButtons;
    std::vector<Handle<CategoryListItem>> categoryListItems;

    void Initialize() override;
    void OnShowing(const std::string& data) override;
    // The continue button while a board waits, else the first category.
    Node* FocusTarget() const override;
    // The continue panel, the modes, the difficulties, the categories.
    std::vector<TabStop> TabStops() const override;

    void OnContinueButtonClicked();
    void OnCategoryListItemClicked(int index);
    void OnModeClicked(int index);
    void OnDifficultyClicked(int index);
    static void SetButtonsSelected(std::vector<Handle<OptionButton>>& buttons, int index);

private:
    Routine FadeInContinuePanel();
    void FillContinuePanel();
};

}  // namespace nadi
