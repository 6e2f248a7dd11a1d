/*
 * Keeps a tree in which a parent owns its children through unique_ptr, and works out where a node
 * lies by walking up to the root. Adding, moving or switching a node stamps the change with
 * MarkChanged and calls NoteTreeChange on the engine, if there is one. OnActivated or
 * OnDeactivated comes last, once parent, flag and engine pointer are settled, and needs a live
 * engine. Removal is handed to the engine through RequestDestroy. Rects and matrices are not
 * cached; they are computed anew from rectSet and the parent's rect.
 */
#include "platform/core/Node.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace nadi {

Node::Node(std::string name_) : name(std::move(name_)) {}

Node::~Node() = default;

Node* Node::ChildAt(int index) const {
    if (index < 0 || index >= int(children.size())) return nullptr;
    return children[size_t(index)].get();
}

std::vector<Node*> Node::Children() const {
    std::vector<Node*> out;
    out.reserve(children.size());
    for (auto& c : children) out.push_back(c.get());
    return out;
}

Node* Node::AddChild(std::string childName) { return AddChild(std::make_unique<Node>(std::move(childName))); }

Node* Node::AddChild(std::unique_ptr<Node> child) {
    // A detached node has had no lifecycle calls yet; joining a live, active
    // part of the tree gives them.
    Node* raw = child.get();
    // The parent link and the engine pointer must both be set before OnActivated:
    // ActiveInHierarchy walks the parent chain, and code run from there may ask for the engine.
    // The child must not be null.
    raw->parent = this;
    children.push_back(std::move(child));
    MarkChanged();
    raw->SetEngineRecursive(engine);
    if (engine) engine->NoteTreeChange();
    if (engine && engine->IsLive() && raw->ActiveInHierarchy()) engine->OnActivated(*raw);
    return raw;
}

void Node::SetEngineRecursive(Engine* e) {
    engine = e;
    for (auto& c : children) c->SetEngineRecursive(e);
}

// Matches direct children and returns null for anything else. The detached subtree keeps its
// engine pointer until SetParent hands down the new one.
std::unique_ptr<Node> Node::DetachChild(Node* child) {
    auto it = std::find_if(children.begin(), children.end(), [&](auto& c) { return c.get() == child; });
    if (it == children.end()) return nullptr;
    std::unique_ptr<Node> owned = std::move(*it);
    children.erase(it);
    MarkChanged();
    owned->parent = nullptr;
    if (engine) engine->NoteTreeChange();
    return owned;
}

void Node::SetParent(Node* newParent) {
    // Moving a node under itself or one of its descendants would make a cycle of owners, and the
    // walks up the parent chain would not end.
    if (!newParent || newParent == parent || newParent->IsDescendantOf(this) || newParent == this) return;
    // Read before detaching: once the parent link is cut, inactive ancestors no longer count.
    const bool wasActive = ActiveInHierarchy();
    // DetachChild stamps the old parent and the code below stamps the new one, so both branches
    // show as changed.
    std::unique_ptr<Node> self = parent ? parent->DetachChild(this) : nullptr;
    if (!self) return;  // roots are not moved
    parent = newParent;
    newParent->children.push_back(std::move(self));
    newParent->MarkChanged();
    SetEngineRecursive(newParent->engine);
    if (engine) engine->NoteTreeChange();
    const bool nowActive = ActiveInHierarchy();
    if (engine && engine->IsLive() && wasActive != nowActive) {
        if (nowActive) engine->OnActivated(*this);
        else engine->OnDeactivated(*this);
    }
}

int Node::SiblingIndex() const {
    if (!parent) return 0;
    for (size_t i = 0; i < parent->children.size(); ++i)
        if (parent->children[i].get() == this) return int(i);
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent) return;
    auto& list = parent->children;
    const int from = SiblingIndex();
    // The list holds at least this node, so the upper bound is never below 0. With three children,
    // index 9 becomes 2.
    index = std::clamp(index, 0, int(list.size()) - 1);
    if (from == index) return;
    std::unique_ptr<Node> self = std::move(list[size_t(from)]);
    // The index means the final place, counted after removal. Moving A to 2 in A, B, C leaves B,
    // C, and the insert at 2 gives B, C, A.
    list.erase(list.begin() + from);
    list.insert(list.begin() + index, std::move(self));
    parent->MarkChanged();
    if (engine) engine->NoteTreeChange();
}

