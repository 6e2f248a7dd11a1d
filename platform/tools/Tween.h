#pragma once
// Animates one property of a node over wall-clock time: fades, slides and
// rising texts. A tween is a component on the node
// it moves; a node has at most one live tween per property, and asking for a
// second one re-targets the first.
//
// Wall-clock time comes from the engine's replaceable clock, so tweens run
// the same at any frame rate, keep going while the game's time scale is 0,
// and move exactly with the frames in tests.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace nadi {

class FadeGroup;
class Graphic;

enum class TweenType {
    PositionX = 0,
    PositionY,
    PositionZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    RotateX,
    RotateY,
    RotateZ,
    Rotation,
    RotationPoint,
    ColourGraphic,
    ColourMaterial,
    PivotX,
    PivotY,
    RectTransformWidth,
    RectTransformHeight,
    CanvaGroup,  // 17
};

enum class TweenStyle { Linear = 0, EaseIn = 1, EaseOut = 2 };

enum class LoopType { None = 0, Reset = 1, Reverse = 2 };

class Tween : public Component {
    NADI_COMPONENT(Tween)
public:
    using OnTweenFinished = std::function<void(Node&)>;

    TweenType tweenType = TweenType::PositionX;
    TweenStyle tweenStyle = TweenStyle::Linear;
    float duration = 0;                 // milliseconds
    double startTime = 0, endTime = 0;  // milliseconds on the engine clock
    LoopType loopType = LoopType::None;
    bool useRectTransform = false;   // positions move the anchored position
    OnTweenFinished finishCallback;  // called with the node at every end of a run
    bool isDestroyed = false;
    std::function<float(float)> animationCurve;  // replaces the style when set
    float fromValue = 0, toValue = 0;
    bool useLocal = false;  // positions move the local position
    Color fromColour, toColour;
    // Rotation about a point; kept for the other tween types, unused so far.
    Vec2 point, pointT, axis;
    float angleSoFar = 0;
    Vec2 fromPoint, toPoint;

    static Tween* PositionX(Node& node, TweenStyle style, float from, float to, float duration,
                            bool useLocal = false, LoopType loop = LoopType::None);
    static Tween* PositionY(Node& node, TweenStyle style, float from, float to, float duration,
                            bool useLocal = false, LoopType loop = LoopType::None);
    static Tween* PositionZ(Node& node, TweenStyle style, float from, float to, float duration,
                            bool useLocal = false, LoopType loop = LoopType::None);
    static Tween* ScaleX(Node& node, TweenStyle style, float from, float to, float duration,
                         LoopType loop = LoopType::None);
    static Tween* ScaleY(Node& node, TweenStyle style, float from, float to, float duration,
                         LoopType loop = LoopType::None);
    static Tween* ScaleZ(Node& node, TweenStyle style, float from, float to, float duration,
                         LoopType loop = LoopType::None);
    static Tween* CanvasGroupAlpha(FadeGroup& group, TweenStyle style, float from, float to, float duration);
    static Tween* Colour(Graphic& graphic, TweenStyle style, Color from, Color to, float duration,
                         LoopType loop = LoopType::None);
    // Any of the single-value types (pivots, sizes, the z rotation, ...).
    static Tween* Value(Node& node, TweenType type, TweenStyle style, float from, float to, float duration,
                        LoopType loop = LoopType::None);

    // The live tween of that type on the node, or null.
    static Tween* GetTween(Node& node, TweenType type);
    static void RemoveTween(Node& node, TweenType type);
    static void RemoveAllTweens(Node& node);

    void Start() override;
    void Update() override;

    // The style (or the curve) applied to a linear progress t, clamped to [0, 1].
    float Shape(float t) const;

private:
    static Tween* Create(Node& node, TweenType type);
    void Remove();
    void Apply(float t);
    double Now() const;

    bool clockStarted = false;
};

}  // namespace nadi
