/*
 * Moves one property of a node between two values on the engine clock. The factories find or add
 * the component for a type and overwrite its settings. Start then fixes the time span, and Update
 * turns elapsed time into progress, bends it through Shape and writes it through Apply. When a run
 * ends, the loop type decides between removal, a restart and a swap of the two ends, and after
 * that the finish callback is called.
 */
#include "platform/tools/Tween.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Graphic.h"

namespace nadi {

namespace {

// A tween that has reached its end writes the same value each frame: only
// one that differs counts as a change.
void SetLocalX(Node& node, float x) {
    // Shifting by the difference sets the local position without working out what the anchors add
    // to it: a node at 30 with a target of 50 gets 20 added to its anchored x, whatever that was.
    const Vec2 current = node.LocalMatrix().Apply({0, 0});
    node.ChangeRect([&](RectTransform& r) { r.anchoredPosition.x += x - current.x; });
}

void SetLocalY(Node& node, float y) {
    const Vec2 current = node.LocalMatrix().Apply({0, 0});
    node.ChangeRect([&](RectTransform& r) { r.anchoredPosition.y += y - current.y; });
}

}  // namespace

// A tween already marked by Remove is passed over, so a finish callback that asks for the same
// type gets a fresh component and not the one on its way out.
Tween* Tween::GetTween(Node& node, TweenType type) {
    for (const auto& component : node.Components())
        if (auto* tween = dynamic_cast<Tween*>(component.get());
            tween && tween->tweenType == type && !tween->isDestroyed && !tween->IsDestroying())
            return tween;
    return nullptr;
}

Tween* Tween::Create(Node& node, TweenType type) {
    Tween* tween = GetTween(node, type);
    if (!tween) {
        tween = node.AddComponent<Tween>();
        tween->tweenType = type;
    }
    return tween;
}

Tween* Tween::Value(Node& node, TweenType type, TweenStyle style, float from, float to, float duration,
                    LoopType loop) {
    // Fields not written here, such as useLocal, animationCurve and finishCallback, keep their old
    // values when a live tween is re-targeted.
    Tween* tween = Create(node, type);
    tween->tweenStyle = style;
    tween->fromValue = from;
    tween->toValue = to;
    tween->duration = duration;
    tween->loopType = loop;
    return tween;
}

Tween* Tween::PositionX(Node& node, TweenStyle style, float from, float to, float duration, bool useLocal,
                        LoopType loop) {
    Tween* tween = Value(node, TweenType::PositionX, style, from, to, duration, loop);
    tween->useLocal = useLocal;
    return tween;
}

Tween* Tween::PositionY(Node& node, TweenStyle style, float from, float to, float duration, bool useLocal,
                        LoopType loop) {
    Tween* tween = Value(node, TweenType::PositionY, style, from, to, duration, loop);
    tween->useLocal = useLocal;
    return tween;
}

Tween* Tween::PositionZ(Node& node, TweenStyle style, float from, float to, float duration, bool useLocal,
                        LoopType loop) {
    Tween* tween = Value(node, TweenType::PositionZ, style, from, to, duration, loop);
    tween->useLocal = useLocal;
    return tween;
}

Tween* Tween::ScaleX(Node& node, TweenStyle style, float from, float to, float duration, LoopType loop) {
    return Value(node, TweenType::ScaleX, style, from, to, duration, loop);
}

Tween* Tween::ScaleY(Node& node, TweenStyle style, float from, float to, float duration, LoopType loop) {
    return Value(node, TweenType::ScaleY, style, from, to, duration, loop);
}

Tween* Tween::ScaleZ(Node& node, TweenStyle style, float from, float to, float duration, LoopType loop) {
    return Value(node, TweenType::ScaleZ, style, from, to, duration, loop);
}

Tween* Tween::CanvasGroupAlpha(FadeGroup& group, TweenStyle style, float from, float to, float duration) {
    // The tween sits on the group's node because Apply looks the group up there on each write and
    // keeps no pointer to it.
    return Value(group.GetNode(), TweenType::CanvaGroup, style, from, to, duration, LoopType::None);
}

Tween* Tween::Colour(Graphic& graphic, TweenStyle style, Color from, Color to, float duration,
                     LoopType loop) {
    // Goes through Create and not Value because the ends are colours; Apply's colour case reads
    // only fromColour and toColour.
    Tween* tween = Create(graphic.GetNode(), TweenType::ColourGraphic);
    tween->tweenStyle = style;
    tween->fromColour = from;
    tween->toColour = to;
    tween->duration = duration;
    tween->loopType = loop;
    return tween;
}

void Tween::RemoveTween(Node& node, TweenType type) {
    if (Tween* tween = GetTween(node, type)) tween->Remove();
}

void Tween::RemoveAllTweens(Node& node) {
    for (const auto& component : node.Components())
        if (auto* tween = dynamic_cast<Tween*>(component.get()); tween && !tween->isDestroyed)
            tween->Remove();
}

void Tween::Remove() {
    // The flag makes GetTween and Update pass over this tween at once, without depending on when
    // Destroy takes effect.
    isDestroyed = true;
    Destroy();
}

double Tween::Now() const {
    // Scaled to milliseconds, because duration is added to this value and divides differences of
    // it.
    return GetEngine().Clock().NowSeconds() * 1000.0;
}

void Tween::Start() {
    // The clock starts when the tween first runs; re-targeting keeps it.
    if (clockStarted) return;
    clockStarted = true;
    startTime = Now();
    endTime = startTime + duration;
}

// At t = 0.5 EaseIn gives 0.125, EaseOut 0.875 and Linear 0.5. A curve takes precedence over the
// style, and the clamp cuts off any overshoot it returns.
float Tween::Shape(float t) const {
    float shaped = t;
    if (animationCurve) {
        shaped = animationCurve(t);
    } else if (tweenStyle == TweenStyle::EaseIn) {
        shaped = t * t * t;
    } else if (tweenStyle == TweenStyle::EaseOut) {
        const float u = 1 - t;
        shaped = 1 - u * u * u;
    }
    return std::clamp(shaped, 0.0f, 1.0f);
}

void Tween::Update() {
    if (isDestroyed) return;
    const double now = Now();
    // With a duration of 0 endTime equals startTime, so the first update after Start skips this
    // branch and ends the run at once.
    if (now < endTime) {
        // A run of 400 that started at 1000 has t = 0.25 when the clock reads 1100.
        const float t = duration > 0 ? float((now - startTime) / double(duration)) : 1.0f;
        Apply(Shape(t));
        return;
    }
    switch (loopType) {
        case LoopType::None:
            // Frames seldom land exactly on endTime, so the end value is written here. Shape is
            // bypassed, which means a curve that does not finish at 1 still leaves the node at
            // toValue.
            Apply(1);
            Remove();
            break;
        case LoopType::Reset:
            // The new run begins at now and not at the old endTime, so time overshot by a late
            // frame is dropped and each run lasts its full duration.
            startTime = now;
            endTime = now + duration;
            Apply(0);
            break;
        case LoopType::Reverse:
            startTime = now;
            endTime = now + duration;
            Apply(1);
            // Swapped only after the end value is written: a run from 0 to 10 lands on 10, and the
            // next one goes from 10 back to 0. Both pairs are swapped, so numbers and colours need
            // no separate case.
            std::swap(fromValue, toValue);
            std::swap(fromColour, toColour);
            break;
    }
    // The callback may start a new tween of this type or destroy the node.
    if (finishCallback) {
        // A copy is called because the callback may replace finishCallback or destroy this tween
        // while it runs. For the same reason nothing after the call touches a member.
        const OnTweenFinished callback = finishCallback;
        callback(GetNode());
    }
}

void Tween::Apply(float t) {
    Node& node = GetNode();
    const float value = fromValue + (toValue - fromValue) * t;
    switch (tweenType) {
        case TweenType::PositionX:
            // useLocal takes precedence over useRectTransform. With neither set the value is a
            // world coordinate, and the other axis is written back as it was read.
            if (useLocal)
                SetLocalX(node, value);
            else if (useRectTransform)
                node.ChangeRect([&](RectTransform& r) { r.anchoredPosition.x = value; });
            else
                node.SetWorldPosition({value, node.WorldPosition().y});
            break;
        case TweenType::PositionY:
            if (useLocal)
                SetLocalY(node, value);
            else if (useRectTransform)
                node.ChangeRect([&](RectTransform& r) { r.anchoredPosition.y = value; });
            else
                node.SetWorldPosition({node.WorldPosition().x, value});
            break;
        case TweenType::ScaleX:
            node.ChangeRect([&](RectTransform& r) { r.localScale.x = value; });
            break;
        case TweenType::ScaleY:
            node.ChangeRect([&](RectTransform& r) { r.localScale.y = value; });
            break;
        case TweenType::RotateZ:
            node.ChangeRect([&](RectTransform& r) { r.rotation = value; });
            break;
        case TweenType::PivotX:
            node.ChangeRect([&](RectTransform& r) { r.pivot.x = value; });
            break;
        case TweenType::PivotY:
            node.ChangeRect([&](RectTransform& r) { r.pivot.y = value; });
            break;
        case TweenType::RectTransformWidth:
            node.ChangeRect([&](RectTransform& r) { r.sizeDelta.x = value; });
            break;
        case TweenType::RectTransformHeight:
            node.ChangeRect([&](RectTransform& r) { r.sizeDelta.y = value; });
            break;
        case TweenType::CanvaGroup:
            if (auto* group = node.Get<FadeGroup>()) group->SetAlpha(value);
            break;
        case TweenType::ColourGraphic:
        case TweenType::ColourMaterial:
            // The engine has no materials; the graphic's colour is the nearest thing.
            if (auto* graphic = node.Get<Graphic>()) graphic->SetColor(Color::Lerp(fromColour, toColour, t));
            break;
        // The scene is flat: there is no depth and no rotation out of the view plane.
        case TweenType::PositionZ:
        case TweenType::ScaleZ:
        case TweenType::RotateX:
        case TweenType::RotateY:
        case TweenType::Rotation:
        case TweenType::RotationPoint:
            // A tween of these types still runs its time, loops and calls its callback; it just
            // writes nothing to the node.
            break;
    }
}

}  // namespace nadi
