#include "tarvo/Popup.h"

#include "platform/core/Node.h"
#include "platform/tools/Tween.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/FocusScope.h"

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
    // While it is up, the arrows and Enter stay on its buttons.
    if (auto* scope = GetComponent<FocusScope>()) scope->SetEnabled(display);
    const float from = display ? 0.f : 1.f;
    const float to = display ? 1.f : 0.f;
    Node* container = uiContainer.Get();
    // A pop still running from an earlier call would carry on over this one and
    // leave the panel drawn while it no longer takes taps (or the other way round).
    if (container) {
        Tween::RemoveTween(*container, TweenType::ScaleX);
        Tween::RemoveTween(*container, TweenType::ScaleY);
    }
    if (group) Tween::RemoveTween(group->GetNode(), TweenType::CanvaGroup);
    if (!animate) {
        if (container) container->EditRect().localScale = {to, to};
        if (group) group->SetAlpha(to);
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
