#include "platform/ads/SimulatedInterstitial.h"

#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/services/IResources.h"
#include "platform/services/InputState.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nadi {

SimulatedInterstitial::SimulatedInterstitial(std::shared_ptr<SimulatedAdNetwork> network_, std::string adUnitId_)
    : network(std::move(network_)), adUnitId(std::move(adUnitId_)) {}

void SimulatedInterstitial::Load(const AdRequest& request) {
    if (state == State::Destroyed || state == State::Showing) return;
    lastRequest = request;
    state = State::Loading;
    loadLeft = network->loadDelay;
    Log::Info("SimulatedAds: interstitial " + adUnitId + " loading (" + SimulatedAdNetwork::Describe(request) + ").");
}

void SimulatedInterstitial::Advance(float realDeltaTime) {
    if (state != State::Loading) return;
    loadLeft -= realDeltaTime;
    if (loadLeft > 0) return;
    // The handlers may drop the last reference to this ad.
    auto keep = shared_from_this();
    if (auto failure = network->DrawLoad()) {
        state = State::Failed;
        if (auto handler = onFailedToLoad) handler(*failure);
    } else {
        state = State::Loaded;
        if (auto handler = onLoaded) handler();
    }
}

void SimulatedInterstitial::Show() {
    if (state != State::Loaded) {
        Log::Warning("SimulatedAds: interstitial " + adUnitId + " is not loaded; nothing to show.");
        return;
    }
    state = State::Showing;
    Log::Info("SimulatedAds: showing interstitial " + adUnitId + ".");
    Engine* engine = network->engine;
    if (!engine) {
        // Nothing to draw on: it is over as soon as it began.
        Close();
        return;
    }
    BuildPanel();
    engine->SendToBackground(true);
}

void SimulatedInterstitial::Close() {
    if (state != State::Showing) return;
    auto keep = shared_from_this();
    const bool drawn = bool(panel);
    RemovePanel();
    state = State::Closed;
    if (drawn && network->engine) {
        // The key that closed the panel must not also act on the game under it.
        network->engine->Input().ForgetHeldKeys();
        network->engine->SendToBackground(false);
    }
    Log::Info("SimulatedAds: interstitial " + adUnitId + " closed.");
    if (auto handler = onClosed) handler();
}

void SimulatedInterstitial::Destroy() {
    if (state == State::Destroyed) return;
    const bool drawn = state == State::Showing && bool(panel);
    RemovePanel();
    state = State::Destroyed;
    if (drawn && network->engine) network->engine->SendToBackground(false);
}

void SimulatedInterstitial::RemovePanel() {
    if (Node* n = panel.Get()) n->Destroy();
    panel.Reset();
}

void SimulatedInterstitial::BuildPanel() {
    Engine& engine = *network->engine;
    // Kept across scene loads and drawn over everything, as a phone's ad
    // screen covers the app.
    Node* root = engine.PersistentRoot().AddChild(kPanelName);
    root->EditRect().Stretch();
    panel = root;
    auto* backdrop = root->AddComponent<Image>();  // takes every tap meant for the game
    auto* scope = root->AddComponent<FocusScope>();  // and every arrow key
    backdrop->SetColor(Color(0.09f, 0.1f, 0.16f, 0.97f));

    Node* badge = root->AddChild("AdLabel");
    badge->EditRect().Place({0, 1}, {96, -48}, {136, 60});
    SimulatedAdNetwork::AddBadge(*badge, engine, 34);

    Node* body = root->AddChild("Body");
    body->EditRect().Stretch(120, 120, 120, 140);
    auto* bodyText = body->AddComponent<Text>();
    bodyText->SetText("模擬廣告\n（不是真的廣告）");
    bodyText->Edit().fontSize = 56;
    bodyText->SetColor(Color::White());

    Node* close = root->AddChild("CloseButton");
    close->EditRect().Place({1, 1}, {-64, -64}, {96, 96});
    auto* closeImage = close->AddComponent<Image>();
    closeImage->SetPicture(engine.Resources().LoadPicture("UI/circle"));
    closeImage->SetColor(Color(1, 1, 1, 0.92f));
    auto* button = close->AddComponent<Button>();
    // Holds the ad while its panel is up, even if the game that showed it
    // has gone with its scene: the player can always close it.
    std::shared_ptr<SimulatedInterstitial> self = shared_from_this();
    button->AddListener([self] { self->Close(); });
    Node* cross = close->AddChild("Text");
    cross->EditRect().Stretch();
    auto* crossText = cross->AddComponent<Text>();
    crossText->SetText("X");
    crossText->Edit().fontSize = 48;
    crossText->Edit().bold = true;
    crossText->SetColor(Color(0.18f, 0.2f, 0.29f, 1));

    // Keyboard and gamepad players close it with the confirm key (Enter,
    // Space, the south button) or the back key (Escape, the east button).
    scope->backButton = close;
    scope->firstSelected = close;
    Node* focusNode = root->AddChild("AdFocus");
    focusNode->EditRect().sizeDelta = {0, 0};
    auto* focus = focusNode->AddComponent<FocusManager>();
    focus->firstSelected = close;
    focus->keepFirstSelected = true;
    focus->SetSelected(close);
}

}  // namespace nadi
