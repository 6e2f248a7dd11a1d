/*
 * Fades the node's graphics towards the current entry of colorList and moves to the next entry
 * when a countdown on scaled time runs out.
 */
#include "zar/ZarAnimateColors.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Graphic.h"

namespace nadi {

void ZarAnimateColors::SetColor() {
    if (colorList.empty()) return;
    const Color start =
        randomColor ? colorList[size_t(GetEngine().Rng().Range(0, int(colorList.size())))] : colorList.front();
    for (const auto& c : GetNode().Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get())) g->SetColor(start);
}

void ZarAnimateColors::Start() { SetColor(); }

void ZarAnimateColors::Update() {
    if (colorList.empty() || Resting()) return;
    // Counted ahead of the pause check, so a paused cycle comes to rest as well.
    shownFor += GetTime().unscaledDeltaTime;
    if (isPaused) {
        SetColor();
        return;
    }
    const float dt = GetTime().deltaTime;
    if (changeTime > 0) {
        // The count starts at 0, so the first update already steps: with three colours the index
        // goes 0, 1, 2, then back to 0 when looping, else it stays at 2.
        if (changeTimeCount > 0) changeTimeCount -= dt;
        if (changeTimeCount <= 0) {
            changeTimeCount = changeTime;
            const int last = int(colorList.size()) - 1;
            if (colorIndex < last) ++colorIndex;
            else if (isLooping) colorIndex = 0;
            else colorIndex = last;
        }
    }
    const Color target = colorList[size_t(std::clamp(colorIndex, 0, int(colorList.size()) - 1))];
    // Each fade starts from the graphic's present colour, so it slows as it nears the target: at
    // changeSpeed 1 and a dt of 0.1 it covers a tenth of what remains.
    for (const auto& c : GetNode().Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()))
            g->SetColor(Color::Lerp(g->color, target, Clamp01(changeSpeed * dt)));
}

}  // namespace nadi
