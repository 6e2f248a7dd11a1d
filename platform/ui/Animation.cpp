/*
 * Plays one clip at a time and keeps a speed and a time for each clip name. Play picks the clip,
 * sets its starting time and shows the first pose at once; Update then advances that time, wraps
 * or stops at the ends, and samples the clip onto the node. When a clip ends, the next queued name
 * is played.
 */
#include "platform/ui/Animation.h"

#include "platform/core/Engine.h"

namespace nadi {

void Animation::AddClip(ClipPtr clip) {
    if (clip) clips.push_back(std::move(clip));
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
    for (auto& c : clips)
        if (c && c->name == name) return c.get();
    return nullptr;
}

bool Animation::HasClip(std::string_view name) const { return GetClip(name) != nullptr; }

std::string Animation::DefaultName() const {
    if (!defaultClip.empty()) return defaultClip;
    return clips.empty() || !clips.front() ? std::string() : clips.front()->name;
}

// Adds a missing entry with speed 1 and time 0, even for a name that has no clip yet, so a speed
// can be set before the clip is added. Adding may move the vector's storage, so a returned
// reference must not be held across another call.
Animation::State& Animation::StateFor(std::string_view name) {
    for (auto& s : states)
        if (s.name == name) return s;
    states.push_back({std::string(name), 1, 0});
    return states.back();
}

const Animation::State* Animation::FindState(std::string_view name) const {
    for (auto& s : states)
        if (s.name == name) return &s;
    return nullptr;
}

bool Animation::Play(std::string_view name) {
    const std::string n = name.empty() ? DefaultName() : std::string(name);
    const AnimationClip* clip = GetClip(n);
    if (!clip) return false;
    // With speed -1 and length 2, a time of 0 starts the clip at 2, while a time set to 1.5
    // beforehand starts it at 1.5.
    State& s = StateFor(n);
    // Playing again rewinds; a backwards clip whose time was set keeps it.
    if (s.speed >= 0) s.time = 0;
    else if (s.time <= 0) s.time = clip->Length();
    current = n;
    playing = true;
    queue.clear();
    clip->Sample(GetNode(), s.time);
    return true;
}

void Animation::PlayQueued(std::string_view name) {
    if (!playing) {
        Play(name);
        return;
    }
    queue.emplace_back(name);
}

// Speeds are kept, and the node stays in the pose last sampled.
void Animation::Stop() {
    playing = false;
    queue.clear();
    for (auto& s : states) s.time = 0;
}

float Animation::ClipLength(std::string_view name) const {
    const AnimationClip* c = GetClip(name);
    return c ? c->Length() : 0;
}

void Animation::SetSpeed(std::string_view name, float speed) { StateFor(name).speed = speed; }

float Animation::Speed(std::string_view name) const {
    const State* s = FindState(name);
    return s ? s->speed : 1;
}

void Animation::SetTime(std::string_view name, float t) { StateFor(name).time = t; }

float Animation::TimeOf(std::string_view name) const {
    const State* s = FindState(name);
    return s ? s->time : 0;
}

void Animation::Sample(std::string_view name, float t) {
    if (const AnimationClip* c = GetClip(name)) c->Sample(GetNode(), t);
}

void Animation::OnEnable() {
    if (playAutomatically && !playing) Play();
}

void Animation::Update() {
    if (!playing) return;
    const AnimationClip* clip = GetClip(current);
    if (!clip) {
        playing = false;
        return;
    }
    State& s = StateFor(current);
    const float len = clip->Length();
    s.time += GetTime().deltaTime * s.speed;
    bool ended = false;
    // Subtracting whole lengths keeps the remainder: with length 2, a time of 2.3 becomes 0.3. A
    // looping clip of length 0 must take the branches below, since this wrap would never finish.
    if (clip->loop && len > 0) {
        while (s.time > len) s.time -= len;
        while (s.time < 0) s.time += len;
    } else if (s.time >= len && s.speed >= 0) {
        s.time = len;
        ended = true;
    } else if (s.time <= 0 && s.speed < 0) {
        s.time = 0;
        ended = true;
    }
    clip->Sample(GetNode(), s.time);
    if (ended) {
        playing = false;
        if (!queue.empty()) {
            const std::string next = queue.front();
            queue.erase(queue.begin());
            // Play clears the queue, so the names still waiting are set aside and put back after
            // it.
            auto rest = queue;
            Play(next);
            queue = rest;
        }
    }
}

}  // namespace nadi
