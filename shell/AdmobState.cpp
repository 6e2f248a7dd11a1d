#include "shell/AdmobState.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/services/ISpeech.h"

namespace nadi {

AdmobState& AdmobState::Of(Engine& engine) {
    Node& kept = engine.PersistentRoot();
    if (Node* node = kept.Child(kNodeName))
        if (auto* state = node->Get<AdmobState>()) return *state;
    Node* node = kept.AddChild(kNodeName);
    node->EditRect().sizeDelta = {0, 0};
    return *node->AddComponent<AdmobState>();
}

void AdmobState::HandleOnAdFailedToLoad(const IBannerAd* sender, const std::string& /*args*/) {
    // A late report from a banner that is already gone must not take the
    // current one with it.
    if (!bannerView || (sender && sender != bannerView.get())) return;
    retired.push_back(std::move(bannerView));
    bannerView.reset();
    retired.back()->Destroy();
}

void AdmobState::Update() {
    for (auto& banner : retired) {
        banner->onFailedToLoad = nullptr;
        banner->onLoaded = nullptr;
    }
    retired.clear();
}

void AdmobState::OnApplicationQuit() {
    // Once per run, whichever scene is open when the app quits.
    if (!speechStarted) return;
    speechStarted = false;
    GetEngine().Speech().Shutdown();
}

}  // namespace nadi
