/*
 * Builds the main page's buttons from the controller's lists and turns presses into a chosen mode,
 * a chosen difficulty or a started board. Initialize copies one template per mode, difficulty and
 * category, and gives each copy its index, which comes back through the click callbacks. Mode and
 * difficulty presses only store a choice in the controller; a category press starts the board and
 * opens the game page. OnShowing replays the entry animations and decides anew whether the
 * continue panel appears, which FocusTarget then follows.
 */
#include "tarvo/UIScreenMain.h"

#include "platform/core/Catalogue.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/tools/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tarvo/CategoryListItem.h"
#include "tarvo/ModeInfo.h"
#include "tarvo/OptionButton.h"
#include "tarvo/TarvoController.h"
#include "tarvo/TopBar.h"
#include "tarvo/UIScreenController.h"

namespace nadi {

namespace {

// Gives null instead of calling Instance when no controller exists, so callers can test one
// pointer.
TarvoController* Controller(const Engine& engine) {
    return TarvoController::Exists(engine) ? TarvoController::Instance(engine) : nullptr;
}

// A shown copy of a template, as the last child of `container`.
Node* CopyInto(Node* prefab, Node* container) {
    // A null result makes the loops in Initialize skip that entry.
    if (!prefab || !container || !prefab->GetEngine()) return nullptr;
    Node* copy = prefab->GetEngine()->Instantiate(*prefab, container);
    copy->Show();
    return copy;
}

}  // namespace

void UIScreenMain::Initialize() {
    UIScreen::Initialize();
    TarvoController* controller = Controller(GetEngine());
    if (!controller) return;
    // The callbacks hold a handle, not `this`, so a press that comes after the page is gone finds
    // null and does nothing.
    const Handle<UIScreenMain> self(this);

    // The index handed to Setup is the place in modeInfos, while SetButtonsSelected goes by the
    // place in modeButtons. Buttons are therefore added in the order of the infos, and the two
    // must stay in step. The same holds for the difficulties.
    for (int i = 0; i < int(controller->modeInfos.size()); ++i)
        if (Node* copy = CopyInto(optionButtonPrefab.Get(), modeButtonContainer.Get()))
            if (auto* button = copy->Get<OptionButton>()) {
                const ModeInfo& mode = controller->modeInfos[std::size_t(i)];
                button->Setup(mode.modeName, i, [self](int index) {
                    if (UIScreenMain* page = self.Get()) page->OnModeClicked(index);
                });
                // A clock for the timed mode, an arrow for one word after another.
                button->ShowMarks(mode.isSequential ? "UI/next" : mode.isTimed ? "UI/timer" : "UI/play", 1);
                modeButtons.emplace_back(button);
            }
    for (int i = 0; i < int(controller->difficultyInfos.size()); ++i)
        if (Node* copy = CopyInto(optionButtonPrefab.Get(), difficultyButtonContainer.Get()))
            if (auto* button = copy->Get<OptionButton>()) {
                button->Setup(controller->difficultyInfos[std::size_t(i)].difficultyName, i,
                              [self](int index) {
                                  if (UIScreenMain* page = self.Get()) page->OnDifficultyClicked(index);
                              });
                // One star for the easiest, a star more for each harder one.
                button->ShowMarks("UI/star", i + 1);
                difficultyButtons.emplace_back(button);
            }
    for (int i = 0; i < int(controller->categoryInfos.size()); ++i)
        if (Node* copy = CopyInto(categoryListItemPrefab.Get(), categoryListContainer.Get()))
            if (auto* item = copy->Get<CategoryListItem>()) {
                const CategoryInfo& category = controller->categoryInfos[std::size_t(i)];
                item->Setup(category.categoryName, category.categoryIcon, i, [self](int index) {
                    if (UIScreenMain* page = self.Get()) page->OnCategoryListItemClicked(index);
                });
                // The press reaches the item through the copy's Button, whose listener calls
                // OnClicked. A copy without a Button is still listed and animated, but gets no
                // listener here.
                if (auto* button = copy->Get<Button>()) {
                    const Handle<CategoryListItem> entry(item);
                    button->AddListener([entry] {
                        if (CategoryListItem* it = entry.Get()) it->OnClicked();
                    });
                }
                categoryListItems.emplace_back(item);
            }
    // Done after the loops, since only buttons already in the lists can be marked. It calls
    // SetButtonsSelected directly because the controller already holds these choices and need not
    // be told.
    SetButtonsSelected(modeButtons, controller->selectedModeIndex);
    SetButtonsSelected(difficultyButtons, controller->selectedDifficultyIndex);
}

void UIScreenMain::OnShowing(const std::string& data) {
    UIScreen::OnShowing(data);
    // Puts the category list back to its starting position at each showing, wherever it was
    // scrolled before.
    if (Node* list = categoryListContainer.Get()) list->EditRect().anchoredPosition.y = 0;
    // Each entry is given 0.05 more than the one before: 0.2 for the first, 0.25 for the second,
    // 0.4 for the fifth. The difficulties and modes below count from zero again, so the three
    // groups run side by side.
    for (std::size_t i = 0; i < categoryListItems.size(); ++i)
        if (CategoryListItem* item = categoryListItems[i].Get())
            item->PlayShowAnimation(0.2f + 0.05f * float(i));
    for (std::size_t i = 0; i < difficultyButtons.size(); ++i)
        if (OptionButton* button = difficultyButtons[i].Get())
            button->PlayShowAnimation(0.2f + 0.05f * float(i));
    for (std::size_t i = 0; i < modeButtons.size(); ++i)
        if (OptionButton* button = modeButtons[i].Get()) button->PlayShowAnimation(0.2f + 0.05f * float(i));

    const TarvoController* controller = Controller(GetEngine());
    // FillContinuePanel uses the controller, the board and the category without checking them, so
    // all three are tested here. A board that is completed or out of time fails the state test and
    // is not offered.
    const bool canContinue = controller && controller->ActiveBoardState == BoardState::BoardActive &&
                             controller->ActiveBoard && controller->ActiveCategory();
    if (Node* header = continueHeader.Get()) header->SetActive(canContinue);
    if (Node* content = continueContent.Get()) content->SetActive(canContinue);
    if (!canContinue) return;
    FillContinuePanel();
    // Cleared before the routine starts, because the fade waits first. Otherwise the panel would
    // stand fully visible during the wait and then drop to 0.
    if (FadeGroup* group = continueItemCanvasGroup.Get()) group->SetAlpha(0);
    StartRoutine(FadeInContinuePanel());
}

Node* UIScreenMain::FocusTarget() const {
    // The button counts only while it and all its parents are active. Failing that, the first
    // category item that still exists is taken, and null is returned when there is none.
    if (Node* button = continueButton.Get(); button && button->ActiveInHierarchy()) return button;
    for (const Handle<CategoryListItem>& item : categoryListItems)
        if (item) return &item->GetNode();
    return nullptr;
}

std::vector<UIScreen::TabStop> UIScreenMain::TabStops() const {
    // An option group lands on its chosen button.
    const auto chosen = [](const std::vector<Handle<OptionButton>>& buttons) -> Node* {
        // If no button is marked as selected, the group's first button is used; an empty group
        // gives null.
        for (const Handle<OptionButton>& b : buttons)
            if (b && b->IsSelected()) return &b->GetNode();
        return buttons.empty() || !buttons.front() ? nullptr : &buttons.front()->GetNode();
    };
    // All four stops are listed whatever their state, so a group may be inactive, as the continue
    // panel is when no board waits, and a target may be null.
    return {{continueContent.Get(), continueButton.Get()},
            {modeButtonContainer.Get(), chosen(modeButtons)},
            {difficultyButtonContainer.Get(), chosen(difficultyButtons)},
            {categoryListContainer.Get(), FirstUsableButton(categoryListContainer.Get())}};
}

void UIScreenMain::FillContinuePanel() {
    // Call only once OnShowing has found canContinue true; the controller, category and board are
    // dereferenced as they are.
    const TarvoController& c = *Controller(GetEngine());
    const CategoryInfo* category = c.ActiveCategory();
    if (Image* icon = continueIconImage.Get()) icon->SetPicture(category->categoryIcon);
    if (Text* name = continueCategoryText.Get()) name->SetText(category->categoryName);
    if (Text* found = continueWordsFoundText.Get())
        found->SetText(Shown("已尋得: {0}/{1}", {std::to_string(c.FoundWords.size()),
                                                 std::to_string(c.ActiveBoard->usedWords.size())}));
    if (Text* time = continueTimeLeftText.Get()) {
        // Set both ways at each fill, since the waiting board may be timed on one showing and
        // untimed on the next.
        time->GetNode().SetActive(c.IsTimedMode());
        time->SetText(Shown("限時: {0}", {TopBar::FormatTime(c.TimeLeftInSeconds())}));
    }
}

// The group is looked up after the wait, not before, because it may have gone in the meantime.
Routine UIScreenMain::FadeInContinuePanel() {
    co_await RealSeconds(0.2);
    if (FadeGroup* group = continueItemCanvasGroup.Get())
        Tween::CanvasGroupAlpha(*group, TweenStyle::EaseOut, 0, 1, 400);
}

// Only changes the page. The board stays as the controller holds it, so the words already found
// are kept.
void UIScreenMain::OnContinueButtonClicked() {
    const Engine& engine = GetEngine();
    if (UIScreenController::Exists(engine))
        UIScreenController::Instance(engine)->Show(GameScreenId, false, true);
}

void UIScreenMain::OnCategoryListItemClicked(int index) {
    const Engine& engine = GetEngine();
    // Started before the page is asked for, so that the game page's OnShowing reads the state of
    // the new board and not of the one before.
    if (TarvoController* controller = Controller(engine)) controller->StartCategory(index);
    if (UIScreenController::Exists(engine))
        UIScreenController::Instance(engine)->Show(GameScreenId, false, true);
}

// The buttons are marked even when there is no controller to store the choice.
void UIScreenMain::OnModeClicked(int index) {
    SetButtonsSelected(modeButtons, index);
    if (TarvoController* controller = Controller(GetEngine())) controller->SetSelectedMode(index);
}

void UIScreenMain::OnDifficultyClicked(int index) {
    SetButtonsSelected(difficultyButtons, index);
    if (TarvoController* controller = Controller(GetEngine())) controller->SetSelectedDifficulty(index);
}

// Goes through every button, so marking one clears the others: index 1 of three gives false, true,
// false. An index outside the list leaves none selected.
void UIScreenMain::SetButtonsSelected(std::vector<Handle<OptionButton>>& buttons, int index) {
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (OptionButton* button = buttons[i].Get()) button->SetIsSelected(int(i) == index);
}

}  // namespace nadi
