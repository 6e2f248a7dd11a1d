#pragma once
// One letter cell of the puzzle grid.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Node.h"

namespace nadi {

class Text;

class CharacterGridItem : public Component {
    NADI_COMPONENT(CharacterGridItem)
public:
    // The label of this cell; a pooled copy has its own.
    Text* CharacterText() { return characterText.Get(); }

    Handle<Text> characterText;
    std::int32_t Row = 0;
    std::int32_t Col = 0;

    void RemapReferences(const CloneMap& map) override { map.Remap(characterText); }
};

}  // namespace nadi
