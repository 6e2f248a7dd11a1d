/*
 * Runs a set of named states, each with an optional clip, one state at a time. Play enters a state
 * and shows its first pose, Update advances the clip, and a clip that ends without looping may
 * lead on to the next state.
 */
#include "platform/ui/Animator.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace nadi {

void Animator::AddState(std::string name, ClipPtr clip, std::string next) {
    states.push_back({std::move(name), std::move(clip), std::move(next)});
}

const Animator::StateDef* Animator::Find(std::string_view name) const {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animator::HasState(std::string_view name) const { return Find(name) != nullptr; }

void Animator::Play(std::string_view state) {
    const StateDef* s = Find(state);
    if (!s) {
        Log::Warning("Animator has no state '" + std::string(state) + "'.");
        return;
    }
    current = s->name;
    time = 0;
    if (s->clip) s->clip->Sample(GetNode(), 0);
}

void Animator::OnEnable() {
    // A state entered earlier is kept, so enabling again does not restart the default one.
    if (current.empty() && !defaultState.empty()) Play(defaultState);
}

bool Animator::WantsFrames() const {
    const StateDef* s = Find(current);
    if (!s || !s->clip || speed == 0) return false;
    // Scaled time: on a paused game (a start card, the pause screen) nothing
    // moves until the clock runs again, and that change wakes the frame.
    if (GetTime().timeScale <= 0) return false;
    // A finished clip still asks for a frame while a different next state waits, because Update
    // makes the switch. A state that names itself as next counts as staying.
    return s->clip->loop || time < s->clip->Length() || (!s->next.empty() && s->next != current);
}

void Animator::Update() {
    const StateDef* s = Find(current);
    if (!s || !s->clip) return;
    const float len = s->clip->Length();
    time += GetTime().deltaTime * speed;
    if (s->clip->loop && len > 0) {
        while (time > len) time -= len;
    } else if (time >= len) {
        time = len;
        // The end pose is written before the switch, so properties the next clip does not touch
        // keep their final values.
        s->clip->Sample(GetNode(), time);
        if (!s->next.empty() && s->next != current) Play(s->next);
        return;
    }
    s->clip->Sample(GetNode(), time);
}

}  // namespace nadi
