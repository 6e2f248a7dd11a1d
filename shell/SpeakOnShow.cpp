#include "shell/SpeakOnShow.h"

#include "platform/core/Node.h"
#include "platform/ui/Text.h"
#include "shell/Speaking.h"

namespace nadi {

void SpeakOnShow::Update() {
    // A frame after it opened, when whoever opened it has written its words.
    if (!due) return;
    due = false;
    SayNow();
}

std::string SpeakOnShow::Words() const {
    std::string words;
    for (const Handle<Node>& handle : labels) {
        Node* node = handle.Get();
        Text* label = node && node->ActiveInHierarchy() ? node->Get<Text>() : nullptr;
        if (!label || label->text.empty()) continue;
        if (!words.empty()) words += "，";
        // A line break on the card is a short pause in speech.
        for (char c : label->text) words += c == '\n' ? std::string("，") : std::string(1, c);
    }
    return words;
}

void SpeakOnShow::SayNow() {
    const std::string words = Words();
    if (!words.empty()) SpeakIfSoundOn(GetEngine(), words);
}

void SpeakOnShow::RemapReferences(const CloneMap& map) {
    for (Handle<Node>& label : labels) map.Remap(label);
}

}  // namespace nadi
