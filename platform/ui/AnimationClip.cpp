/*
 * Works out the value of each keyframed track at a given time and writes it to the node the track
 * names. Sample uses Evaluate for the number and then picks the rect field, component or active
 * flag that the property stands for. It keeps no state between calls, so any time can be sampled
 * in any order.
 */
#include "platform/ui/AnimationClip.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace nadi {

float AnimTrack::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Finds the first key later than t. The two checks above ensure there is a key on either side,
    // so both it and it - 1 are valid. With keys (0, 0) and (2, 10), t = 0.5 gives 2.5.
    auto it = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Keyframe& k) { return v < k.time; });
    const Keyframe& b = *it;
    const Keyframe& a = *(it - 1);
    const float span = b.time - a.time;
    return span <= 0 ? b.value : a.value + (b.value - a.value) * (t - a.time) / span;
}

float AnimationClip::Length() const {
    // A length that is set wins over the keys, whether longer or shorter; past the last key
    // Evaluate holds its value.
    if (length > 0) return length;
    float end = 0;
    for (auto& tr : tracks)
        if (!tr.keys.empty()) end = std::max(end, tr.keys.back().time);
    return end;
}

void AnimationClip::Sample(Node& root, float t) const {
    for (const AnimTrack& tr : tracks) {
        // Looked up again on every sample, so a path that matches nothing skips only its own
        // track.
        Node* n = tr.path.empty() ? &root : root.Find(tr.path);
        if (!n) continue;
        const float v = tr.Evaluate(t);
        // A clip holding still writes the same values frame after frame: only a
        // value that differs counts as a change.
        RectTransform r = n->rect;
        switch (tr.property) {
            case AnimProperty::PositionX: r.anchoredPosition.x = v; break;
            case AnimProperty::PositionY: r.anchoredPosition.y = v; break;
            case AnimProperty::ScaleX: r.localScale.x = v; break;
            case AnimProperty::ScaleY: r.localScale.y = v; break;
            case AnimProperty::Scale: r.localScale = {v, v}; break;
            case AnimProperty::Rotation: r.rotation = v; break;
            case AnimProperty::SizeX: r.sizeDelta.x = v; break;
            case AnimProperty::SizeY: r.sizeDelta.y = v; break;
            case AnimProperty::ColorR:
            case AnimProperty::ColorG:
            case AnimProperty::ColorB:
            case AnimProperty::Alpha:
                for (auto& c : n->Components())
                    if (auto* g = dynamic_cast<Graphic*>(c.get())) {
                        // One channel is changed in a copy of the current colour, so separate
                        // tracks for red, green, blue and alpha add up on the same graphic.
                        Color colour = g->color;
                        float& ch = tr.property == AnimProperty::ColorR   ? colour.r
                                    : tr.property == AnimProperty::ColorG ? colour.g
                                    : tr.property == AnimProperty::ColorB ? colour.b
                                                                          : colour.a;
                        ch = v;
                        g->SetColor(colour);
                    }
                break;
            case AnimProperty::FadeAlpha:
                if (auto* f = n->Get<FadeGroup>()) f->SetAlpha(v);
                break;
            case AnimProperty::FillAmount:
                if (auto* img = n->Get<Image>()) img->SetFillAmount(v);
                break;
            case AnimProperty::Active: n->SetActive(v > 0.5f); break;
        }
        n->SetRect(r);
    }
}

}  // namespace nadi
