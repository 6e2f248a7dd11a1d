/*
 * Turns the frame's pointer samples into calls on PointerHandler components. A hit test finds the
 * topmost graphic that takes taps, and the nearest enabled handler at or above it gets the press.
 * Presses are remembered by pointer id, so that drags and the release reach the same handler
 * wherever the pointer goes. Handlers are kept as Handles and asked for again before use, since
 * one may be gone by then.
 */
#include "platform/ui/PointerDispatcher.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/services/InputState.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/Graphic.h"

namespace nadi {

namespace {
Node* HitNode(Node& node, Vec2 point, bool raycastsAllowed) {
    if (!node.ActiveSelf() || node.IsDestroying()) return nullptr;
    // The flag is passed down by value and only ever cleared, so a fade group further down cannot
    // make its branch take taps again.
    if (auto* g = node.Get<FadeGroup>(); g && g->IsEnabled() && !g->blocksRaycasts) raycastsAllowed = false;
    // Later siblings are drawn on top, so they are asked first.
    for (int i = node.ChildCount() - 1; i >= 0; --i)
        if (Node* hit = HitNode(*node.ChildAt(i), point, raycastsAllowed)) return hit;
    // A root has no parent and is never a hit itself, only its descendants are.
    if (!raycastsAllowed || !node.Parent()) return nullptr;
    for (auto& c : node.Components()) {
        auto* g = dynamic_cast<Graphic*>(c.get());
        if (g && g->IsEnabled() && g->raycastTarget && node.ContainsWorldPoint(point)) return &node;
    }
    return nullptr;
}

Component* NearestHandler(Node* node) {
    for (Node* n = node; n; n = n->Parent())
        for (auto& c : n->Components())
            if (dynamic_cast<PointerHandler*>(c.get()) && c->IsEnabled()) return c.get();
    return nullptr;
}
}  // namespace

Node* PointerDispatcher::HitTest(Engine& engine, Vec2 point) {
    // Kept nodes (banners, ad panels) are drawn over the scene.
    if (Node* hit = HitNode(engine.PersistentRoot(), point, true)) return hit;
    return HitNode(engine.SceneRoot(), point, true);
}

Component* PointerDispatcher::HandlerAt(Engine& engine, Vec2 point) { return NearestHandler(HitTest(engine, point)); }

void PointerDispatcher::Process(Engine& engine) {
    for (const PointerSample& s : engine.Input().Pointers()) {
        if (s.id < 0 && s.phase == PointerPhase::Move) {
            Component* over = HandlerAt(engine, s.position);
            if (over != hovered.Get()) {
                PointerEventData e{s.id, s.position, s.position, {0, 0}, false};
                if (Component* old = hovered.Get()) dynamic_cast<PointerHandler*>(old)->OnPointerExit(e);
                hovered = Handle<Component>(over);
                if (over) dynamic_cast<PointerHandler*>(over)->OnPointerEnter(e);
            }
        }
        auto it = std::find_if(presses.begin(), presses.end(), [&](auto& p) { return p.pointerId == s.id; });
        if (s.phase == PointerPhase::Down) {
            // A press left over under the same id is dropped without OnPointerUp, so that an id
            // has at most one entry.
            if (it != presses.end()) presses.erase(it);
            Component* handler = HandlerAt(engine, s.position);
            // A press anywhere but on the focused control takes the focus away
            // (a button that is pressed then takes it itself).
            if (FocusManager* focus = engine.CurrentFocus()) {
                Node* pressedControl = handler && dynamic_cast<Button*>(handler) ? handler->NodePtr() : nullptr;
                if (focus->Selected() != pressedControl) focus->SetSelected(nullptr);
            }
            if (!handler) continue;
            presses.push_back({s.id, Handle<Component>(handler), s.position, s.position, false});
            PointerEventData e{s.id, s.position, s.position, {0, 0}, false};
            dynamic_cast<PointerHandler*>(handler)->OnPointerDown(e);
        } else if (s.phase == PointerPhase::Move) {
            if (it == presses.end()) continue;
            Component* handler = it->handler.Get();
            if (!handler) continue;
            // With a threshold of 5, a press at (10, 10) becomes a drag at (13, 14), exactly 5
            // away. It then stays a drag even if the pointer comes back.
            if (!it->dragging && Vec2::Distance(s.position, it->pressPosition) >= dragThreshold) it->dragging = true;
            PointerEventData e{s.id, s.position, it->pressPosition, s.position - it->lastPosition, it->dragging};
            // Updated on moves below the threshold too, so the first OnDrag carries only the last
            // step as its delta, not the whole way from the press.
            it->lastPosition = s.position;
            if (it->dragging) dynamic_cast<PointerHandler*>(handler)->OnDrag(e);
        } else {
            if (it == presses.end()) continue;
            // Copied because erasing the entry invalidates the iterator, while the calls below
            // still need its data.
            Press press = *it;
            presses.erase(it);
            Component* handler = press.handler.Get();
            if (!handler) continue;
            PointerEventData e{s.id, s.position, press.pressPosition, s.position - press.lastPosition, press.dragging};
            dynamic_cast<PointerHandler*>(handler)->OnPointerUp(e);
            // OnPointerUp may have destroyed the handler, so the handle is read again. A drag that
            // ends over its own handler still counts as a click, with `dragging` set in the event.
            if (press.handler.Get() && HandlerAt(engine, s.position) == press.handler.Get())
                dynamic_cast<PointerHandler*>(press.handler.Get())->OnPointerClick(e);
        }
    }
}

}  // namespace nadi
