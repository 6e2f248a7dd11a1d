/*
 * Connects one option button to its owner: Setup stores a number and a callback, and a click
 * passes that number back through the callback. The button does not change its own chosen state
 * when clicked; the owner does that through SetIsSelected, which recolours the background, while
 * Update keeps the label colour in step with the state.
 */
#include "tarvo/OptionButton.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/services/IResources.h"
#include "platform/tools/Tween.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nadi {

void OptionButton::Setup(const std::string& label, int index_, OnOptionClicked callback) {
    index = index_;
    onOptionClicked = std::move(callback);
    if (Text* text = uiText.Get()) text->SetText(label);
    // Setup can run again on the same button; without this, listeners from earlier calls would
    // stay and one click would call the callback several times.
    RemoveAllListeners();
    const Handle<OptionButton> self(this);
    AddListener([self] {
        if (OptionButton* button = self.Get()) button->OnClicked();
    });
    SetIsSelected(isSelected);
}

void OptionButton::ShowMarks(std::string_view picture, int count) {
    Node* row = uiMarks.Get();
    if (!row) return;
    const Picture mark = GetEngine().Resources().LoadPicture(picture);
    for (int i = 0; i < row->ChildCount(); ++i) {
        Node* n = row->ChildAt(i);
        // With a count of 2 and three children, marks 0 and 1 show and mark 2 hides; a count of 0
        // hides the whole row.
        if (i >= count) {
            n->Hide();
            continue;
        }
        if (auto* image = n->Get<Image>()) image->SetPicture(mark);
        n->Show();
    }
}

void OptionButton::OnClicked() {
    if (onOptionClicked) onOptionClicked(index);
}

void OptionButton::SetIsSelected(bool selected) {
    isSelected = selected;
    colors.normal = selected ? bkgSelectedColor : bkgNormalColor;
    // The keys' ring marks the focus: a chosen option keeps its yellow under it.
    colors.selected = colors.normal;
}

Color OptionButton::LabelColour() const {
    // The order of the tests decides when several states hold at once: a button that is both
    // pressed and hovered takes the pressed colour.
    if (!IsInteractable()) return textDisabledColor;
    if (IsPressed()) return textPressedColor;
    if (IsHovered()) return textHighlightedColor;
    return isSelected ? textSelectedColor : textNormalColor;
}

void OptionButton::Update() {
    Button::Update();
    // A button that holds the keyboard focus keeps the colour it had, unless it
    // is being pressed or pointed at (a press also gives it the focus).
    if (const FocusManager* focus = GetEngine().CurrentFocus();
        focus && focus->Selected() == &GetNode() && IsInteractable() && !IsPressed() && !IsHovered())
        return;
    if (Text* text = uiText.Get()) text->SetColor(LabelColour());
}

void OptionButton::PlayShowAnimation(float delay) {
    // Made invisible at once rather than in the routine, so the button does not show during the
    // delay.
    if (FadeGroup* group = canvasGroup.Get()) group->SetAlpha(0);
    StartRoutine(FadeInAfter(delay));
}

Routine OptionButton::FadeInAfter(float delay) {
    if (delay > 0) co_await RealSeconds(delay);
    if (FadeGroup* group = canvasGroup.Get()) Tween::CanvasGroupAlpha(*group, TweenStyle::EaseOut, 0, 1, 400);
}

void OptionButton::RemapReferences(const CloneMap& map) {
    Button::RemapReferences(map);
    map.Remap(uiText);
    map.Remap(canvasGroup);
    map.Remap(uiMarks);
}

}  // namespace nadi