void Node::SetAsLastSibling() {
    if (parent) SetSiblingIndex(int(parent->children.size()) - 1);
}

bool Node::IsDescendantOf(const Node* other) const {
    for (const Node* n = parent; n; n = n->parent)
        if (n == other) return true;
    return false;
}

Node* Node::Child(std::string_view childName) const {
    for (auto& c : children)
        if (c->name == childName) return c.get();
    return nullptr;
}

Node* Node::Find(std::string_view path) const {
    const Node* current = this;
    size_t start = 0;
    // Empty parts are skipped, so "A//B" and "/A/B" find the same node as "A/B". The test is <=
    // because "A/" leaves start equal to the size, where substr still yields an empty part. A
    // missing name makes current null and ends the walk.
    while (current && start <= path.size()) {
        const size_t slash = path.find('/', start);
        const std::string_view part = path.substr(start, slash == std::string_view::npos ? path.npos : slash - start);
        if (!part.empty()) current = current->Child(part);
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    // A path with no names in it, such as "" or "/", never leaves this node and counts as not
    // found.
    return current == this ? nullptr : const_cast<Node*>(current);
}

// Depth first in sibling order: a match deep under the first child wins over the second child
// itself. This node's own name is not tested.
Node* Node::FindDescendant(std::string_view nodeName) const {
    for (auto& c : children) {
        if (c->name == nodeName) return c.get();
        if (Node* n = c->FindDescendant(nodeName)) return n;
    }
    return nullptr;
}

std::string Node::Path() const {
    // The root's name is left out of longer paths: for Root/Canvas/Panel, Panel gives
    // "Canvas/Panel". The root alone gives its own name.
    if (!parent || !parent->parent) return name;
    return parent->Path() + "/" + name;
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->parent)
        if (!n->activeSelf) return false;
    return true;
}

void Node::SetActive(bool value) {
    if (activeSelf == value) return;
    const bool was = ActiveInHierarchy();
    activeSelf = value;
    MarkChanged();
    if (engine) engine->NoteTreeChange();
    // Under an inactive ancestor both readings are false, so the flag changes but the engine gets
    // no activation call.
    const bool now = ActiveInHierarchy();
    if (engine && engine->IsLive() && was != now) {
        if (now) engine->OnActivated(*this);
        else engine->OnDeactivated(*this);
    }
}

void Node::AttachComponent(std::unique_ptr<Component> component) {
    component->owner = this;
    Component* raw = component.get();
    components.push_back(std::move(component));
    MarkChanged();
    if (engine) engine->NoteTreeChange();
    if (engine && engine->IsLive() && ActiveInHierarchy()) engine->InitializeComponent(*raw);
}

void Node::RemoveComponent(Component* component) {
    if (component && component->owner == this && engine) engine->RequestDestroy(*component);
}

bool Node::SendMessage(std::string_view message, const std::any& arg) {
    bool handled = false;
    // Handlers may change the component list; walk a snapshot of handles.
    std::vector<Handle<Component>> list;
    for (auto& c : components) list.emplace_back(c.get());
    // The call stands left of the ||, so a component gets the message even after an earlier one
    // handled it. Components added by a handler are not in the snapshot and miss this message.
    for (auto& h : list)
        if (Component* c = h.Get()) handled = c->HandleMessage(message, arg) || handled;
    return handled;
}

void Node::Destroy() {
    // A second call returns here, so the engine is asked once per node.
    if (IsDestroying()) return;
    lifetime.MarkDestroying();
    MarkChanged();  // gone for the player at once
    if (engine) engine->RequestDestroy(*this);
}

void Node::DestroyChildren() {
    // This walks the live list, so Destroy must go on leaving the child vector untouched.
    for (auto& c : children) c->Destroy();
}

void Node::DontDestroyOnLoad() {
    if (!engine) return;
    Node& keep = engine->PersistentRoot();
    if (parent == &keep) return;
    // Only a top node can be kept; a child takes its top node along, as is usual.
    Node* top = this;
    while (top->parent && top->parent->parent) top = top->parent;
    if (top->parent == &keep) return;
    top->SetParent(&keep);
}

bool Node::IsPersistent() const {
    if (!engine) return false;
    return this == &engine->PersistentRoot() || IsDescendantOf(&engine->PersistentRoot());
}

