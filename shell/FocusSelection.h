#pragma once
// Puts the keyboard and gamepad focus on a panel's button when the panel
// opens, so that the confirm key acts at once, and gives it back when the
// panel closes. One implementation; the games' named variants at the end of
// this file differ only in whether a missing focus manager is expected.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace nadi {

class Node;
class FocusManager;

class FocusSelection : public Component {
    NADI_COMPONENT(FocusSelection)
public:
    // The family's own form: a scene without a focus manager is fine.
    FocusSelection() : FocusSelection(false) {}

    Handle<Node> selectedButton;
    Handle<Node> previousButton;
    bool forceSelect = false;  // focus selectedButton again whenever nothing has the focus

    void OnEnable() override;
    void OnDisable() override;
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

// --- the named variants -----------------------------------------------------

class KipSelectButton : public FocusSelection {
    NADI_COMPONENT(KipSelectButton)
public:
    KipSelectButton() : FocusSelection(false) {}
};

class LumSelectButton : public FocusSelection {
    NADI_COMPONENT(LumSelectButton)
public:
    LumSelectButton() : FocusSelection(false) {}
};

class DovSelectButton : public FocusSelection {
    NADI_COMPONENT(DovSelectButton)
public:
    DovSelectButton() : FocusSelection(false) {}
};

class VekSelectButton : public FocusSelection {
    NADI_COMPONENT(VekSelectButton)
public:
    VekSelectButton() : FocusSelection(false) {}
};

// The quiz's scenes always have a focus manager, so a missing one is reported.
class ZarSelectButton : public FocusSelection {
    NADI_COMPONENT(ZarSelectButton)
public:
    ZarSelectButton() : FocusSelection(true) {}
};

}  // namespace nadi
