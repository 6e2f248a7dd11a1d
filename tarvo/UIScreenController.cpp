/*
 * Switches between pages by moving them sideways, and keeps track of the current one. Start sets
 * up every page and shows the main one. Show slides the new page in and the old one out through
 * Slide, then raises the signal and updates the current page, the puzzle's controller and the
 * focus. An animated Show sets isAnimating, and the finish callback of the incoming page clears
 * it.
 */
#include "tarvo/UIScreenController.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/services/InputState.h"
#include "platform/tools/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/FocusScope.h"
#include "tarvo/TarvoController.h"
#include "tarvo/TopBar.h"
#include "tarvo/UIScreen.h"
#include "tarvo/Utilities.h"

namespace nadi {

void UIScreenController::Start() {
    for (const Handle<UIScreen>& handle : uiScreens) {
        UIScreen* screen = handle.Get();
        if (!screen) continue;
        screen->Initialize();
        screen->GetNode().Show();
        // Parked one page width to the right, which is where a forward Show starts its slide.
        screen->GetNode().EditRect().anchoredPosition.x = screen->GetNode().Size().x;  // out of sight
        screen->SetControlsOn(false);
    }
    Show(UIScreen::MainScreenId, false, false);
}

void UIScreenController::Update() {
    const Engine& engine = GetEngine();
    if (!engine.Input().GetKeyDown(Key::Tab)) return;
    UIScreen* page = currentUIScreen.Get();
    // A popup, an open line of letters or an ad panel keeps the keys to itself.
    FocusManager* focus = UIScreen::SceneFocus(engine);
    if (!page || !focus || FocusScope::Topmost(engine) || engine.CurrentFocus() != focus) return;
    std::vector<UIScreen::TabStop> stops = page->TabStops();
    if (TopBar::Exists(engine)) stops.push_back(TopBar::Instance(engine)->TabStop(page->id));
    // Unusable stops go before the search, so the step below cannot land on one. Focus inside a
    // dropped group counts as being in no group.
    std::erase_if(stops, [](const UIScreen::TabStop& stop) {
        const Button* button = stop.target ? stop.target->Get<Button>() : nullptr;
        return !stop.group || !button || !button->IsInteractable();
    });
    if (stops.empty()) return;
    // Stays 0 when nothing is selected or the selection lies outside the groups, so Tab then
    // begins at the first stop.
    std::size_t next = 0;
    if (const Node* now = focus->Selected())
        for (std::size_t i = 0; i < stops.size(); ++i)
            if (now == stops[i].group || now->IsDescendantOf(stops[i].group)) {
                // With four stops left and the focus in the last, (3 + 1) % 4 = 0 wraps round to
                // the first.
                next = (i + 1) % stops.size();
                break;
            }
    focus->SetSelected(stops[next].target);
}

UIScreen* UIScreenController::Find(const std::string& id) const {
    // If two pages share an id, the earlier one in the list wins. Handles whose page is gone are
    // skipped.
    for (const Handle<UIScreen>& handle : uiScreens)
        if (UIScreen* screen = handle.Get(); screen && screen->id == id) return screen;
    return nullptr;
}

std::string UIScreenController::CurrentScreenId() const {
    const UIScreen* screen = currentUIScreen.Get();
    return screen ? screen->id : std::string();
}

void UIScreenController::Show(const std::string& id, bool back, bool animate, bool overlay,
                              Callback onTweenFinished, const std::string& data) {
    // An ignored request is dropped, not queued, and its onTweenFinished is not called.
    if (isAnimating) return;
    UIScreen* next = Find(id);
    if (!next) {
        Log::Error("[UIScreenController] No UIScreen exists with the id " + id);
        return;
    }
    UIScreen* current = currentUIScreen.Get();
    // For pages 1000 wide, going forward moves the new page from 1000 to 0 and the old one from 0
    // to -1000. Going back starts the new page at -1000 and sends the old one to 1000.
    const float d = back ? -1.f : 1.f;

    next->OnShowing(data);
    next->SetControlsOn(true);
    const float width = next->GetNode().Size().x;
    if (animate) isAnimating = true;
    // The slide can outlast this object, so the callback holds a handle and tests it instead of
    // capturing a raw pointer.
    const Handle<UIScreenController> self(this);
    Slide(*next, d * width, 0, animate, [self, onTweenFinished] {
        if (UIScreenController* controller = self.Get()) controller->isAnimating = false;
        if (onTweenFinished) onTweenFinished();
    });
    if (!overlay && current && current != next) {
        const float currentWidth = current->GetNode().Size().x;
        // Its buttons stay as they are drawn while it slides away, and go quiet once gone.
        const Handle<UIScreen> leaving(current);
        Slide(*current, 0, -d * currentWidth, animate, [self, leaving] {
            UIScreenController* controller = self.Get();
            UIScreen* page = leaving.Get();
            if (controller && page && controller->currentUIScreen.Get() != page) page->SetControlsOn(false);
        });
    }

    const std::string from = current ? current->id : std::string();
    // Raised before currentUIScreen changes, so a listener that asks for CurrentScreenId() still
    // gets the old page's id.
    OnSwitchingScreens.Raise(from, id, overlay);
    currentUIScreen = next;
    // Reads currentUIScreen, so it has to follow the assignment above.
    TellController();
    next->FocusFirst();
}

void UIScreenController::HideOverlay(const std::string& id, Callback onTweenFinished) {
    UIScreen* screen = Find(id);
    if (!screen) {
        Log::Error("[UIScreenController] No UIScreen exists with the id " + id);
        return;
    }
    const Handle<UIScreen> hiding(screen);
    Slide(*screen, 0, screen->GetNode().Size().x, true, [hiding, onTweenFinished] {
        if (UIScreen* page = hiding.Get()) page->SetControlsOn(false);
        if (onTweenFinished) onTweenFinished();
    });
}

void UIScreenController::Slide(UIScreen& screen, float fromX, float toX, bool animate, Callback onFinished) {
    Node& page = screen.GetNode();
    const float worldWidth = Utilities::WorldWidth(GetEngine());
    const float pageWidth = page.Size().x;
    // World objects move by the view's width for every page width the page moves.
    const float worldShare = pageWidth != 0 ? worldWidth / pageWidth : 0;
    if (!animate) {
        page.EditRect().anchoredPosition.x = toX;
        for (const Handle<Node>& object : screen.worldObjects)
            if (Node* n = object.Get()) n->SetWorldPosition({toX * worldShare, n->WorldPosition().y});
        // Runs before Slide returns, so callers must not count on a later frame when animate is
        // false.
        if (onFinished) onFinished();
        return;
    }
    Tween* tween = Tween::PositionX(page, TweenStyle::EaseOut, fromX, toX, animationSpeed);
    tween->useRectTransform = true;
    // Only the page's own tween carries the callback, so it does not run again for each world
    // object.
    tween->finishCallback = [onFinished](Node&) {
        if (onFinished) onFinished();
    };
    for (const Handle<Node>& object : screen.worldObjects)
        if (Node* n = object.Get())
            Tween::PositionX(*n, TweenStyle::EaseOut, fromX * worldShare, toX * worldShare, animationSpeed);
}

void UIScreenController::TellController() {
    // The countdown runs only while the game page is shown.
    const Engine& engine = GetEngine();
    if (!TarvoController::Exists(engine)) return;
    TarvoController::Instance(engine)->shownScreenId = CurrentScreenId();
}

}  // namespace nadi
