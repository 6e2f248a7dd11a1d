#pragma once
// Scales the word list's area, as a whole, so that its rows fill the panel
// it sits in: a board of few words shows them large enough to read, 注音 and
// all, and one of many words never spills past the panel's edge. It picks
// the number of rows (up to `maxRows`) that lets the words be largest. The
// rows themselves are arranged by the area's WordListLayoutGroup, unscaled;
// this runs after it (put it on the same node, after the layout group),
// lays the rows out again when it changed their number, and sets the area's
// scale and where it stands in the panel, centred across.
#include "platform/ui/LayoutGroup.h"

namespace nadi {

class WordListFit : public LayoutGroup {
    NADI_COMPONENT(WordListFit)
public:
    float margin = 16;      // kept clear at the panel's edges, in the panel's units
    float minScale = 0.5f;  // no smaller than this, however many words
    float maxScale = 2.0f;  // and no larger than this, however few
    int maxRows = 6;

    void Layout() override;
    // The scale for an area that asks for `wanted` in a panel of `room`.
    static float ScaleFor(float wantedWidth, float wantedHeight, float roomWidth, float roomHeight,
                          float minScale, float maxScale);
};

}  // namespace nadi
