#pragma once
// The small pieces the game fixtures build their scenes from, and the
// helpers that read them back: plain nodes at a place, labels, one-clip
// animations, and a label's text or a node's visibility by path.
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Node.h"
#include "platform/fakes/Harness.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AnimationClip.h"
#include "platform/ui/Text.h"

namespace nadi::test {

// A clip that grows its node a little over `length` seconds.
inline ClipPtr Clip(std::string name, float length) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->Track(AnimProperty::Scale, {{0, 1}, {length, 1.2f}});
    return clip;
}

// A child at `position` (its lower left corner) with `size`.
inline Node* Add(Node& parent, std::string name, Vec2 position = {0, 0}, Vec2 size = {100, 100}) {
    Node* n = parent.AddChild(std::move(name));
    n->rect.Place({0, 0}, position, size, {0, 0});
    return n;
}

inline Text* AddLabel(Node& parent, std::string name, Vec2 position = {0, 0}) {
    return Add(parent, std::move(name), position, {200, 50})->AddComponent<Text>();
}

inline void AddAnimation(Node& node, std::string clip) {
    node.AddComponent<Animation>()->AddClip(Clip(std::move(clip), 0.3f));
}

// The text of the label at a control-mode path (or a global name).
inline std::string LabelAt(Harness& h, std::string_view path) {
    Node* n = h.Resolve(path);
    return n && n->Get<Text>() ? n->Get<Text>()->text : "<missing " + std::string(path) + ">";
}

inline bool ShownAt(Harness& h, std::string_view path) {
    Node* n = h->ResolvePath(path);
    return n && n->ActiveInHierarchy();
}

}  // namespace nadi::test
