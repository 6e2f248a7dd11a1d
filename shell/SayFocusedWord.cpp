/*
 * Compares the focus manager's move count with the last one seen and, when it differs, speaks the
 * selected control's "Text" child.
 */
#include "shell/SayFocusedWord.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/Text.h"
#include "shell/Speaking.h"

namespace nadi {

void SayFocusedWord::Update() {
    FocusManager* focus = GetEngine().CurrentFocus();
    if (!focus) return;
    if (focus != watched.Get()) {
        // A new manager (an ad's panel, the next scene's): its count starts here.
        watched = focus;
        seenMoves = focus->Moves();
        return;
    }
    if (focus->Moves() == seenMoves) return;
    // Stored before the label checks, so a move onto a wordless button is not spoken later.
    seenMoves = focus->Moves();
    Node* at = focus->SelectedUsable();
    Node* word = at ? at->Child("Text") : nullptr;
    Text* label = word && word->ActiveInHierarchy() ? word->Get<Text>() : nullptr;
    if (!label || label->text.empty()) return;
    std::string said;
    // Copying byte by byte in order keeps multi-byte characters whole.
    for (char c : label->text) said += c == '\n' ? std::string("，") : std::string(1, c);
    SpeakIfSoundOn(GetEngine(), said);
}

}  // namespace nadi
