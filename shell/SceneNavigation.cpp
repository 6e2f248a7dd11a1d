#include "shell/SceneNavigation.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/services/IAppHost.h"
#include "platform/ui/AudioSource.h"
#include "shell/ParentalGate.h"

namespace nadi {

SceneNavigation::SceneNavigation(const SceneNavigationTraits& traits) : soundSourceTag(traits.soundSourceTag) {
    RegisterOperation("LoadLevel", &SceneNavigation::LoadLevel);
    RegisterOperation("RestartLevel", &SceneNavigation::RestartLevel);
    RegisterOperation("LoadURL", &SceneNavigation::LoadURL);
    RegisterOperation("StartGame", &SceneNavigation::StartGame);
    RegisterOperation("ExecuteLoadLevel", &SceneNavigation::ExecuteLoadLevel);
    RegisterOperation("ExecuteRestartLevel", &SceneNavigation::ExecuteRestartLevel);
    RegisterOperation("ExecuteLoadURL", &SceneNavigation::ExecuteLoadURL);
    if (traits.quitOperation) RegisterOperation(traits.quitOperation, &SceneNavigation::QuitApplication);
}

void SceneNavigation::Start() {
    Engine& engine = GetEngine();
    if (Node* controller = engine.FindWithTag("GameController")) gameController = controller;
    if (!soundSource && !soundSourceTag.empty())
        if (Node* source = engine.FindWithTag(soundSourceTag)) soundSource = source;
}

void SceneNavigation::Press(const char* delayedHalf) {
    // A press on a pause or end screen must not wait its delay in frozen time.
    GetEngine().SetTimeScale(1);
    if (Node* source = soundSource.Get(); source && soundLoad)
        if (auto* audio = source->Get<AudioSource>()) audio->PlayOneShot(soundLoad);
    Invoke(delayedHalf, loadDelay);
}

// From the press to the load the screen is on its way out: no key or tap
// acts on it any more.
void SceneNavigation::LoadLevel() {
    Press("ExecuteLoadLevel");
    GetEngine().HoldInputUntilSceneLoad(*this, "ExecuteLoadLevel");
}
void SceneNavigation::RestartLevel() {
    Press("ExecuteRestartLevel");
    GetEngine().HoldInputUntilSceneLoad(*this, "ExecuteRestartLevel");
}
void SceneNavigation::LoadURL() { Press("ExecuteLoadURL"); }

void SceneNavigation::StartGame() {
    // Only the quiz controller answers; elsewhere the message finds nobody.
    if (Node* controller = gameController.Get()) controller->SendMessage("StartGame");
}

void SceneNavigation::ExecuteLoadLevel() { GetEngine().LoadScene(levelName); }

void SceneNavigation::ExecuteRestartLevel() {
    // Copied: the load request must not alias the name it replaces.
    const std::string active = GetEngine().ActiveSceneName();
    GetEngine().LoadScene(active);
}

void SceneNavigation::ExecuteLoadURL() {
    // A web page leaves the game: only a grown-up past the gate opens it.
    Engine* engine = &GetEngine();
    ParentalGate::Ask(*engine, [engine, url = urlName] { engine->Host().OpenURL(url); });
}

void SceneNavigation::QuitApplication() { GetEngine().Quit(); }

}  // namespace nadi
