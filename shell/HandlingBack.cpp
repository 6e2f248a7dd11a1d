#include "shell/HandlingBack.h"

#include "platform/core/Engine.h"
#include "platform/services/InputState.h"
#include "shell/ParentalGate.h"

namespace nadi {

void HandlingBack::Update() {
    // On release, not on press: the key that opened this scene must not close it.
    if (!GetEngine().Input().BackKeyUp()) return;
    if (ParentalGate::OpenIn(GetEngine())) return;  // the open gate takes the key: it closes
    if (backScene.empty()) GetEngine().Quit();
    else GetEngine().LoadScene(backScene);
}

}  // namespace nadi
