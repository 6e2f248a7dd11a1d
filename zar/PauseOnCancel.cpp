/*
 * Turns one press of the Cancel button into a single action, tried in a fixed order: close the
 * pause canvas and resume, else click a leave screen's button, else yield to another open screen,
 * else pause.
 */
#include "zar/PauseOnCancel.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/services/InputState.h"
#include "platform/ui/Button.h"
#include "zar/ZarPause.h"

namespace nadi {

void PauseOnCancel::Update() {
    if (!GetEngine().Input().GetButtonDown("Cancel")) return;
    ZarPause* p = pause.Get();
    Node* canvas = pauseCanvas.Get();
    if (!p || !canvas) return;
    if (canvas->ActiveSelf()) {
        canvas->Hide();
        p->Resume();
        return;
    }
    for (const auto& s : leaveScreens)
        if (s && s->ActiveInHierarchy()) {
            // A button that is absent or not interactable still uses up the press, since the
            // return below keeps the quiz from pausing.
            if (Node* menu = s->Child("ButtonMenu"))
                if (auto* button = menu->Get<Button>(); button && button->IsInteractable()) button->Click();
            return;
        }
    for (const auto& s : otherScreens)
        if (s && s->ActiveInHierarchy()) return;
    p->Pause();
    canvas->Show();
}

}  // namespace nadi
