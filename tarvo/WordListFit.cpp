#include "tarvo/WordListFit.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "tarvo/WordListLayoutGroup.h"

namespace nadi {

float WordListFit::ScaleFor(float wantedWidth, float wantedHeight, float roomWidth, float roomHeight,
                            float minScale, float maxScale) {
    if (wantedWidth <= 0 || wantedHeight <= 0 || roomWidth <= 0 || roomHeight <= 0) return 1;
    const float k = std::min(roomWidth / wantedWidth, roomHeight / wantedHeight);
    return std::clamp(k, std::min(minScale, maxScale), maxScale);
}

void WordListFit::Layout() {
    Node& area = GetNode();
    const Node* panel = area.Parent();
    auto* rows = area.Get<WordListLayoutGroup>();
    if (!panel || !rows) return;
    const Vec2 room = panel->Size() - Vec2{2 * margin, 2 * margin};
    // The widest row the entries make, not the area's own width (which is
    // the panel's, less the margins); the layout counts a gap after its last
    // entry, which is not seen.
    auto shownWidth = [&] { return std::max(0.0f, rows->PreferredWidth() - float(rows->spacing)); };
    const int was = rows->rows;
    int best = std::max(1, was);
    float bestScale = -1;
    for (int n = 1; n <= std::max(1, maxRows); ++n) {
        rows->rows = n;
        const float k = ScaleFor(shownWidth(), rows->PreferredHeight(), room.x, room.y, minScale, maxScale);
        if (k > bestScale + 1e-4f) {
            bestScale = k;
            best = n;
        }
    }
    rows->rows = best;
    if (best != was) rows->Layout();
    const float wantedWidth = shownWidth();
    const float wantedHeight = rows->PreferredHeight();
    const float k = ScaleFor(wantedWidth, wantedHeight, room.x, room.y, minScale, maxScale);
    RectTransform r = area.rect;  // (laid out every frame: only a change marks it)
    r.anchorMin = r.anchorMax = {0, 1};
    r.pivot = {0, 1};
    r.localScale = {k, k};
    // Rows start at the area's left edge: the widest row is centred in the panel.
    r.anchoredPosition = {std::max(margin, (panel->Size().x - wantedWidth * k) * 0.5f), -margin};
    r.sizeDelta.x = wantedWidth > 0 ? wantedWidth : room.x;
    area.SetRect(r);
}

}  // namespace nadi
