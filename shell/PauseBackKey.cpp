/*
 * Resumes a paused game from its pause screen when the game's pause button goes down and the
 * game's own component is not running.
 */
#include "shell/PauseBackKey.h"

#include "platform/core/Engine.h"
#include "platform/services/InputState.h"
#include "shell/TimedGameController.h"

namespace nadi {

// Stamped at each enabling, so every opening ignores the press of its own frame.
void PauseBackKey::OnEnable() { shownAt = GetTime().frameCount; }

void PauseBackKey::Update() {
    TimedGameController* game = controller.Get();
    if (!game || !game->IsPaused() || GetTime().frameCount == shownAt) return;
    if (game->IsActiveAndEnabled()) return;  // awake behind the screen: its own frame resumes
    if (GetEngine().Input().GetButtonDown(game->pauseButton)) game->Unpause();
}

void PauseBackKey::RemapReferences(const CloneMap& map) { map.Remap(controller); }

}  // namespace nadi
