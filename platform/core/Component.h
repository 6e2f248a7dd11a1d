#pragma once
// Base of every scene component. A component lives on one node, gets the
// lifecycle calls from the engine, owns the routines it starts, and can expose
// named operations (for delayed calls) and named message handlers.
#include <any>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace nadi {

class Node;
class Engine;
struct Time;
class Component;

// While a subtree is copied: the copy of each original node and component in
// it. Anything outside the copied subtree maps to itself, as an editor's
// duplicate keeps references to the rest of the scene.
class CloneMap {
public:
    virtual ~CloneMap() = default;
    virtual Node* MapNode(Node* original) const = 0;
    virtual Component* MapComponent(Component* original) const = 0;
    template <class T>
    void Remap(Handle<T>& handle) const;
};

// What the renderer makes of a component, told by its type once so that the
// walk over the tree each frame needs no type tests.
enum class DrawRole : unsigned char { None, Image, Text, Particles, Fade, Layer };

// What a renderer keeps about one component from frame to frame (a text's
// fitted size, the textures it was drawn from), so that a frame in which the
// component did not change costs no layout and no texture lookup. The
// renderer checks it against the component's inputs each time: a stale memo
// is never drawn from. Not copied with the component.
struct DrawMemo {
    virtual ~DrawMemo() = default;
};

class Component {
public:
    Component() = default;
    Component(const Component& other);  // copies configuration, not identity or run state
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual const char* TypeName() const = 0;
    virtual std::unique_ptr<Component> CloneComponent() const = 0;
    // What the renderer does with it. Asked of the type once and kept with
    // the component, where a walk over every node finds it without a call.
    DrawRole Role() const {
        if (!drawRoleKnown) {
            drawRole = DeclaredRole();
            drawRoleKnown = true;
        }
        return drawRole;
    }
    virtual DrawRole DeclaredRole() const { return DrawRole::None; }

    // Lifecycle, called by the engine.
    virtual void Awake() {}                        // created (first time its node is active)
    virtual void Start() {}                        // scene start, before its first Update
    virtual void Update() { updateKind = UpdateKind::Plain; }  // once per frame while active and enabled
    virtual void OnEnable() {}                     // became active and enabled
    virtual void OnDisable() {}                    // stopped being active and enabled
    virtual void OnDestroy() {}                    // about to be deleted
    virtual void OnApplicationPause(bool /*paused*/) {}  // app sent to / back from the background
    virtual void OnApplicationQuit() {}
    // Whether this component needs the next frame soon although nothing else
    // happens: it moves something with time (a playing clip, a countdown).
    // While any active component does, the window steps at the display's
    // rate; otherwise it may sleep until input or the next wait ends. By
    // default a component whose Update does anything does; one that only
    // reacts to what others changed (a button's tint) says no.
    virtual bool WantsFrames() const { return updateKind != UpdateKind::Plain; }
    // One that moves something slowly with time (a clock whose bar moves a
    // pixel now and then) says no to the above and gives here the game
    // seconds until what it shows changes next; its frame comes then, with
    // all the time since. Infinity: only when something else wakes it.
    virtual double SecondsUntilWanted() const { return std::numeric_limits<double>::infinity(); }
    // Called on a fresh copy, before its created call: point the references
    // that led into the original's subtree at the copy's own nodes.
    virtual void RemapReferences(const CloneMap& /*map*/) {}

    Node& GetNode() const { return *owner; }
    Node* NodePtr() const { return owner; }
    Engine& GetEngine() const;
    const Time& GetTime() const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    bool IsActiveAndEnabled() const;
    bool IsStarted() const { return started; }

    template <class T>
    T* GetComponent() const;

    // Routines: starting one runs its first step at once.
    Routine StartRoutine(Routine routine);
    void StopRoutine(const Routine& routine);
    void StopAllRoutines();

    // Named operations, so that scenes and delayed calls can reach them by name.
    template <class C>
    void RegisterOperation(std::string name, void (C::*fn)()) {
        operations.push_back({std::move(name), [fn](Component& c) { (static_cast<C&>(c).*fn)(); }});
    }
    bool CallOperation(std::string_view name);
    bool HasOperation(std::string_view name) const;
    // Calls the named operation after `delaySeconds` of scaled time.
    void Invoke(std::string name, float delaySeconds);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // Message handlers, reached through Node::SendMessage.
    template <class C>
    void OnMessage(std::string name, void (C::*fn)()) {
        handlers.push_back({std::move(name), [fn](Component& c, const std::any&) { (static_cast<C&>(c).*fn)(); }});
    }
    template <class C>
    void OnMessage(std::string name, void (C::*fn)(const std::any&)) {
        handlers.push_back(
            {std::move(name), [fn](Component& c, const std::any& a) { (static_cast<C&>(c).*fn)(a); }});
    }
    bool HandleMessage(std::string_view name, const std::any& arg);

    void Destroy();  // deferred to the end of the frame
    bool IsDestroying() const { return lifetime.Destroying(); }

    const std::shared_ptr<Lifeline>& LifelineRef() const { return lifetime.Line(); }

    // The renderer's own memo of this component; see DrawMemo.
    std::unique_ptr<DrawMemo>& Memo() const { return drawMemo; }

private:
    friend class Node;
    friend class Engine;

    struct Operation {
        std::string name;
        std::function<void(Component&)> call;
    };
    struct MessageHandler {
        std::string name;
        std::function<void(Component&, const std::any&)> call;
    };

    // Learnt on the first Update: the base one marks itself plain (and is not
    // called again), any other stays custom.
    enum class UpdateKind : unsigned char { Unknown, Plain, Custom };

    Node* owner = nullptr;  // named apart from the locals and parameters "node" of every component
    UpdateKind updateKind = UpdateKind::Unknown;
    bool enabled = true;
    mutable bool drawRoleKnown = false;
    mutable DrawRole drawRole = DrawRole::None;
    bool awoken = false;
    bool started = false;
    bool enabledState = false;  // OnEnable delivered and not yet undone by OnDisable
    Lifetime lifetime;
    std::vector<Operation> operations;
    std::vector<MessageHandler> handlers;
    mutable std::unique_ptr<DrawMemo> drawMemo;
};

// Gives a component its type name (shown by the control mode's dump) and its
// clone operation. Put it first in the class body.
#define NADI_COMPONENT(ClassName)                                                    \
public:                                                                              \
    static constexpr const char* kTypeName = #ClassName;                             \
    const char* TypeName() const override { return kTypeName; }                      \
    std::unique_ptr<::nadi::Component> CloneComponent() const override {             \
        return std::make_unique<ClassName>(*this);                                   \
    }                                                                                \
                                                                                     \
private:

}  // namespace nadi
