#pragma once
// One letter cell of the puzzle grid.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace nadi {

class Text;

class CharacterGridItem : public Component {
    NADI_COMPONENT(CharacterGridItem)
public:
    CharacterGridItem() = default;
    CharacterGridItem(const CharacterGridItem& other);

    // The label of this cell. A pooled copy finds the label of its own
    // subtree, not the template's.
    Text* CharacterText();

    Handle<Text> characterText;
    std::int32_t Row = 0;
    std::int32_t Col = 0;

private:
    std::string characterTextPath;  // below the node, remembered when copied
};

}  // namespace nadi
