#pragma once
// The scene buttons' helper: loads a scene, reloads this one, opens a web
// address or quits, with a press sound and a delay. One implementation; the
// games' named variants at the end of this file keep only their small
// differences. Where no particular game is meant, use SceneNavigation's
// own form (it quits with ExitGame, as the find-the-picture game's does).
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
    NADI_COMPONENT(SceneNavigation)
public:
    // The family's own form, for scenes where no particular game is meant; its
    // quit operation is ExitGame.
    SceneNavigation() : SceneNavigation({.quitOperation = "ExitGame"}) {}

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

// --- the named variants -----------------------------------------------------

// The find-the-picture game and the menus; quits with ExitGame.
class KipLoadLevel : public SceneNavigation {
    NADI_COMPONENT(KipLoadLevel)
public:
    KipLoadLevel() : SceneNavigation({.quitOperation = "ExitGame"}) {}
    void ExitGame() { QuitApplication(); }
};

// The pick-the-intruder game; quits with ExitApp.
class LumLoadLevel : public SceneNavigation {
    NADI_COMPONENT(LumLoadLevel)
public:
    LumLoadLevel() : SceneNavigation({.quitOperation = "ExitApp"}) {}
    void ExitApp() { QuitApplication(); }
};

// The pair-matching game; no quit operation.
class DovLoadLevel : public SceneNavigation {
    NADI_COMPONENT(DovLoadLevel)
public:
    DovLoadLevel() : SceneNavigation(SceneNavigationTraits{}) {}
};

// The reveal-the-picture game; no quit operation.
class VekLoadLevel : public SceneNavigation {
    NADI_COMPONENT(VekLoadLevel)
public:
    VekLoadLevel() : SceneNavigation(SceneNavigationTraits{}) {}
};

// The quiz: the press sound plays on the quiz controller's source; quits with ExitGame.
class ZarLoadLevel : public SceneNavigation {
    NADI_COMPONENT(ZarLoadLevel)
public:
    ZarLoadLevel() : SceneNavigation({.soundSourceTag = "GameController", .quitOperation = "ExitGame"}) {}
    void ExitGame() { QuitApplication(); }
};

}  // namespace nadi
