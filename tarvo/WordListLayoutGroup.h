#pragma once
// Arranges the word list's entries in `rows` balanced rows: a row ends once
// it is as wide as the total width shared out over the rows. Every child
// counts, hidden ones too (a hidden one is 0 wide and adds only the spacing),
// which is how the pool's spare entries take part.
#include "platform/ui/LayoutGroup.h"

namespace nadi {

class WordListLayoutGroup : public LayoutGroup {
    NADI_COMPONENT(WordListLayoutGroup)
public:
    int spacing = 0;  // between entries, both ways
    int rows = 1;     // at least 1
    // Keeps the area exactly as tall as its rows, the way the list grows back
    // after it is cleared to a height of 0.
    bool fitHeight = true;

    void Layout() override;

    // The target width of one row.
    float RowWidth() const;
    // What the area asks of its parent (minimum, preferred and flexible alike).
    float PreferredWidth() const;
    float PreferredHeight() const;
};

}  // namespace nadi
