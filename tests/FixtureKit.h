#pragma once
// The small pieces the game fixtures build their scenes from, and the
// helpers that read them back: plain nodes at a place, labels, one-clip
// animations, and a label's text or a node's visibility by path.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Node.h"
#include "platform/fakes/Harness.h"
#include "platform/ui/Animation.h"
#include "platform/ui/AnimationClip.h"
#include "platform/services/IResources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/TimedGameController.h"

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
    n->EditRect().Place({0, 0}, position, size, {0, 0});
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

// The stock one-shot sounds, as the fakes record them by name.
inline void AssignFixtureSounds(TimedGameController& controller, IResources& resources) {
    controller.soundCorrect = resources.LoadClip("Sounds/correct");
    controller.soundWrong = resources.LoadClip("Sounds/wrong");
    controller.soundTimeUp = resources.LoadClip("Sounds/time_up");
    controller.soundLevelUp = resources.LoadClip("Sounds/level_up");
    controller.soundGameOver = resources.LoadClip("Sounds/game_over");
    controller.soundVictory = resources.LoadClip("Sounds/victory");
}

// Registers the fixture and a main menu to leave for, loads the fixture and
// steps its first frame.
inline void LoadFixtureScene(Harness& h, const std::string& scene, SceneBuilder build) {
    h->RegisterScene(scene, std::move(build));
    h->RegisterScene("Nadi_StartMenu", [](Node& root) { root.AddChild("Menu"); });
    h->LoadSceneNow(scene);
    h.Step();
}

// The cells of a grid that are not on their way out.
inline std::vector<Node*> LiveCells(const Node& grid) {
    std::vector<Node*> out;
    for (Node* c : grid.Children())
        if (!c->IsDestroying()) out.push_back(c);
    return out;
}

// Steps until the grid's cells take taps (two seconds at the most).
inline void WaitUntilCellsTakeTaps(Harness& h, const Node& grid) {
    for (int i = 0; i < 120; ++i) {
        auto cells = LiveCells(grid);
        if (!cells.empty() && cells.front()->Get<Button>()->IsEnabled()) return;
        h.Step();
    }
}

}  // namespace nadi::test
