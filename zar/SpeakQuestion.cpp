/*
 * Compares the quiz and the follow-up label with what the last Update saw and speaks only when one
 * of them has just opened, so a text is said once however often Update runs.
 */
#include "zar/SpeakQuestion.h"

#include "platform/core/Engine.h"
#include "platform/services/ISettings.h"
#include "platform/services/ISpeech.h"
#include "platform/ui/Text.h"
#include "shell/SettingsKeys.h"
#include "shell/Speaking.h"
#include "zar/ZarGameController.h"

namespace nadi {

namespace {
std::string LabelText(Node* node) {
    Text* label = node ? node->Get<Text>() : nullptr;
    return label ? label->text : std::string();
}
}  // namespace

void SpeakQuestion::Say(Engine& engine, const std::string& text) {
    if (!text.empty()) SpeakIfSoundOn(engine, text);  // an empty label cuts off nothing
}

void SpeakQuestion::Update() {
    ZarGameController* q = quiz.Get();
    const bool open = q && q->AskingQuestion() && q->TimerRunning();
    const bool opened = open && !wasOpen;
    // Stored on closed updates too; otherwise the next question would never count as newly opened.
    wasOpen = open;
    if (opened) SayChild("Text");
    Node* followup = GetNode().Child("Followup");
    // A visible but empty follow-up counts as not explained, so text filled in later is still
    // spoken.
    const bool explained = followup && followup->ActiveSelf() && !LabelText(followup).empty();
    if (explained && !wasExplained) SayChild("Followup");
    wasExplained = explained;
}

void SpeakQuestion::SayChild(std::string_view name) { Say(GetEngine(), LabelText(GetNode().Child(name))); }

}  // namespace nadi
