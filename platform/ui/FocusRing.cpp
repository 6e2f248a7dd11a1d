/*
 * Frames the focused control with twelve strips, four sides each for the outer edge, the band and
 * the inner edge. Awake makes the strips; Follow then does the work of each update: it notes
 * whether keys or pointers are in use, picks the target, shapes the strips and fits the node round
 * the target's bounds. Shape finds the strips by name, so the names built in Awake and in Shape
 * must match.
 */
#include "platform/ui/FocusRing.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/services/InputState.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/Image.h"

namespace nadi {

namespace {

constexpr float kEdge = 2.5f;  // each dark edge of the band
constexpr const char* kStrips[] = {"Top", "Bottom", "Left", "Right"};

// A strip along one side of `frame`, reaching `inset` to `inset + width` in
// from the frame's outside.
void PlaceStrip(Node& strip, int side, float inset, float width) {
    // Changed on a copy and handed over through SetRect. A top strip with inset 2.5 and width 8
    // spans 10.5 to 2.5 below the frame's upper side.
    RectTransform r = strip.rect;
    switch (side) {
        case 0: r.anchorMin = {0, 1}; r.anchorMax = {1, 1}; r.SetOffsets({inset, -inset - width}, {-inset, -inset}); break;
        case 1: r.anchorMin = {0, 0}; r.anchorMax = {1, 0}; r.SetOffsets({inset, inset}, {-inset, inset + width}); break;
        case 2: r.anchorMin = {0, 0}; r.anchorMax = {0, 1}; r.SetOffsets({inset, inset}, {inset + width, -inset}); break;
        default: r.anchorMin = {1, 0}; r.anchorMax = {1, 1}; r.SetOffsets({-inset - width, inset}, {-inset, -inset}); break;
    }
    strip.SetRect(r);
}

Node* AddStrip(Node& parent, const std::string& name, Color color) {
    Node* n = parent.AddChild(name);
    auto* image = n->AddComponent<Image>();
    image->SetColor(color);
    image->raycastTarget = false;  // the ring never takes a tap meant for what it rings
    return n;
}

}  // namespace

// Looks for the ring by name under the persistent root, so later calls return the same one instead
// of adding another.
FocusRing& FocusRing::Ensure(Engine& engine) {
    Node& keep = engine.PersistentRoot();
    if (Node* n = keep.Child(kNodeName))
        if (auto* ring = n->Get<FocusRing>()) return *ring;
    Node* n = keep.AddChild(kNodeName);
    n->SetActive(true);
    return *n->AddComponent<FocusRing>();
}

void FocusRing::Awake() {
    Node& self = *NodePtr();
    // Back to front: the outer edge, the band, the inner edge.
    for (int side = 0; side < 4; ++side) AddStrip(self, std::string("Outer") + kStrips[side], edge);
    for (int side = 0; side < 4; ++side) AddStrip(self, std::string("Band") + kStrips[side], band);
    for (int side = 0; side < 4; ++side) AddStrip(self, std::string("Inner") + kStrips[side], edge);
    // Only after all twelve strips exist, since Shape dereferences each one it looks up.
    Shape(thickness);
    Follow();
}

void FocusRing::Update() { Follow(); }

bool FocusRing::WantsFrames() const { return breathing; }

Node* FocusRing::Target() const {
    FocusManager* focus = GetEngine().CurrentFocus();
    Node* selected = focus ? focus->SelectedUsable() : nullptr;
    return selected && !selected->IsDestroying() ? selected : nullptr;
}

void FocusRing::Shape(float bandWidth) {
    Node& self = *NodePtr();
    for (int side = 0; side < 4; ++side) {
        PlaceStrip(*self.Child(std::string("Outer") + kStrips[side]), side, 0, kEdge);
        PlaceStrip(*self.Child(std::string("Band") + kStrips[side]), side, kEdge, bandWidth);
        PlaceStrip(*self.Child(std::string("Inner") + kStrips[side]), side, kEdge + bandWidth, kEdge);
    }
}

bool FocusRing::WatchInput() {
    const InputState& in = GetEngine().Input();
    for (const PointerSample& p : in.Pointers())
        if (p.phase == PointerPhase::Down) forKeys = false;
    // Checked after the pointers, so a key in the same frame as a tap wins and the ring shows.
    const bool key = in.GetAxis("Horizontal") != 0 || in.GetAxis("Vertical") != 0 || in.GetButtonDown("Submit") ||
                     in.GetButtonDown("Cancel") || in.GetKeyDown(Key::Tab);
    if (key) forKeys = true;
    return key;
}

void FocusRing::Follow() {
    Node& self = *NodePtr();
    const bool key = WatchInput();
    Node* target = forKeys ? Target() : nullptr;
    // Drawn after everything else, the ad panel included.
    if (Node* parent = self.Parent(); parent && parent->ChildAt(parent->ChildCount() - 1) != &self)
        self.SetAsLastSibling();
    // The strips are switched, not the ring's own node, so its updates can go on and notice the
    // next key.
    const bool show = target != nullptr;
    for (int i = 0; i < self.ChildCount(); ++i)
        if (Node* strip = self.ChildAt(i); strip && strip->ActiveSelf() != show) strip->SetActive(show);
    // Real time, so the ring breathes on a paused game too.
    const double t = GetEngine().GetTime().unscaledTime;
    if (!show) {
        breathing = false;
        // Forgotten while hidden, so showing again, even on the same control, counts as a landing
        // and starts the breathing anew.
        ringed.Reset();
        return;
    }
    // A held key pushes the rest time on each frame. With the default 4 seconds, a last key at
    // 10.0 lets the band rest from 14.0.
    if (key || ringed.Get() != target) restAt = t + double(breatheFor);
    ringed = Handle<Node>(target);
    breathing = t < restAt;
    // With the defaults the band swings between 6 and 10 wide, once every 1.2 seconds.
    const float bandWidth =
        breathing ? thickness + breathe * float(std::sin(t * 2 * 3.14159265358979 / double(period))) : thickness;
    Shape(bandWidth);

    // Round the control's outline as drawn, turned or not.
    const Rect bounds = target->WorldBounds();
    const Vec2 lo = bounds.Min(), hi = bounds.Max();
    // At rest with the defaults this is 3 + 5 + 8 = 16, so a 100 by 40 control gets a ring of 132
    // by 72. The band width is part of it, so breathing moves the outside while the gap to the
    // control stays the same.
    const float outset = gap + 2 * kEdge + bandWidth;
    RectTransform r = self.rect;
    // Both anchors sit on one point, which makes sizeDelta the plain size whatever the parent
    // measures.
    r.anchorMin = r.anchorMax = {0.5f, 0.5f};
    r.pivot = {0.5f, 0.5f};
    r.localScale = {1, 1};
    r.rotation = 0;
    r.sizeDelta = (hi - lo) + Vec2{2 * outset, 2 * outset};
    self.SetRect(r);
    // Comes last, because the rect set above still carries the old position.
    self.SetWorldPosition((lo + hi) * 0.5f);
}

}  // namespace nadi
