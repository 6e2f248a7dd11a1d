/*
 * Carries a component's calls to the engine its node belongs to, where routines, delayed calls and
 * destroy requests are kept under this component. Without an owner or an engine those calls do
 * nothing, or hand the routine back unstarted. Named operations and message handlers stay in the
 * component itself, and the engine's delayed calls come back to it through CallOperation.
 * SetEnabled keeps the wanted flag apart from the delivered OnEnable, so the two calls stay
 * paired.
 */
#include "platform/core/Component.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"

namespace nadi {

void RoutinePromise::unhandled_exception() noexcept {
    // Exceptions never cross the frame loop: the routine ends here.
    try {
        // Rethrown on the spot so that the handlers below can tell a std::exception, whose text is
        // logged, from anything else.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("A routine stopped with an exception: ") + e.what());
    } catch (...) {
        Log::Error("A routine stopped with an unknown exception.");
    }
}

// The members not listed take their defaults, so a copy has no owner and goes through its own
// Awake, OnEnable and Start.
Component::Component(const Component& other)
    : enabled(other.enabled), operations(other.operations), handlers(other.handlers) {}

Engine& Component::GetEngine() const { return *owner->GetEngine(); }

const Time& Component::GetTime() const { return owner->GetEngine()->GetTime(); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (owner) owner->MarkChanged();
    Engine* e = owner ? owner->GetEngine() : nullptr;
    // Before Awake or on a hidden node just the flag is stored; InitializeTree reads it when the
    // node is shown.
    if (!e || !e->IsLive() || !owner->ActiveInHierarchy() || !awoken) return;
    if (enabled && !enabledState) {
        e->NoteActivity();
        enabledState = true;
        OnEnable();
        if (!started) e->InitializeComponent(*this);  // queues the scene-start call
    } else if (!enabled && enabledState) {
        enabledState = false;
        OnDisable();
    }
}

bool Component::IsActiveAndEnabled() const { return owner && enabled && owner->ActiveInHierarchy(); }

Routine Component::StartRoutine(Routine routine) {
    if (!owner || !owner->GetEngine()) return routine;
    return owner->GetEngine()->StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(const Routine& routine) {
    if (owner && owner->GetEngine()) owner->GetEngine()->StopRoutine(routine);
}

void Component::StopAllRoutines() {
    if (owner && owner->GetEngine()) owner->GetEngine()->StopAllRoutines(*this);
}

bool Component::CallOperation(std::string_view name) {
    for (auto& op : operations)
        if (op.name == name) {
            op.call(*this);
            return true;
        }
    return false;
}

bool Component::HasOperation(std::string_view name) const {
    return std::any_of(operations.begin(), operations.end(), [&](auto& op) { return op.name == name; });
}

void Component::Invoke(std::string name, float delaySeconds) {
    if (owner && owner->GetEngine()) owner->GetEngine()->Invoke(*this, std::move(name), delaySeconds);
}

void Component::CancelInvoke() {
    if (owner && owner->GetEngine()) owner->GetEngine()->CancelInvokes(*this);
}

bool Component::IsInvoking(std::string_view name) const {
    return owner && owner->GetEngine() && owner->GetEngine()->IsInvoking(*this, name);
}

bool Component::HandleMessage(std::string_view name, const std::any& arg) {
    bool handled = false;
    // Unlike CallOperation, which stops at the first match, this runs each handler of that name in
    // the order added.
    for (auto& h : handlers)
        if (h.name == name) {
            h.call(*this, arg);
            handled = true;
        }
    return handled;
}

void Component::Destroy() {
    if (owner && owner->GetEngine()) owner->GetEngine()->RequestDestroy(*this);
}

}  // namespace nadi
