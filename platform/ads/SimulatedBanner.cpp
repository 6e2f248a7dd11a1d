/*
 * Keeps a banner's load state and its on-screen strip in step. Load starts a countdown that
 * Advance runs down; the network's draw then settles the state and the matching handler is called.
 * Each change of state or of the wish to be shown ends in UpdateStrip, which builds the strip when
 * first needed, places it and switches it on or off. Destroy is final: a later Load or Show brings
 * nothing back.
 */
#include "platform/ads/SimulatedBanner.h"

#include <algorithm>

#include "platform/ads/SimulatedAdNetwork.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/services/IResources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nadi {

SimulatedBanner::SimulatedBanner(std::shared_ptr<SimulatedAdNetwork> network_, std::string adUnitId_, AdSize size_,
                                 AdPosition position_)
    : network(std::move(network_)), adUnitId(std::move(adUnitId_)), size(size_), position(position_) {}

// A banner dropped without Destroy takes its strip along.
SimulatedBanner::~SimulatedBanner() {
    if (Node* n = strip.Get()) n->Destroy();
}

float SimulatedBanner::HeightFor(AdSize s, float sceneWidth, float sceneHeight) {
    if (!s.adaptive && s.height > 0) return float(s.height);
    // A 1920 by 1080 scene gives 135, cut to 90; a shorter edge of 640 gives 80, and one of 360
    // gives 45, raised to 50.
    return std::clamp(std::min(sceneWidth, sceneHeight) / 8.0f, 50.0f, 90.0f);
}

void SimulatedBanner::Load(const AdRequest& request) {
    if (state == State::Destroyed) return;
    // Loading again takes a visible strip off the screen until the new result is in.
    state = State::Loading;
    loadLeft = network->loadDelay;
    Log::Info("SimulatedAds: banner " + adUnitId + " loading (" + SimulatedAdNetwork::Describe(request) + ").");
    UpdateStrip();
}

void SimulatedBanner::Advance(float realDeltaTime) {
    if (state == State::Loading) {
        loadLeft -= realDeltaTime;
        if (loadLeft <= 0) {
            auto keep = shared_from_this();  // the handlers may drop the last reference
            if (auto failure = network->DrawLoad()) {
                state = State::Failed;
                UpdateStrip();
                // The state is settled before the call and nothing touches it afterwards, so a
                // handler may call Load again at once. Calling a copy keeps the function alive
                // even if the handler replaces onFailedToLoad.
                if (auto handler = onFailedToLoad) handler(*failure);
            } else {
                state = State::Loaded;
                UpdateStrip();
                if (auto handler = onLoaded) handler();
            }
            return;
        }
    }
    // A later scene may be portrait: the strip follows its size.
    UpdateStrip();
}

void SimulatedBanner::Show() {
    // Only the wish is stored; before the load ends nothing appears, and the strip follows once
    // the state is Loaded.
    wantShown = true;
    UpdateStrip();
}

void SimulatedBanner::Hide() {
    wantShown = false;
    UpdateStrip();
}

void SimulatedBanner::Destroy() {
    if (Node* n = strip.Get()) n->Destroy();
    strip.Reset();
    state = State::Destroyed;
}

void SimulatedBanner::UpdateStrip() {
    const bool visible = state == State::Loaded && wantShown;
    // Without an engine no strip is built, yet the banner still loads and reports as usual.
    if (visible && !strip && network->engine) BuildStrip();
    Node* n = strip.Get();
    if (!n) return;
    if (visible) {
        const Vec2 scene = network->engine->ReferenceSize();
        const float height = HeightFor(size, scene.x, scene.y);
        // Serves as pivot and anchor alike, so the strip grows inwards from its edge: up from the
        // bottom, down from the top.
        const float y = position == AdPosition::Bottom ? 0.0f : 1.0f;
        RectTransform r = n->rect;
        r.pivot = {0.5f, y};
        r.anchoredPosition = {0, 0};
        if (size.width < 0 || size.adaptive) {
            r.anchorMin = {0, y};
            r.anchorMax = {1, y};
            // The anchors span the full width, so a width delta of 0 means exactly as wide as the
            // parent.
            r.sizeDelta = {0, height};
        } else {
            r.anchorMin = r.anchorMax = {0.5f, y};
            r.sizeDelta = {float(size.width), height};
        }
        n->SetRect(r);
    }
    // Advance comes here on every call, so the active flag is set only when it changes.
    if (n->ActiveSelf() != visible) n->SetActive(visible);
}

void SimulatedBanner::BuildStrip() {
    Engine& engine = *network->engine;
    Node* root = engine.PersistentRoot().AddChild(kStripName);
    strip = root;
    auto* back = root->AddComponent<Image>();  // a tap on the banner does not reach the game beneath
    back->SetColor(Color(0.95f, 0.96f, 0.98f, 1));

    Node* badge = root->AddChild("AdLabel");
    badge->EditRect().anchorMin = {0, 0};
    badge->EditRect().anchorMax = {0, 1};
    badge->EditRect().pivot = {0, 0.5f};
    badge->EditRect().anchoredPosition = {12, 0};
    // The anchors span the strip's height, so -16 leaves 8 units free above and below: a strip of
    // 90 gets a badge of 74.
    badge->EditRect().sizeDelta = {84, -16};
    SimulatedAdNetwork::AddBadge(*badge, engine, 26);

    Node* label = root->AddChild("Text");
    label->EditRect().Stretch(110, 4, 12, 4);
    auto* text = label->AddComponent<Text>();
    text->SetText("模擬橫幅廣告");
    text->Edit().fontSize = 30;
    text->SetColor(Color(0.35f, 0.38f, 0.48f, 1));
}

}  // namespace nadi
