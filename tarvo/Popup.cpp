#include "tarvo/Popup.h"

#include "platform/core/Node.h"
#include "platform/tools/Tween.h"
#include "platform/ui/FadeGroup.h"

namespace nadi {

void Popup::Start() {
    SetDisplay(false, false, true);
}

void Popup::SetDisplay(bool display, bool animate, bool force) {
    if (IsDisplayed == display && !force) return;
    IsDisplayed = display;
    FadeGroup* group = canvasGroup.Get();
    if (group) {
        group->interactable = display;
        group->blocksRaycasts = display;
    }
    const float from = display ? 0.f : 1.f;
    const float to = display ? 1.f : 0.f;
    Node* container = uiContainer.Get();
    if (!animate) {
        if (container) container->rect.localScale = {to, to};
        if (group) group->alpha = to;
        return;
    }
    const float ms = float(animationDuration);
    if (container) {
        Tween::ScaleX(*container, TweenStyle::EaseOut, from, to, ms);
        Tween::ScaleY(*container, TweenStyle::EaseOut, from, to, ms);
    }
    if (group) Tween::CanvasGroupAlpha(*group, TweenStyle::EaseOut, from, to, ms);
}

}  // namespace nadi
