#pragma once
// A node of the scene tree: name, tag, active flag, rectangle, children in
// sibling order and components. A node owns its children and its components;
// everything else refers to it through a Handle.
#include <any>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/RectTransform.h"

namespace nadi {

class Engine;

class Node {
public:
    explicit Node(std::string name = "Node");
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
    ~Node();

    std::string name;
    std::string tag;
    // Read freely; changed through EditRect or SetRect, so that a renderer
    // knows the node moved.
    const RectTransform& rect{rectSet};
    RectTransform& EditRect() {
        MarkChanged();
        return rectSet;
    }
    void SetRect(const RectTransform& value) {
        if (value == rectSet) return;
        rectSet = value;
        MarkChanged();
    }
    // The rect changed by `change` on a copy: a change only if it differs
    // (what writes the same values frame after frame uses it).
    template <class F>
    void ChangeRect(F&& change) {
        RectTransform r = rectSet;
        change(r);
        SetRect(r);
    }

    // What a renderer needs to take last frame's drawing of a subtree as it
    // stands: when anything under this node last changed in a way that shows
    // (a rect, a node shown or hidden, children added, removed or moved,
    // components added, removed or switched, what they draw). Stamps come
    // from one clock; a node made after a renderer's plan is newer than it.
    std::uint64_t ChangedAt() const { return subtreeChanged; }
    // This node's own drawing changed; so did everything above it.
    void MarkChanged() {
        const std::uint64_t now = changeClock.load(std::memory_order_relaxed);
        for (Node* n = this; n && n->subtreeChanged != now; n = n->parent) n->subtreeChanged = now;
    }
    // A renderer about to plan: the stamp it plans at. Anything marked from
    // here on is newer.
    static std::uint64_t TakeChangeStamp() { return changeClock.fetch_add(1, std::memory_order_relaxed); }

    // Hierarchy.
    Node* Parent() const { return parent; }
    int ChildCount() const { return int(children.size()); }
    Node* ChildAt(int index) const;
    const void* ChildList() const { return children.data(); }  // where the children are kept, for a prefetch
    std::vector<Node*> Children() const;  // a snapshot, safe to change the tree while iterating
    Node* AddChild(std::string childName);
    Node* AddChild(std::unique_ptr<Node> child);
    void SetParent(Node* newParent);  // keeps the rect settings, like a UI re-parent
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsDescendantOf(const Node* other) const;

    // Lookups below this node; these find inactive nodes too.
    Node* Child(std::string_view childName) const;
    Node* Find(std::string_view path) const;  // "A/B/C" under this node
    Node* FindDescendant(std::string_view nodeName) const;
    // The path from the scene's top ("Canvas/Panel/Button").
    std::string Path() const;

    // Active flag.
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool value);
    void Show() { SetActive(true); }
    void Hide() { SetActive(false); }

    // Components.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AttachComponent(std::move(owned));
        return raw;
    }
    template <class T>
    T* Get() const {
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy()) return nullptr;
        if (auto* t = Get<T>()) return t;
        for (auto& ch : children) {
            if (!includeInactive && !ch->activeSelf) continue;
            if (auto* t = ch->GetInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeSelf) return;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto& ch : children) ch->CollectInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        if (includeInactive || ActiveInHierarchy()) CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetInParent() const {
        for (const Node* n = this; n; n = n->parent)
            if (auto* t = n->Get<T>()) return t;
        return nullptr;
    }
    // Adds an already made component (the engine's clone uses it).
    Component* AddComponentOwned(std::unique_ptr<Component> component) {
        Component* raw = component.get();
        AttachComponent(std::move(component));
        return raw;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    void RemoveComponent(Component* component);  // deferred, like Destroy

    // Sends a named message to every component of this node that handles it.
    // Returns whether any did.
    bool SendMessage(std::string_view message, const std::any& arg = {});

    // Lifetime.
    void Destroy();  // deferred to the end of the frame
    void DestroyChildren();
    bool IsDestroying() const { return lifetime.Destroying(); }
    void DontDestroyOnLoad();
    bool IsPersistent() const;
    Engine* GetEngine() const { return engine; }
    const std::shared_ptr<Lifeline>& LifelineRef() const { return lifetime.Line(); }

    // Geometry. "World" is the scene's reference space (y up, origin lower left).
    Rect LocalRect() const;     // own rect in own space, pivot at the origin
    Affine2 LocalMatrix() const;
    // The same from the parent's LocalRect, for a walk down the tree that
    // has it already (each of the above walks up to the root for it).
    Rect LocalRectIn(const Rect& parentRect) const;
    Affine2 LocalMatrixIn(const Rect& parentRect) const;
    Affine2 WorldMatrix() const;
    // The smallest upright rectangle in world space round its rect as drawn, turned or not.
    Rect WorldBounds() const;
    Vec2 WorldPosition() const;  // the pivot
    void SetWorldPosition(Vec2 world);
    Vec2 WorldCenter() const;    // centre of the rect
    Vec2 WorldToLocal(Vec2 world) const;
    Vec2 LocalToWorld(Vec2 local) const;
    bool ContainsWorldPoint(Vec2 world) const;
    Vec2 Size() const { return LocalRect().Size(); }

private:
    friend class Engine;
    friend class Component;

    void AttachComponent(std::unique_ptr<Component> component);
    void SetEngineRecursive(Engine* e);
    std::unique_ptr<Node> DetachChild(Node* child);
    Rect ParentRect() const;

    static inline std::atomic<std::uint64_t> changeClock{1};

    std::uint64_t subtreeChanged = changeClock.load(std::memory_order_relaxed);
    Node* parent = nullptr;
    RectTransform rectSet;
    Engine* engine = nullptr;
    bool activeSelf = true;
    std::vector<std::unique_ptr<Node>> children;
    std::vector<std::unique_ptr<Component>> components;
    Lifetime lifetime;
};

template <class T>
void CloneMap::Remap(Handle<T>& handle) const {
    T* target = handle.Get();
    if (!target) return;
    if constexpr (std::is_base_of_v<Node, T>) {
        handle = Handle<T>(static_cast<T*>(MapNode(target)));
    } else {
        handle = Handle<T>(dynamic_cast<T*>(MapComponent(target)));
    }
}

template <class T>
T* Component::GetComponent() const {
    return owner ? owner->Get<T>() : nullptr;
}

}  // namespace nadi
