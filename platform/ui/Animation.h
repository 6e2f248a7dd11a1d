#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/AnimationClip.h"

namespace nadi {

// Plays named clips on its node. Time runs on scaled time; a clip that does
// not loop holds its last pose when it ends. A negative speed plays backwards
// (start it at its end by setting its time to its length).
class Animation : public Component {
    NADI_COMPONENT(Animation)
public:
    std::vector<ClipPtr> clips;
    std::string defaultClip;        // empty: the first clip
    bool playAutomatically = false; // play the default clip when enabled

    void AddClip(ClipPtr clip);
    bool HasClip(std::string_view name) const;
    const AnimationClip* GetClip(std::string_view name) const;
    bool Play(std::string_view name = {});  // false when there is no such clip
    void PlayQueued(std::string_view name);
    void Stop();
    bool IsPlaying() const { return playing; }
    bool IsPlaying(std::string_view name) const { return playing && current == name; }
    std::string_view CurrentClip() const { return current; }
    float ClipLength(std::string_view name) const;
    // Per clip, as the clip's state would be set.
    void SetSpeed(std::string_view name, float speed);
    float Speed(std::string_view name) const;
    void SetTime(std::string_view name, float t);
    float TimeOf(std::string_view name) const;
    // Applies the pose of `name` at `t` without playing.
    void Sample(std::string_view name, float t);

    void OnEnable() override;
    void Update() override;
    bool WantsFrames() const override { return playing; }

private:
    struct State {
        std::string name;
        float speed = 1;
        float time = 0;
    };
    State& StateFor(std::string_view name);
    const State* FindState(std::string_view name) const;
    std::string DefaultName() const;

    std::vector<State> states;
    std::string current;
    std::vector<std::string> queue;
    bool playing = false;
};

}  // namespace nadi
