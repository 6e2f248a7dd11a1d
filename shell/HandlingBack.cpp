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
    if (confirm && confirm->ActiveInHierarchy()) {
        if (Node* stay = stayButton.Get())
            if (auto* button = stay->Get<Button>()) button->Click();
        return;
    }
    AskToQuit();
}

void HandlingBack::AskToQuit() {
    if (Node* confirm = confirmScreen.Get())
        confirm->Show();
    else
        GetEngine().Quit();
}

void HandlingBack::RemapReferences(const CloneMap& map) {
    map.Remap(confirmScreen);
    map.Remap(stayButton);
}

}  // namespace nadi
