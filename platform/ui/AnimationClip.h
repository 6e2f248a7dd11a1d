#pragma once
// Keyframed property tracks, played by Animation and Animator.
#include <memory>
#include <string>
#include <vector>

namespace nadi {

class Node;

enum class AnimProperty {
    PositionX, PositionY,  // anchored position
    ScaleX, ScaleY, Scale,  // Scale sets both
    Rotation,
    SizeX, SizeY,
    ColorR, ColorG, ColorB, Alpha,  // of the node's graphics
    FadeAlpha,                      // of the node's fade group
    FillAmount,                     // of the node's image
    Active,                         // > 0.5 shows the node
};

struct Keyframe {
    float time;
    float value;
};

struct AnimTrack {
    std::string path;  // below the animated node; empty for the node itself
    AnimProperty property;
    std::vector<Keyframe> keys;  // sorted by time; linear in between
    float Evaluate(float t) const;
};

struct AnimationClip {
    std::string name;
    float length = 0;  // 0: the last key's time
    bool loop = false;
    std::vector<AnimTrack> tracks;

    float Length() const;
    // Applies the clip's pose at time t to `root` and the nodes below it.
    void Sample(Node& root, float t) const;
    AnimationClip& Track(AnimProperty property, std::vector<Keyframe> keys, std::string path = {}) {
        tracks.push_back({std::move(path), property, std::move(keys)});
        return *this;
    }
};
using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace nadi