Rect Node::ParentRect() const {
    if (!parent) return Rect{0, 0, rectSet.sizeDelta.x, rectSet.sizeDelta.y};
    return parent->LocalRect();
}

Rect Node::LocalRect() const {
    // Anchors and pivot have no meaning without a parent, so a root's size is its sizeDelta alone.
    if (!parent) {
        // A scene's top: the reference rectangle, pivot at its lower-left corner.
        return Rect{0, 0, rectSet.sizeDelta.x, rectSet.sizeDelta.y};
    }
    return LocalRectIn(parent->LocalRect());
}

Rect Node::LocalRectIn(const Rect& pr) const {
    // With anchors 0 and 1, a parent 800 wide and sizeDelta.x of -20, the width is 780; a pivot of
    // 0.5 then puts the left edge at -390.
    const Vec2 size{(rectSet.anchorMax.x - rectSet.anchorMin.x) * pr.width + rectSet.sizeDelta.x,
                    (rectSet.anchorMax.y - rectSet.anchorMin.y) * pr.height + rectSet.sizeDelta.y};
    return Rect{-rectSet.pivot.x * size.x, -rectSet.pivot.y * size.y, size.x, size.y};
}

Affine2 Node::LocalMatrix() const {
    if (!parent) return Affine2{};
    return LocalMatrixIn(parent->LocalRect());
}

Affine2 Node::LocalMatrixIn(const Rect& pr) const {
    // Where the pivot sits in the parent's space.
    const Vec2 aMin{pr.x + pr.width * rectSet.anchorMin.x, pr.y + pr.height * rectSet.anchorMin.y};
    const Vec2 aMax{pr.x + pr.width * rectSet.anchorMax.x, pr.y + pr.height * rectSet.anchorMax.y};
    const Vec2 anchorRef{aMin.x + (aMax.x - aMin.x) * rectSet.pivot.x,
                         aMin.y + (aMax.y - aMin.y) * rectSet.pivot.y};
    // In a parent spanning -400 to 400, both anchors at 1 give a reference of 400, and an
    // anchoredPosition.x of -30 puts the pivot at 370.
    const Vec2 pivotPos = anchorRef + rectSet.anchoredPosition;
    // Scale and rotation apply first, about the pivot at the origin; the translation then moves
    // the result into the parent's space.
    return Affine2::Translate(pivotPos) * Affine2::ScaleRotate(rectSet.localScale, rectSet.rotation);
}

Affine2 Node::WorldMatrix() const {
    if (!parent) return LocalMatrix();
    // LocalMatrix itself climbs to the root for the parent's rect, so the cost grows with the
    // square of the depth. Walks down the tree should use LocalMatrixIn.
    return parent->WorldMatrix() * LocalMatrix();
}

Rect Node::WorldBounds() const {
    const Rect local = LocalRect();
    const Affine2 toWorld = WorldMatrix();
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    // A rotation can make any corner the outermost, so four are needed: a 100 by 100 square turned
    // by 45 degrees has bounds about 141 wide.
    for (Vec2 corner : {local.Min(), local.Max(), Vec2{local.x, local.y + local.height}, Vec2{local.x + local.width, local.y}}) {
        const Vec2 w = toWorld.Apply(corner);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vec2 Node::WorldPosition() const { return WorldMatrix().Apply({0, 0}); }

void Node::SetWorldPosition(Vec2 world) {
    if (!parent) return;
    const Vec2 inParent = parent->WorldMatrix().Inverse().Apply(world);
    const Vec2 current = LocalMatrix().Apply({0, 0});
    // EditRect stamps a change even if nothing moves, so an equal position leaves early.
    if (inParent == current) return;
    // anchoredPosition is added in the parent's space, so the same difference fits whatever the
    // anchors are: going from 50 to 80 turns -10 into 20.
    EditRect().anchoredPosition += inParent - current;
}

Vec2 Node::WorldCenter() const { return WorldMatrix().Apply(LocalRect().Center()); }

Vec2 Node::WorldToLocal(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }

Vec2 Node::LocalToWorld(Vec2 local) const { return WorldMatrix().Apply(local); }

// Testing in the node's own space keeps the check exact for a turned rect, where WorldBounds would
// take in too much.
bool Node::ContainsWorldPoint(Vec2 world) const { return LocalRect().Contains(WorldToLocal(world)); }

}  // namespace nadi
