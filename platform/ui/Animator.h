#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/AnimationClip.h"

namespace nadi {

// Named states, each playing one clip; the current state's name is what the
// game and the control mode's dump read.
class Animator : public Component {
    NADI_COMPONENT(Animator)
public:
    struct StateDef {
        std::string name;
        ClipPtr clip;  // may be empty: a state that only holds its pose
        std::string next;  // state entered when a non-looping clip ends; empty: stay
    };
    std::vector<StateDef> states;
    std::string defaultState;
    float speed = 1;

    void AddState(std::string name, ClipPtr clip, std::string next = {});
    bool HasState(std::string_view name) const;
    void Play(std::string_view state);
    const std::string& CurrentState() const { return current; }
    float StateTime() const { return time; }
    bool IsInTransition() const { return false; }

    void OnEnable() override;
    void Update() override;
    bool WantsFrames() const override;  // while the current clip loops or has not ended

private:
    const StateDef* Find(std::string_view name) const;
    std::string current;
    float time = 0;
};

}  // namespace nadi
