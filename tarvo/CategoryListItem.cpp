/*
 * Fills one list entry, passes its index to a callback when clicked and plays its entrance.
 * PlayShowAnimation sets the starting pose at once, and the routine it starts waits out the delay
 * before tweening to the resting pose.
 */
#include "tarvo/CategoryListItem.h"

#include "platform/core/Node.h"
#include "platform/tools/Tween.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nadi {

void CategoryListItem::Setup(const std::string& name, Picture icon, int index_, OnButtonClicked callback) {
    index = index_;
    onButtonClicked = std::move(callback);
    if (Text* text = categoryNameText.Get()) text->SetText(name);
    if (Image* image = categoryIconImage.Get()) image->SetPicture(std::move(icon));
}

void CategoryListItem::OnClicked() {
    if (onButtonClicked) onButtonClicked(index);
}

void CategoryListItem::PlayShowAnimation(float delay) {
    Node* ui = itemUI.Get();
    if (ui) {
        // Set before the wait, so a delayed item does not show in its final place first.
        ui->EditRect().anchoredPosition.y = animStartY;
        ui->EditRect().localScale = {animStartScale, animStartScale};
    }
    if (FadeGroup* group = itemCanvasGroup.Get()) group->SetAlpha(0);
    StartRoutine(RiseAfter(delay));
}

Routine CategoryListItem::RiseAfter(float delay) {
    if (delay > 0) co_await RealSeconds(delay);
    // The handles are read again here because the nodes may have gone during the wait. The delay
    // is in seconds, the tween time in milliseconds.
    if (Node* ui = itemUI.Get()) {
        Tween::PositionY(*ui, TweenStyle::EaseOut, animStartY, 0, animDuration)->useRectTransform = true;
        Tween::ScaleX(*ui, TweenStyle::EaseOut, animStartScale, 1, animDuration);
        Tween::ScaleY(*ui, TweenStyle::EaseOut, animStartScale, 1, animDuration);
    }
    if (FadeGroup* group = itemCanvasGroup.Get())
        Tween::CanvasGroupAlpha(*group, TweenStyle::EaseOut, 0, 1, animDuration);
}

// Points a copied item at its own parts instead of the source's.
void CategoryListItem::RemapReferences(const CloneMap& map) {
    map.Remap(itemUI);
    map.Remap(itemCanvasGroup);
    map.Remap(categoryNameText);
    map.Remap(categoryIconImage);
}

}  // namespace nadi
