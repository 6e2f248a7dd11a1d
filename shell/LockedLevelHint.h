#pragma once
// What a tap on a locked level button says: the button shakes, and for a
// moment a label names the level to play and how many points it still needs
// ("先在第 1 關 / 拿到 1400 分 / 還差 500 分"), which the voice says too while
// the sound is on, so a child (or a parent) learns what opens it. Levels open
// one after another, so the level named is the last open one, however far
// down the locked level lies. It sits on
// a cover over the locked button: a button of its own, so that a tap, or the
// arrows and Enter, reach it where the locked button refuses them. The cover
// goes with the padlock once the level opens.
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace nadi {

class Engine;
class Node;
class Text;

class LockedLevelHint : public Component {
    NADI_COMPONENT(LockedLevelHint)
public:
    Handle<Node> levelButton;   // shakes with its "Shake" clip
    Handle<Text> hint;          // shown for `showSeconds`, on the button
    std::string previousScene;  // the level whose score opens this one
    float showSeconds = 2.5f;   // real time

    LockedLevelHint();
    void Show();  // bound to the cover's button
    bool Showing() const { return left > 0; }

    // The hint's lines for a locked level whose level before is
    // `previousScene`, from the level table and the stored high scores; the
    // points alone ("還差 500 分") when the table does not list it.
    static std::string HintFor(Engine& engine, std::string_view previousScene);

    void Update() override;
    bool WantsFrames() const override { return Showing(); }  // the menu may sleep while no hint shows
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

private:
    float left = 0;
};

}  // namespace nadi
