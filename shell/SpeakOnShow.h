#pragma once
// Says a card's words aloud when it opens, for a child who cannot read them
// yet: the texts of its labels, in the order given, as they read once the
// card is up (an end card writes its title and its line about the next level
// as it opens). Through the one rule for speaking, so nothing is said while
// the sound is off.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace nadi {

class Node;

class SpeakOnShow : public Component {
    NADI_COMPONENT(SpeakOnShow)
public:
    std::string words;                 // said first, through the message catalogue (an instruction)
    std::vector<Handle<Node>> labels;  // each a node with a Text; empty or hidden ones are skipped

    void OnEnable() override { due = true; }
    void OnDisable() override { due = false; }
    void Update() override;
    bool WantsFrames() const override { return due; }
    void RemapReferences(const CloneMap& map) override;

    // The words the labels show now, joined with pauses, as they are said.
    std::string Words() const;
    // Says them again (a tap on the card's speaker).
    void SayNow();

private:
    bool due = false;
};

}  // namespace nadi
