#include "shell/FocusSelection.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/ui/FocusManager.h"

namespace nadi {

FocusSelection::FocusSelection(bool expects) : expectsFocusManager(expects) {
    RegisterOperation("RevertSelection", &FocusSelection::RevertSelection);
}

FocusManager* FocusSelection::Focus() {
    // The scene's own, even while an ad's panel holds the keys: the panel
    // closes onto the button chosen here.
    FocusManager* focus = GetEngine().SceneFocus();
    if (!focus && expectsFocusManager && !reportedMissing) {
        reportedMissing = true;
        Log::Error(std::string(TypeName()) + " on '" + GetNode().name + "' found no focus manager in the scene.");
    }
    return focus;
}

void FocusSelection::OnEnable() {
    FocusManager* focus = Focus();
    if (!focus) return;
    // Read before SetSelected replaces it, and taken afresh at each enabling.
    previousButton = focus->Selected();
    if (Node* button = selectedButton.Get()) focus->SetSelected(button);
}

void FocusSelection::OnDisable() {
    // The panel closed with the focus still on one of its buttons (a pause
    // card resumed): the focus goes back to where it was, and the ring with it.
    if (GetNode().IsDestroying()) return;
    FocusManager* focus = Focus();
    Node* selected = focus ? focus->Selected() : nullptr;
    if (selected && (selected == &GetNode() || selected->IsDescendantOf(&GetNode())))
        focus->SetSelected(previousButton.Get());
}

void FocusSelection::Update() {
    if (!forceSelect) return;
    FocusManager* focus = Focus();
    if (focus && !focus->Selected()) focus->SetSelected(selectedButton.Get());
}

void FocusSelection::RevertSelection() {
    // Passes null when nothing had the focus before.
    if (FocusManager* focus = Focus()) focus->SetSelected(previousButton.Get());
}

}  // namespace nadi
