#pragma once
// Puts the keyboard and gamepad focus on a panel's button when the panel
// opens, so that the confirm key acts at once, and gives it back when the
// panel closes. One implementation for the games' named variants
// (KipSelectButton, …); they differ only in whether a missing focus manager is
// expected.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace nadi {

class Node;
class FocusManager;

class FocusSelection : public Component {
public:
    Handle<Node> selectedButton;
    Handle<Node> previousButton;
    bool forceSelect = false;  // focus selectedButton again whenever nothing has the focus

    void OnEnable() override;
    void Update() override;
    bool WantsFrames() const override { return false; }

    // Bound to the buttons that close the panel.
    void RevertSelection();

protected:
    // `expectsFocusManager`: the variant was written for scenes that always
    // have one, and says so when it is missing.
    explicit FocusSelection(bool expectsFocusManager);

private:
    FocusManager* Focus();
    bool expectsFocusManager;
    bool reportedMissing = false;  // once is enough, not every frame
};

}  // namespace nadi
