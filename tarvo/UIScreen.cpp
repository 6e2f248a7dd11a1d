/*
 * Builds the frame shared by the pages, and the focus and banner steps they inherit. Initialize
 * moves the page's children into a content node, stacks a banner strip below it and makes sure the
 * page has a fade group, which SetControlsOn later switches. FocusFirst sends the scene's focus to
 * whatever node the derived page's FocusTarget returns.
 */
#include "tarvo/UIScreen.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Button.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/StackLayout.h"

namespace nadi {

void UIScreen::Initialize() {
    Node& page = GetNode();
    // Everything the author put on the page goes into the content area, in order.
    const std::vector<Node*> children = page.Children();
    // The child list was copied before this node is added, so the loop below does not try to make
    // the content node its own child.
    Node* content = page.AddChild("screen_content");
    content->EditRect().anchorMin = {0, 1};
    content->EditRect().anchorMax = {1, 1};
    content->EditRect().pivot = {0.5f, 1};
    // With the default sizes the height is 1920 - 130 - 90 = 1700. The zero width delta keeps the
    // node as wide as the page, since its anchors span the full width.
    content->EditRect().sizeDelta = {0, ContentHeight()};
    for (Node* child : children) child->SetParent(content);

    Node* placement = page.AddChild("ad_placement");
    placement->EditRect().anchorMin = {0, 1};
    placement->EditRect().anchorMax = {1, 1};
    placement->EditRect().pivot = {0.5f, 1};
    placement->EditRect().sizeDelta = {0, float(bannerHeight)};
    placement->AddComponent<Image>()->SetColor(bannerPlacementColor);
    adPlacement = placement;

    auto* stack = page.AddComponent<VerticalLayout>();
    stack->childAlignment = Alignment::UpperCenter;
    if (!page.Get<FadeGroup>()) page.AddComponent<FadeGroup>();
}

FocusManager* UIScreen::SceneFocus(const Engine& engine) {
    // Not the current one: an ad panel over the scene brings its own, which
    // must not be handed the puzzle's controls.
    const std::vector<FocusManager*> managers = engine.SceneRoot().GetAllInChildren<FocusManager>();
    return managers.empty() ? nullptr : managers.front();
}

Node* UIScreen::FirstUsableButton(Node* group) {
    if (!group) return nullptr;
    for (Button* button : group->GetAllInChildren<Button>())
        if (button->IsInteractable()) return button->NodePtr();
    return nullptr;
}

void UIScreen::FocusFirst() const {
    FocusManager* focus = SceneFocus(GetEngine());
    if (!focus) return;
    // A null target leaves the present selection as it is.
    if (Node* target = FocusTarget()) focus->SetSelected(target);
}

void UIScreen::SetControlsOn(bool on) {
    if (auto* group = GetComponent<FadeGroup>()) group->interactable = on;
}

void UIScreen::OnShowing(const std::string&) {
    const Engine& engine = GetEngine();
    if (!AdsController::Exists(engine)) return;
    AdsController* ads = AdsController::Instance(engine);
    if (!ads->IsBannerAdsEnabled()) return;
    if (showBannerAd)
        ads->ShowBannerAd(bannerPosition);
    else
        ads->HideBannerAd();
}

}  // namespace nadi
