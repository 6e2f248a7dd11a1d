#include "platform/ui/FocusManager.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/services/InputState.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/FocusScope.h"

namespace nadi {

void FocusManager::OnEnable() {
    GetEngine().RegisterFocus(this);
    FocusRing::Ensure(GetEngine());
}
void FocusManager::OnDisable() { GetEngine().UnregisterFocus(this); }

void FocusManager::SetSelected(Node* node) { selected = Handle<Node>(node); }

void FocusManager::RemapReferences(const CloneMap& map) { map.Remap(firstSelected); }

namespace {
// The node a control stands in a row or grid of: its parent, past any frame
// that holds it alone (a switch on its round back).
const Node* GroupOf(const Node& control) {
    const Node* group = control.Parent();
    while (group && group->ChildCount() == 1 && group->Parent()) group = group->Parent();
    return group;
}

// The buttons the focus may move among: those of the screen on top, or all.
void CollectButtons(Engine& engine, const FocusScope* scope, std::vector<Button*>& out) {
    if (scope) {
        scope->NodePtr()->CollectInChildren(out, false);
        return;
    }
    // Kept nodes are collected before the scene, so with no start node set, a usable button there
    // is taken first.
    engine.PersistentRoot().CollectInChildren(out, false);
    engine.SceneRoot().CollectInChildren(out, false);
}
}  // namespace

Node* FocusManager::SelectedUsable() const {
    Node* n = selected.Get();
    if (!n || !n->ActiveInHierarchy()) return nullptr;
    if (const FocusScope* scope = FocusScope::Topmost(GetEngine()); scope && !scope->Holds(*n)) return nullptr;
    return n;
}

void FocusManager::Move(Vec2 direction) {
    const FocusScope* scope = FocusScope::Topmost(GetEngine());
    std::vector<Button*> buttons;
    CollectButtons(GetEngine(), scope, buttons);
    Node* current = SelectedUsable();
    if (!current) {
        // Nothing usable selected yet: the first move only lands somewhere.
        Node* start = scope ? scope->firstSelected.Get() : nullptr;
        if (!start || !start->ActiveInHierarchy()) start = firstSelected.Get();
        if (start && start->ActiveInHierarchy() && (!scope || scope->Holds(*start))) {
            selected = Handle<Node>(start);
            ++moves;
            return;
        }
        for (Button* b : buttons)
            if (b->IsInteractable() && b->keyStop) {
                selected = Handle<Node>(b->NodePtr());
                ++moves;
                return;
            }
        return;
    }
    // The best candidate lies ahead and close: score = projection / distance².
    const Vec2 from = current->WorldCenter();
    const float len = direction.Length();
    if (len <= 0) return;
    const Vec2 dir = direction / len;
    // A control of the same group in the same row (or column) as the current
    // one comes first, however close another control off it lies: Right
    // along a row of buttons stays in the row rather than jumping into a grid
    // above it.
    const Rect here = current->WorldBounds();
    const bool across = dir.x != 0;
    auto inLine = [&](const Node& n) {
        const Rect r = n.WorldBounds();
        return across ? r.y < here.y + here.height && here.y < r.y + r.height
                      : r.x < here.x + here.width && here.x < r.x + r.width;
    };
    Node* best = nullptr;
    float bestScore = 0;
    bool bestInLine = false;
    for (Button* b : buttons) {
        Node* n = b->NodePtr();
        if (n == current || !b->IsInteractable() || !b->keyStop) continue;
        if (wrapAmongSiblings && n->Parent() != current->Parent()) continue;
        const Vec2 d = n->WorldCenter() - from;
        const float dot = d.x * dir.x + d.y * dir.y;
        if (dot <= 0.01f) continue;
        const float score = dot / (d.x * d.x + d.y * d.y);
        const bool line = GroupOf(*n) == GroupOf(*current) && inLine(*n);
        if ((line && !bestInLine) || (line == bestInLine && score > bestScore)) {
            bestScore = score;
            best = n;
            bestInLine = line;
        }
    }
    if (!best && wrapAmongSiblings) best = WrapTarget(*current, dir, buttons);
    if (best) {
        selected = Handle<Node>(best);
        ++moves;
    }
}

Node* FocusManager::WrapTarget(const Node& current, Vec2 dir, const std::vector<Button*>& buttons) const {
    // Round to the far end of the same row or column: the sibling behind
    // that lies closest to the line through the current one, and of those
    // the farthest back.
    const Vec2 from = current.WorldCenter();
    Node* best = nullptr;
    float bestOff = 0, bestBack = 0;
    for (Button* b : buttons) {
        Node* n = b->NodePtr();
        if (n == &current || n->Parent() != current.Parent() || !b->IsInteractable() || !b->keyStop) continue;
        const Vec2 d = n->WorldCenter() - from;
        const float back = -(d.x * dir.x + d.y * dir.y);
        if (back <= 0.01f) continue;
        const float off = std::fabs(d.x * dir.y - d.y * dir.x);
        // Within a pixel counts as the same line.
        if (!best || off < bestOff - 1 || (std::fabs(off - bestOff) <= 1 && back > bestBack)) {
            best = n;
            bestOff = off;
            bestBack = back;
        }
    }
    return best;
}

void FocusManager::Process() {
    if (!IsActiveAndEnabled()) return;
    // Kept on its one control: also when something else put the focus where
    // keys cannot reach it.
    if (keepFirstSelected && !SelectedUsable())
        if (Node* first = firstSelected.Get(); first && first->ActiveInHierarchy()) selected = Handle<Node>(first);
    const InputState& in = GetEngine().Input();
    const float h = in.GetAxis("Horizontal"), v = in.GetAxis("Vertical");
    const double now = GetEngine().GetTime().unscaledTime;
    if (std::fabs(h) > 0.5f || std::fabs(v) > 0.5f) {
        // One step per press, then a steady repeat while held.
        // While the ring is hidden (nothing pressed yet, or a finger in use)
        // the first press only shows it round the control already chosen:
        // the child sees where they are before the keys move them.
        const FocusRing* ring = &FocusRing::Ensure(GetEngine());
        const bool ringHidden = ring && !ring->ForKeys() && SelectedUsable();
        if (!moving && ringHidden) {
            nextRepeat = now + repeatDelay;
            moving = true;
        } else if (!moving || now + 1e-9 >= nextRepeat) {
            Vec2 dir = std::fabs(h) >= std::fabs(v) ? Vec2{h > 0 ? 1.0f : -1.0f, 0} : Vec2{0, v > 0 ? 1.0f : -1.0f};
            Move(dir);
            nextRepeat = now + (moving ? repeatRate : repeatDelay);
            moving = true;
        }
    } else {
        moving = false;
    }
    if (in.GetButtonDown("Submit")) {
        if (Node* n = SelectedUsable())
            if (auto* b = n->Get<Button>()) b->Click();
    } else if (in.BackKeyDown()) {
        if (const FocusScope* scope = FocusScope::Topmost(GetEngine()))
            if (Node* back = scope->backButton.Get(); back && back->ActiveInHierarchy())
                if (auto* b = back->Get<Button>(); b && b->IsInteractable()) b->Click();
    }
}

}  // namespace nadi
