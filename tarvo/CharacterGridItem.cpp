#include "tarvo/CharacterGridItem.h"

#include "platform/core/Node.h"
#include "platform/ui/Text.h"
#include "tarvo/Utilities.h"

namespace nadi {

CharacterGridItem::CharacterGridItem(const CharacterGridItem& other)
    : Component(other),
      characterText(other.characterText),
      Row(other.Row),
      Col(other.Col),
      characterTextPath(other.characterTextPath) {
    if (other.NodePtr() && other.characterText)
        characterTextPath = Utilities::PathBelow(other.GetNode(), other.characterText->NodePtr());
}

Text* CharacterGridItem::CharacterText() {
    Text* text = characterText.Get();
    // Only a copy needs its label found again: one made in place is right as it is.
    if (characterTextPath.empty() || !NodePtr()) return text;
    if (text && (text->NodePtr() == NodePtr() || text->NodePtr()->IsDescendantOf(NodePtr()))) return text;
    Node* found = Utilities::NodeBelow(GetNode(), characterTextPath);
    characterText = found ? found->Get<Text>() : nullptr;
    return characterText.Get();
}

}  // namespace nadi
