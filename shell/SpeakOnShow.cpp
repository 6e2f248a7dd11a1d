#include "shell/SpeakOnShow.h"

#include "platform/core/Catalogue.h"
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
    std::string said = words.empty() ? std::string() : Shown(words);
    for (const Handle<Node>& handle : labels) {
        Node* node = handle.Get();
        Text* label = node && node->ActiveInHierarchy() ? node->Get<Text>() : nullptr;
        if (!label || label->text.empty()) continue;
        if (!said.empty()) said += "，";
        // A line break on the card is a short pause in speech.
        for (char c : label->text) said += c == '\n' ? std::string("，") : std::string(1, c);
    }
    return said;
}

void SpeakOnShow::SayNow() {
    const std::string said = Words();
    if (!said.empty()) SpeakIfSoundOn(GetEngine(), said);
}

void SpeakOnShow::RemapReferences(const CloneMap& map) {
    for (Handle<Node>& label : labels) map.Remap(label);
}

}  // namespace nadi
