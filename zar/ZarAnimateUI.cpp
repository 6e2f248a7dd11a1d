/*
 * Poses the intro clip by hand from the engine's real clock. PlayAnimation rewinds and raises
 * isAnimating; each Update then samples the clip, adds the real time since the last update and
 * stops at the end.
 */
#include "zar/ZarAnimateUI.h"

#include "platform/core/Engine.h"
#include "platform/ui/Animation.h"
#include "zar/ZarDefaultClip.h"

namespace nadi {

ZarAnimateUI::ZarAnimateUI() { RegisterOperation("PlayAnimation", &ZarAnimateUI::PlayAnimation); }

void ZarAnimateUI::Awake() {
    currentTime = previousTime = float(GetEngine().RealNow());
    animationObject = GetComponent<Animation>();
}

void ZarAnimateUI::OnEnable() {
    if (playOnEnabled) PlayAnimation();
}

void ZarAnimateUI::PlayAnimation() {
    if (!introAnimation) return;
    animationTime = 0;
    // Update leaves previousTime alone while nothing plays, so without this reset a replay would
    // count all the idle time as its first step and jump ahead.
    currentTime = previousTime = float(GetEngine().RealNow());
    isAnimating = true;
    Animation* a = animationObject.Get();
    if (!a) return;
    if (!a->HasClip(introAnimation->name)) a->AddClip(introAnimation);
    // The pose comes from the real-time sampling below; the clip's own
    // scaled-time play would stand still while paused.
    a->Sample(introAnimation->name, 0);
}

void ZarAnimateUI::Update() {
    if (!introAnimation || !isAnimating) return;
    Animation* a = animationObject.Get();
    const float now = float(GetEngine().RealNow());
    deltaTime = now - previousTime;
    currentTime = previousTime = now;
    if (a) {
        a->SetTime(introAnimation->name, animationTime);
        a->Sample(introAnimation->name, animationTime);
    }
    animationTime += deltaTime;
    const float length = a ? a->ClipLength(DefaultClipOf(*a)) : introAnimation->Length();
    // Time advances after sampling, so the last step can pass the end: from 0.98 of a 1 second
    // clip a 0.05 step gives 1.03. Sampling at the length itself leaves the screen in its final
    // pose.
    if (animationTime >= length) {
        if (a) {
            a->SetTime(introAnimation->name, length);
            a->Sample(introAnimation->name, length);
        }
        isAnimating = false;
    }
}

}  // namespace nadi
