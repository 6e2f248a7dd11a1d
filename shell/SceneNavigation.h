#pragma once
// The scene buttons' helper: loads a scene, reloads this one, opens a web
// address or quits, with a press sound and a delay. Every game brought its own
// copy of it; this is the one implementation, and the named classes
// (KipLoadLevel, LumLoadLevel, …) only keep their small differences.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/services/Assets.h"

namespace nadi {

class Node;

// What tells the variants apart.
struct SceneNavigationTraits {
    const char* soundSourceTag = "Sound";
    // The name of the quit operation ("ExitGame", "ExitApp"), or null when the
    // variant has none.
    const char* quitOperation = nullptr;
};

class SceneNavigation : public Component {
public:
    float loadDelay = 1;
    std::string urlName;
    std::string levelName;
    ClipRef soundLoad;
    std::string soundSourceTag;
    Handle<Node> soundSource;
    Handle<Node> gameController;

    void Start() override;

    void LoadLevel();
    void RestartLevel();
    void LoadURL();
    void StartGame();

    // The delayed halves, called by name after loadDelay.
    void ExecuteLoadLevel();
    void ExecuteRestartLevel();
    void ExecuteLoadURL();

protected:
    explicit SceneNavigation(const SceneNavigationTraits& traits);
    // Quits at once; the variants that have a quit button expose it under their own name.
    void QuitApplication();

private:
    void Press(const char* delayedHalf);
};

}  // namespace nadi
