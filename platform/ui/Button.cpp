/*
 * Turns pointer events and direct Click calls into listener calls, and passes a colour for the
 * button's state on to the graphics of its node. The pointer handlers set the pressed and hovered
 * flags and tint again at once; Update tints too, because the focus, `interactable` and the fade
 * groups above can change without an event here. A click runs the listeners first and the named
 * calls after them.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/Graphic.h"

namespace nadi {

int Button::AddListener(Listener listener) {
    // Wrapped to ignore the sender, so both kinds of listener share one list, one order and one
    // run of ids.
    return AddListener(SenderListener([plain = std::move(listener)](Button&) { plain(); }));
}

int Button::AddListener(SenderListener listener) {
    listeners.emplace_back(nextListenerId, std::move(listener));
    // Ids count up from 1 and are not handed out again after a removal, so an old id cannot remove
    // a newer listener.
    return nextListenerId++;
}

void Button::RemoveListener(int id) {
    std::erase_if(listeners, [&](auto& l) { return l.first == id; });
}

void Button::RemoveAllListeners() {
    listeners.clear();
    calls.clear();
}

void Button::AddCall(Component& target, std::string operation) {
    calls.push_back({Handle<Component>(&target), std::move(operation)});
}

void Button::RemapReferences(const CloneMap& map) {
    for (auto& c : calls) map.Remap(c.target);
}

bool Button::IsInteractable() const {
    return interactable && IsActiveAndEnabled() && FadeGroup::ControlsAllowed(GetNode());
}

void Button::Click() {
    if (!IsInteractable()) return;
    // A listener may add or remove listeners, or destroy this button.
    auto copy = listeners;
    auto callsCopy = calls;
    // Goes null when a listener destroys the button, and is checked before each call that follows.
    // A listener removed during the click still runs this time, since the copy is walked.
    Handle<Component> self(this);
    for (auto& l : copy) {
        if (!self) return;
        l.second(*this);
    }
    for (auto& c : callsCopy) {
        if (!self) return;
        if (Component* target = c.target.Get()) target->CallOperation(c.operation);
    }
}

void Button::ApplyTint(bool live) {
    Color c = colors.normal;
    // The order decides: disabled beats pressed, pressed beats hovered, hovered beats selected.
    if (!(interactable && live && FadeGroup::ControlsAllowed(GetNode()))) c = colors.disabled;
    else if (pressed) c = colors.pressed;
    else if (hovered) c = colors.highlighted;
    else if (auto* f = GetEngine().CurrentFocus(); f && f->Selected() == NodePtr()) c = colors.selected;
    // Asked every frame; the graphics are looked at only when the tint or
    // the node (a graphic added, say) changed since it was last given.
    Node& node = GetNode();
    if (givenTo == &node && given == c && givenAt == node.ChangedAt()) return;
    // Images and texts are the graphics; their role says so without a cast.
    for (auto& comp : node.Components())
        if (const DrawRole role = comp->Role(); role == DrawRole::Image || role == DrawRole::Text)
            static_cast<Graphic*>(comp.get())->SetStateTint(c);
    given = c;
    givenTo = &node;
    // Read after the loop, because a graphic that takes a new tint marks the node changed; an
    // earlier stamp would look out of date on the next call.
    givenAt = node.ChangedAt();
}

void Button::Update() { ApplyTint(true); }

void Button::OnDisable() {
    // Cleared so that a button switched off in mid-press does not come back looking held.
    pressed = false;
    hovered = false;
    ApplyTint();
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable()) return;
    pressed = true;
    if (auto* f = GetEngine().CurrentFocus()) f->SetSelected(NodePtr());
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    pressed = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::OnPointerEnter(const PointerEventData&) {
    hovered = true;
    ApplyTint();
}

void Button::OnPointerExit(const PointerEventData&) {
    hovered = false;
    ApplyTint();
}

}  // namespace nadi
