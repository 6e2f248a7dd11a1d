#include "shell/HandlingBack.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/services/InputState.h"
#include "platform/ui/Button.h"
#include "shell/ParentalGate.h"

namespace nadi {

void HandlingBack::Update() {
    // On release, not on press: the key that opened this scene must not close it.
    if (!GetEngine().Input().BackKeyUp()) return;
    if (ParentalGate::OpenIn(GetEngine())) return;  // the open gate takes the key: it closes
    if (!backScene.empty()) {
        GetEngine().LoadScene(backScene);
        return;
    }
    Node* confirm = confirmScreen.Get();
    if (!confirm) {
        GetEngine().Quit();
        return;
    }
    if (!confirm->ActiveInHierarchy()) {
        confirm->Show();
        return;
    }
    if (Node* stay = stayButton.Get())
        if (auto* button = stay->Get<Button>()) button->Click();
}

void HandlingBack::RemapReferences(const CloneMap& map) {
    map.Remap(confirmScreen);
    map.Remap(stayButton);
}

}  // namespace nadi
