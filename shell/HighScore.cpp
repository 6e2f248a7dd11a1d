/*
 * Writes the stored best into the Text of the node named "HighScore" once, at Start, so a later
 * change of the setting does not show.
 */
#include "shell/HighScore.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/core/Numbers.h"
#include "platform/services/ISettings.h"
#include "platform/ui/Text.h"
#include "shell/SettingsKeys.h"

namespace nadi {

void HighScore::Start() {
    Node* node = GetEngine().Find("HighScore");
    hs = node ? node->Get<Text>() : nullptr;
    if (!hs) {
        Log::Warning("HighScore: there is no label 'HighScore' to show the score on.");
        return;
    }
    // With nothing stored, the label shows 0.
    hs->SetText(ShortestDecimal(GetEngine().Settings().GetFloat(keys::kVerticalGameHighScore, 0)));
}

}  // namespace nadi
