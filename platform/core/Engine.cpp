/*
 * Runs the game: it owns a scene tree that is replaced on each scene load and a persistent tree
 * that is kept, and drives the components of both. Step takes one frame through time, input, fixed
 * steps, starts, updates, routines, delayed calls, layout, drawing and deferred deletion, in that
 * order. Walks that call game code first collect handles and test each again before use, since any
 * such call may hide, move or delete what comes later. Waits are stored as absolute times or frame
 * numbers, which RunRoutines and RunInvokes compare with the clocks. SecondsUntilDue reads the
 * same state between frames to tell how long the window may sleep.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <limits>

#include "platform/core/Log.h"
#include "platform/services/IAds.h"
#include "platform/services/IAudio.h"
#include "platform/services/IRenderer.h"
#include "platform/services/ISettings.h"
#include "platform/services/ISpeech.h"
#include "platform/services/InputState.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/PointerDispatcher.h"

namespace nadi {

namespace {
// Frame times are floats summed into a double clock; a wait is over when the
// clock has reached its end up to this much, so 75 frames of 0.02 s make 1.5 s.
constexpr double kTimeEpsilon = 1e-5;

// Only for walks that call no game code (collecting), so the tree cannot change under it.
template <class F>
void ForEachNode(Node& node, bool activeOnly, F&& f) {
    // A node switched off takes its whole subtree out of the walk, even children whose own flag is
    // on.
    if (activeOnly && !node.ActiveSelf()) return;
    f(node);
    for (int i = 0; i < node.ChildCount(); ++i) ForEachNode(*node.ChildAt(i), activeOnly, f);
}

// Appends to `out`, parents before their children and each node's components in their own order.
// Handles rather than pointers, because callers go on to run game code that can delete an entry
// before its turn.
void CollectComponents(Node& node, bool activeOnly, std::vector<Handle<Component>>& out) {
    ForEachNode(node, activeOnly, [&](Node& n) {
        for (auto& c : n.Components()) out.emplace_back(c.get());
    });
}
}  // namespace

// One running routine with what it waits for. Entries live on the heap, so a reference to one
// stays good while the list grows.
struct Engine::RoutineEntry {
    std::shared_ptr<RoutineState> state;
    Handle<Component> owner;
    WaitKind kind = WaitKind::None;
    // Scaled game time for ScaledSeconds, RealNow time for RealSeconds; the two must not be
    // compared with each other.
    double due = 0;
    long armedFrame = 0;
    // Keeps an ordinary wait from being resumed twice within one frame.
    long lastStepFrame = -1;
    // Stopping only sets this; the entry is erased later, so the indexes of a walk in progress do
    // not shift.
    bool finished = false;
};

Engine::Engine(Services s, std::uint32_t seed)
    : services(std::move(s)),
      input(std::make_unique<InputState>()),
      pointers(std::make_unique<PointerDispatcher>()),
      random(seed) {
    // The process-wide clock is not the engine's to delete, hence the deleter that does nothing.
    if (!services.clock) services.clock = std::shared_ptr<IClock>(&SystemClock(), [](IClock*) {});
    realStart = realLast = services.clock->NowSeconds();
    sceneRoot = std::make_unique<Node>("");
    persistentRoot = std::make_unique<Node>("");
    sceneRoot->SetEngineRecursive(this);
    persistentRoot->SetEngineRecursive(this);
    sceneRoot->EditRect().sizeDelta = persistentRoot->EditRect().sizeDelta = referenceSize;
}

Engine::~Engine() {
    // Everything still alive gets its disable and destroy calls (a puzzle saves,
    // a worker is told to stop), the scene first, then the kept nodes; routines
    // go before the nodes they belong to.
    for (Node* root : {sceneRoot.get(), persistentRoot.get()})
        if (root)
            for (Node* top : root->Children()) DestroyTree(*top);
    // The trees have had their last calls by now, so the lifecycle is switched off before the
    // nodes themselves go.
    live = false;
    routines.clear();
    invokes.clear();
    sceneRoot.reset();
    persistentRoot.reset();
}

// Seconds since the engine was made, read afresh from the clock on each call and untouched by the
// time scale. Real-time waits are armed and tested against this value.
double Engine::RealNow() const { return services.clock->NowSeconds() - realStart; }

// ---- scenes ---------------------------------------------------------------

void Engine::RegisterScene(std::string name, SceneBuilder build, Vec2 size) {
    // Registering a known name replaces its builder and size in place, so a name stands for one
    // scene and keeps its position in SceneNames.
    for (auto& s : scenes)
        if (s.name == name) {
            s.build = std::move(build);
            s.referenceSize = size;
            return;
        }
    scenes.push_back({std::move(name), std::move(build), size});
}

bool Engine::HasScene(std::string_view name) const {
    return std::any_of(scenes.begin(), scenes.end(), [&](auto& s) { return s.name == name; });
}

std::vector<std::string> Engine::SceneNames() const {
    std::vector<std::string> out;
    for (auto& s : scenes) out.push_back(s.name);
    return out;
}

// Only notes the name; LoadPendingScene does the work at the end of the current frame or the start
// of the next. A second request before then replaces the first. An unknown name fails here at once
// and leaves an earlier request standing.
bool Engine::LoadScene(std::string_view name) {
    if (!HasScene(name)) {
        Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered.");
        return false;
    }
    pendingScene = std::string(name);
    return true;
}

bool Engine::LoadSceneNow(std::string_view name) {
    for (auto& s : scenes)
        if (s.name == name) {
            const SceneInfo copy = s;  // the builder may register scenes
            // Cleared before the load, not after: a LoadScene called by the builder or by an Awake
            // must survive as the next request.
            pendingScene.clear();
            DoSceneLoad(copy.name, copy.build, copy.referenceSize);
            return true;
        }
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded because it is not registered.");
    return false;
}

// Builds a scene without registering it. Its name still becomes the active scene, though HasScene
// does not know it.
void Engine::LoadFixture(std::string name, const SceneBuilder& build, Vec2 size) {
    DoSceneLoad(name, build, size);
}

// The one way a scene is replaced, shared by registered scenes and fixtures. The persistent tree
// stays, and so do the routines, delayed calls and waiting starts its components own; those of the
// old scene are recognised below by handles that have become empty, which is why the cleaning
// comes after the old root is deleted.
void Engine::DoSceneLoad(const std::string& name, const SceneBuilder& build, Vec2 size) {
    // Between scenes is a save point: settings that could not be written
    // (a full disk) are tried again, even when no game changed a key.
    if (services.settings) services.settings->Flush();
    // The old scene goes first, with its routines and delayed calls.
    if (sceneRoot) {
        // This only delivers the disable and destroy calls; resetting the root is what deletes the
        // nodes.
        for (Node* top : sceneRoot->Children()) DestroyTree(*top);
        sceneRoot.reset();
    }
    // The cached lists of layout and fade groups hold plain pointers, so they have to be made
    // again before their next use.
    NoteTreeChange();
    std::erase_if(invokes, [](auto& i) { return !i.owner; });
    for (auto& r : routines)
        if (!r->owner) r->finished = true;
    std::erase_if(routines, [](auto& r) { return r->finished; });
    std::erase_if(pendingStarts, [](auto& h) { return !h; });
    std::erase_if(destroyNodes, [](auto& h) { return !h; });
    std::erase_if(destroyComponents, [](auto& h) { return !h; });

    // The key that asked for this scene belongs to the old one.
    input->ForgetHeldKeys();
    // A hold on input ends with the scene, even when the component that asked for it is on a
    // persistent node.
    inputHolder.Reset();
    // Loading A, then B, leaves A as the previous scene; loading B again makes B its own previous
    // scene. The first load leaves it empty.
    if (!activeScene.empty()) previousScene = activeScene;
    activeScene = name;
    referenceSize = size;
    sceneRoot = std::make_unique<Node>("");
    sceneRoot->SetEngineRecursive(this);
    sceneRoot->EditRect().sizeDelta = size;
    persistentRoot->EditRect().sizeDelta = size;

    // Build with the lifecycle held back, then create, then enable, as a
    // scene author's objects come to life together.
    live = false;
    if (build) build(*sceneRoot);
    live = true;
    InitializeTree(*sceneRoot);
}

// Wakes and enables an active subtree in two passes, so that every OnEnable finds the other
// components of the subtree already awake. Each pass tests again, because an Awake or OnEnable may
// switch off or delete what follows in the list.
void Engine::InitializeTree(Node& root) {
    std::vector<Handle<Component>> list;
    CollectComponents(root, true, list);
    for (auto& h : list) {
        Component* c = h.Get();
        // A subtree that is shown again skips its old components here: Awake comes once in a
        // component's life. The flag is set before the call, so an Awake that leads back into this
        // method is not repeated.
        if (!c || c->awoken || !c->NodePtr()->ActiveInHierarchy()) continue;
        c->awoken = true;
        c->Awake();
    }
    for (auto& h : list) {
        Component* c = h.Get();
        // enabledState pairs the calls: no second OnEnable without an OnDisable between them.
        if (!c || !c->awoken || c->enabledState || !c->enabled || !c->NodePtr()->ActiveInHierarchy()) continue;
        c->enabledState = true;
        c->OnEnable();
        // Start waits for RunPendingStarts. A component switched off and on before that is queued
        // twice; the later entry is dropped once it has started.
        if (!c->started) pendingStarts.emplace_back(c);
    }
}

// The mark makes SecondsUntilDue answer 0, so a node shown between frames gets its first frame
// without waiting for input.
void Engine::OnActivated(Node& node) {
    activitySinceUpdates = true;
    InitializeTree(node);
}

// Also used by DestroyTree on a node that is still active, to give the OnDisable calls that must
// precede OnDestroy.
void Engine::OnDeactivated(Node& node) {
    std::vector<Handle<Component>> list;
    // Everything under the node that was active is now inactive; components of
    // nodes whose own flag was off were already disabled.
    ForEachNode(node, false, [&](Node& n) {
        for (auto& c : n.Components()) list.emplace_back(c.get());
    });
    for (auto& h : list) {
        Component* c = h.Get();
        if (c && c->enabledState) {
            // Cleared before the call, so an OnDisable that hides more of the tree cannot bring a
            // second one on itself.
            c->enabledState = false;
            c->OnDisable();
        }
    }
}

// The counterpart of InitializeTree for a single component. It wakes the component without asking
// whether its node is active, so the caller must choose the moment; only OnEnable depends on the
// node here.
void Engine::InitializeComponent(Component& c) {
    activitySinceUpdates = true;
    if (!c.awoken) {
        c.awoken = true;
        c.Awake();
    }
    if (c.enabled && !c.enabledState && c.NodePtr()->ActiveInHierarchy()) {
        c.enabledState = true;
        c.OnEnable();
    }
    // Queued even when disabled; RunPendingStarts keeps it waiting until it can start.
    if (!c.started) pendingStarts.emplace_back(&c);
}

// ---- lookups --------------------------------------------------------------

namespace {
// Searches depth first and does not test the starting node itself. With children A and B, a B
// somewhere under A is found before the B beside it.
Node* FindActiveByName(Node& node, std::string_view name) {
    for (Node* c : node.Children()) {
        if (!c->ActiveSelf()) continue;
        if (c->name == name) return c;
        if (Node* n = FindActiveByName(*c, name)) return n;
    }
    return nullptr;
}

// Follows the path one part at a time: "Panel/Title" looks for "Panel" among the children, then
// "Title" among those of what it found. It takes the first active child of each name and does not
// go back to try a later sibling. An empty part stays where it is, so "Panel/" gives Panel.
Node* DescendActive(Node* from, std::string_view rest) {
    size_t start = 0;
    while (from && start < rest.size()) {
        const size_t slash = rest.find('/', start);
        const std::string_view part = rest.substr(start, slash == rest.npos ? rest.npos : slash - start);
        Node* next = nullptr;
        if (!part.empty()) {
            for (Node* c : from->Children())
                if (c->ActiveSelf() && c->name == part) {
                    next = c;
                    break;
                }
        } else {
            next = from;
        }
        from = next;
        if (slash == rest.npos) break;
        start = slash + 1;
    }
    return from;
}

// Every active node named `first`, in tree order, tried as the start of the path.
Node* FindPathFrom(Node& node, std::string_view first, std::string_view rest) {
    for (Node* c : node.Children()) {
        if (!c->ActiveSelf()) continue;
        if (c->name == first)
            if (Node* n = DescendActive(c, rest)) return n;
        // Reached also when the child has the right name but the rest of the path failed below it;
        // the path may still begin deeper down.
        if (Node* n = FindPathFrom(*c, first, rest)) return n;
    }
    return nullptr;
}

// Collects in tree order, a parent before what is under it. With `firstOnly`, a filled `out` is
// the signal that ends every level of the recursion, so it must be empty at the start.
void FindTagged(Node& node, std::string_view tag, std::vector<Node*>& out, bool firstOnly) {
    for (Node* c : node.Children()) {
        if (!c->ActiveSelf()) continue;
        if (c->tag == tag) {
            out.push_back(c);
            if (firstOnly) return;
        }
        FindTagged(*c, tag, out, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}
}  // namespace

// Finds active nodes only, the scene's before the persistent ones. A path may start at any depth:
// "Menu/Play/Icon" is split into "Menu", searched for throughout the tree, and "Play/Icon",
// followed down from there.
Node* Engine::Find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) return nullptr;
    const size_t slash = nameOrPath.find('/');
    for (Node* root : {sceneRoot.get(), persistentRoot.get()}) {
        Node* found = slash == nameOrPath.npos
                          ? FindActiveByName(*root, nameOrPath)
                          : FindPathFrom(*root, nameOrPath.substr(0, slash), nameOrPath.substr(slash + 1));
        if (found) return found;
    }
    return nullptr;
}

// The persistent tree is searched only when the scene has no active node with the tag; null when
// neither has.
Node* Engine::FindWithTag(std::string_view tag) const {
    std::vector<Node*> out;
    FindTagged(*sceneRoot, tag, out, true);
    if (out.empty()) FindTagged(*persistentRoot, tag, out, true);
    return out.empty() ? nullptr : out.front();
}

std::vector<Node*> Engine::FindAllWithTag(std::string_view tag) const {
    std::vector<Node*> out;
    FindTagged(*sceneRoot, tag, out, false);
    FindTagged(*persistentRoot, tag, out, false);
    return out;
}

// An exact address, unlike Find: the first part must be a direct child of a root, and inactive
// nodes count as well.
Node* Engine::ResolvePath(std::string_view path) const {
    // Each part is NAME or NAME#k, the k-th sibling of that name.
    auto step = [](const Node& from, std::string_view part) -> Node* {
        std::string_view name = part;
        int k = 0;
        // The last '#' is taken, so a name may hold one itself: "A#B#2" is the third child named
        // "A#B". Without digits after it, the whole part is the name.
        const size_t hash = part.rfind('#');
        if (hash != part.npos) {
            const std::string_view digits = part.substr(hash + 1);
            if (!digits.empty() && std::all_of(digits.begin(), digits.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
                name = part.substr(0, hash);
                k = std::stoi(std::string(digits));
            }
        }
        for (int i = 0; i < from.ChildCount(); ++i) {
            Node* c = from.ChildAt(i);
            // The count goes down only on a matching name, from zero-based k: for "Item#1" the
            // first Item turns 1 into 0 and the second is returned.
            if (c->name == name && k-- == 0) return c;
        }
        return nullptr;
    };
    for (const Node* root : {sceneRoot.get(), persistentRoot.get()}) {
        const Node* current = root;
        size_t start = 0;
        while (current) {
            const size_t slash = path.find('/', start);
            const std::string_view part = path.substr(start, slash == path.npos ? path.npos : slash - start);
            // An empty part ends the search in this tree, so a doubled or trailing slash resolves
            // to nothing, where DescendActive would pass over it.
            current = part.empty() ? nullptr : step(*current, part);
            if (slash == path.npos) break;
            start = slash + 1;
        }
        // The const comes only from the loop variable; the engine owns these trees as mutable.
        if (current && current != root) return const_cast<Node*>(current);
    }
    return nullptr;
}

// ---- instantiate ----------------------------------------------------------

namespace {
// Filled by CopyTree as it goes, then handed to each copied component to redirect its references.
// A null reference matches no entry and comes back as null.
class TreeCloneMap final : public CloneMap {
public:
    std::vector<std::pair<const Node*, Node*>> nodes;
    std::vector<std::pair<const Component*, Component*>> components;
    Node* MapNode(Node* original) const override {
        for (auto& [from, to] : nodes)
            if (from == original) return to;
        return original;
    }
    Component* MapComponent(Component* original) const override {
        for (auto& [from, to] : components)
            if (from == original) return to;
        return original;
    }
};

// Copies name, tag, rectangle, own active flag, components and then children, noting each pair in
// `map`. The copy belongs to no tree yet, and its components still refer to the original's nodes
// until Instantiate remaps them.
std::unique_ptr<Node> CopyTree(const Node& original, TreeCloneMap& map) {
    auto copy = std::make_unique<Node>(original.name);
    map.nodes.emplace_back(&original, copy.get());
    copy->tag = original.tag;
    copy->SetRect(original.rect);
    if (!original.ActiveSelf()) copy->SetActive(false);  // detached: no calls
    for (auto& c : original.Components()) {
        Component* clone = copy->AddComponentOwned(c->CloneComponent());
        map.components.emplace_back(c.get(), clone);
    }
    for (int i = 0; i < original.ChildCount(); ++i) copy->AddChild(CopyTree(*original.ChildAt(i), map));
    return copy;
}
}  // namespace

// Without a parent given, the copy goes beside the original, or under the scene root if the
// original has none. References are remapped only when the whole tree is copied, since one may
// lead to a node copied later, and the copy is attached last, so that its components come to life
// with their references in order.
Node* Engine::Instantiate(const Node& original, Node* parent) {
    if (!parent) parent = original.Parent() ? original.Parent() : sceneRoot.get();
    TreeCloneMap map;
    auto copy = CopyTree(original, map);
    for (auto& [from, to] : map.components) to->RemapReferences(map);
    return parent->AddChild(std::move(copy));
}

// ---- focus ----------------------------------------------------------------

FocusManager* Engine::CurrentFocus() const { return focusStack.empty() ? nullptr : focusStack.back(); }

// The topmost manager that belongs to the scene. With a scene menu below a persistent overlay on
// the stack, CurrentFocus gives the overlay and this gives the menu. If all are persistent it
// falls back to the top one, and to null on an empty stack.
FocusManager* Engine::SceneFocus() const {
    for (auto it = focusStack.rbegin(); it != focusStack.rend(); ++it)
        if (!(*it)->NodePtr()->IsPersistent()) return *it;
    return CurrentFocus();
}

// Removing it first means a manager is on the stack once, and registering it again brings it to
// the top. The stack holds plain pointers, so a manager has to be unregistered before it is
// deleted.
void Engine::RegisterFocus(FocusManager* focus) {
    UnregisterFocus(focus);
    focusStack.push_back(focus);
}

void Engine::UnregisterFocus(FocusManager* focus) { std::erase(focusStack, focus); }

// Kept like the focus stack: one entry each, the latest last, and to be unregistered before
// deletion.
void Engine::RegisterFocusScope(Component* scope) {
    UnregisterFocusScope(scope);
    focusScopes.push_back(scope);
}

void Engine::UnregisterFocusScope(Component* scope) { std::erase(focusScopes, scope); }

// ---- app ------------------------------------------------------------------

void Engine::Quit() {
    // The flag is set before the walk, so a component that calls Quit from its own handler does
    // not start a second round.
    if (quitRequested) return;
    quitRequested = true;
    std::vector<Handle<Component>> list;
    CollectComponents(*persistentRoot, false, list);
    CollectComponents(*sceneRoot, false, list);
    for (auto& h : list)
        if (Component* c = h.Get(); c && c->awoken) c->OnApplicationQuit();
    // Comes after the handlers, so that settings they change on the way out are written too.
    if (services.settings) services.settings->Flush();
}

void Engine::SendToBackground(bool paused) {
    // Kept for RunPendingStarts, which tells components that start during the pause about it.
    inBackground = paused;
    if (services.audio) services.audio->SetPaused(paused);
    std::vector<Handle<Component>> list;
    CollectComponents(*persistentRoot, false, list);
    CollectComponents(*sceneRoot, false, list);
    // Only a component that has started has anything to pause: one paused
    // between its creation and its start (a window that is hidden and shown
    // again while it is being made) would pause a game that has not begun,
    // and a game that hides its play area for its pause screen would then
    // never start at all. It hears of it as it starts instead.
    for (auto& h : list)
        if (Component* c = h.Get(); c && c->awoken && c->started) c->OnApplicationPause(paused);
}

// ---- routines -------------------------------------------------------------

Routine Engine::StartRoutine(Component& owner, Routine routine) {
    // Puts the routine in the list and runs its first step before returning. One that is empty,
    // done or cancelled is handed back without being started.
    auto state = routine.State();
    if (!state || state->done || state->cancelled || !state->handle) return routine;
    // A routine may be awaited by another while it already runs; a second entry would resume the
    // same coroutine twice.
    for (auto& r : routines)
        if (r->state == state) return routine;  // already running
    auto entry = std::make_unique<RoutineEntry>();
    entry->state = state;
    entry->owner = Handle<Component>(&owner);
    RoutineEntry& ref = *entry;
    routines.push_back(std::move(entry));
    Advance(ref);
    return routine;
}

// Resumes the coroutine up to its next wait, then records that wait or clears the coroutine away.
// The entry is only marked finished, as RunRoutines may be walking the list at this moment.
void Engine::Advance(RoutineEntry& entry) {
    auto state = entry.state;  // keep it alive through the step
    entry.lastStepFrame = time.frameCount;
    state->handle.resume();
    if (state->cancelled) {
        // Stopped from inside its own step: the frame can go now.
        if (state->handle) state->handle.destroy();
        state->handle = {};
        entry.finished = true;
        return;
    }
    if (state->handle.done()) {
        // A routine that awaits this one looks at the flag, so it must be set even though the
        // coroutine frame goes now.
        state->done = true;
        state->handle.destroy();
        state->handle = {};
        entry.finished = true;
        return;
    }
    ArmWait(entry);
}

// Turns the wait the coroutine left in its promise into something a later walk can test. A
// relative wait becomes an end time: 1.5 scaled seconds asked for at time 10 are due at 11.5.
void Engine::ArmWait(RoutineEntry& entry) {
    RoutineWait& w = entry.state->handle.promise().wait;
    entry.kind = w.kind;
    switch (w.kind) {
        case WaitKind::ScaledSeconds: entry.due = time.time + w.seconds; break;
        case WaitKind::RealSeconds: entry.due = RealNow() + w.seconds; break;
        case WaitKind::NextFrame: entry.armedFrame = time.frameCount; break;
        case WaitKind::Child:
            // The awaited routine runs under the same owner, so it is paused and stopped with it.
            // Its entry comes after its parent's if it starts here, and the parent sees it end on
            // a later walk. A missing or ended child needs no start; RunRoutines counts it as
            // ready.
            if (w.child && !w.child->done && !w.child->cancelled && entry.owner) {
                StartRoutine(*entry.owner.Get(), Routine(w.child));
            }
            break;
        default: break;
    }
}

// Only marks the routine, because the call may come from inside its own step, when its frame
// cannot be destroyed. Whoever awaits it goes on, since cancelled counts as ended. A child it was
// waiting for has its own entry and keeps running.
void Engine::StopRoutine(const Routine& routine) {
    auto state = routine.State();
    if (!state) return;
    for (auto& r : routines)
        if (r->state == state && !r->finished) {
            state->cancelled = true;
            r->finished = true;
        }
}

// Takes the awaited children along too, as ArmWait starts them under the same owner.
void Engine::StopAllRoutines(Component& owner) {
    for (auto& r : routines)
        if (r->owner.Get() == &owner && !r->finished) {
            r->state->cancelled = true;
            r->finished = true;
        }
}

// Called in three ways: with `physics` for each fixed step, with neither flag after the updates,
// and with `endOfFrame` after drawing. Each call resumes only the waits that belong to it.
void Engine::RunRoutines(bool endOfFrame, bool physics) {
    // Routines started during the walk have had their first step already and are left for the next
    // walk. The index is needed because a step can make the list grow.
    const size_t count = routines.size();
    const double now = RealNow();
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *routines[i];
        if (e.finished) continue;
        Component* owner = e.owner.Get();
        if (!owner) {
            // Marked cancelled as well as finished, so its frame is destroyed below and a routine
            // that awaits it can go on.
            e.state->cancelled = true;
            e.finished = true;
            continue;
        }
        // A routine of an inactive node waits, suspended, until the node is shown
        // again (a paused game hides its play area and goes on afterwards).
        if (!owner->NodePtr()->ActiveInHierarchy()) continue;
        bool ready = false;
        switch (e.kind) {
            case WaitKind::EndOfFrame: ready = endOfFrame; break;
            case WaitKind::PhysicsStep: ready = physics; break;
            default:
                // Ordinary waits end only in the walk after the updates, and not in a frame in
                // which the routine has already stepped. The two kinds above have no such limit:
                // one frame may hold several fixed steps.
                if (endOfFrame || physics || e.lastStepFrame == time.frameCount) break;
                switch (e.kind) {
                    case WaitKind::ScaledSeconds: ready = time.time + kTimeEpsilon >= e.due; break;
                    case WaitKind::RealSeconds: ready = now + 1e-9 >= e.due; break;
                    // Armed in frame 7, ready from frame 8.
                    case WaitKind::NextFrame: ready = time.frameCount > e.armedFrame; break;
                    case WaitKind::Until: {
                        auto& pred = e.state->handle.promise().wait.predicate;
                        // The condition is game code, asked once per frame while the owner's node
                        // is active; without one the wait is over.
                        ready = !pred || pred();
                        break;
                    }
                    case WaitKind::Child: {
                        auto& child = e.state->handle.promise().wait.child;
                        ready = !child || child->done || child->cancelled;
                        break;
                    }
                    default: ready = true; break;
                }
        }
        if (ready) Advance(*routines[i]);
    }
    // Cancelled frames are destroyed here, outside any step.
    for (auto& r : routines)
        if (r->finished && r->state->cancelled && r->state->handle) {
            r->state->handle.destroy();
            r->state->handle = {};
        }
    std::erase_if(routines, [](auto& r) { return r->finished; });
}

// ---- delayed calls --------------------------------------------------------

void Engine::Invoke(Component& owner, std::string name, float delay) {
    // The due time is in scaled time, so a time scale of 0 holds the call back. The same name may
    // be queued more than once.
    invokes.push_back({Handle<Component>(&owner), std::move(name), time.time + double(delay)});
}

void Engine::CancelInvokes(Component& owner) {
    std::erase_if(invokes, [&](auto& i) { return i.owner.Get() == &owner; });
}

// InputHeldBack relies on this to know whether a hold is still on.
bool Engine::IsInvoking(const Component& owner, std::string_view name) const {
    return std::any_of(invokes.begin(), invokes.end(),
                       [&](auto& i) { return i.owner.Get() == &owner && i.name == name; });
}

// Takes the due calls out of the list before making any, because an operation may ask for another.
// One that invokes itself again with no delay therefore runs in the next frame instead of looping
// here.
void Engine::RunInvokes() {
    // An entry whose owner is gone counts too, so that the sorting below gets to drop it.
    const bool anyDue = std::any_of(invokes.begin(), invokes.end(),
                                    [&](const InvokeEntry& i) { return !i.owner || time.time + kTimeEpsilon >= i.due; });
    if (!anyDue) return;  // the common frame: nothing to sort out
    std::vector<InvokeEntry> due;
    std::vector<InvokeEntry> keep;
    for (auto& i : invokes) {
        if (!i.owner) continue;
        if (time.time + kTimeEpsilon >= i.due) due.push_back(std::move(i));
        else keep.push_back(std::move(i));
    }
    invokes = std::move(keep);
    // After a long frame, a call due at 1.5 runs before one due at 2.0 whatever the order they
    // were asked in; equal times keep that order.
    std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.due < b.due; });
    for (auto& i : due) {
        // Asked again, as an earlier call in this loop may have deleted the owner. Unlike a
        // routine, a delayed call does not wait for its node to be active.
        Component* c = i.owner.Get();
        if (!c) continue;
        if (!c->CallOperation(i.name))
            Log::Warning(std::string("Trying to invoke method: ") + c->TypeName() + "." + i.name +
                         " couldn't be called.");
    }
}

// ---- the frame ------------------------------------------------------------

void Engine::RunPendingStarts() {
    // Components that cannot start yet (disabled, or on a hidden node) wait
    // here, often for long: a frame with nothing to start touches nothing.
    std::erase_if(pendingStarts, [](const Handle<Component>& h) { return !h || h->started; });
    // Dead handles were erased just above, so each one can be followed here.
    if (std::none_of(pendingStarts.begin(), pendingStarts.end(),
                     [](const Handle<Component>& h) { return h->IsActiveAndEnabled(); }))
        return;
    // Starts may create more components; keep going until none is left that can start.
    for (int round = 0; round < 8 && !pendingStarts.empty(); ++round) {
        // The list is taken over whole, so what a Start queues lands in the emptied member and is
        // met in the next round. Eight rounds at most keep components that go on creating others
        // from holding up the frame for good.
        std::vector<Handle<Component>> list;
        list.swap(pendingStarts);
        std::vector<Handle<Component>> waiting;
        for (auto& h : list) {
            Component* c = h.Get();
            if (!c || c->started) continue;
            if (!c->IsActiveAndEnabled()) {
                waiting.push_back(h);
                continue;
            }
            // Set before the call, so a duplicate entry or a nested walk does not start it again.
            c->started = true;
            c->Start();
            if (inBackground && h) h->OnApplicationPause(true);
        }
        pendingStarts.insert(pendingStarts.end(), waiting.begin(), waiting.end());
        // With two waiting and one newly queued the size is 3, so another round follows; equal
        // sizes mean the starts queued nothing new.
        if (pendingStarts.size() == waiting.size()) break;
    }
}

void Engine::RunUpdates() {
    std::vector<Handle<Component>>& list = updateList;
    // Cleared before the updates, not after, so that something shown by an update still calls for
    // the next frame.
    activitySinceUpdates = false;
    // The components of the active tree, in its order, made again only when
    // the tree changed; an update that changes it is seen the next frame.
    if (updateListVersion != treeVersion) {
        list.clear();
        CollectComponents(*persistentRoot, true, list);
        CollectComponents(*sceneRoot, true, list);
        updateListVersion = treeVersion;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].Get();
        // A component still waiting for its Start gets no Update.
        if (!c || !c->started || !c->enabledState || !c->IsEnabled()) continue;
        if (c->updateKind == Component::UpdateKind::Plain) continue;  // does nothing
        // Every node on the list was active when it was made; only a change
        // since (an earlier update hid something) needs the walk up the tree.
        if (updateListVersion != treeVersion && !c->NodePtr()->ActiveInHierarchy()) continue;
        c->Update();
        // The base Update has set Plain by now, so Unknown here means an override ran. An override
        // must not call the base one, or it would be marked plain and not called again.
        if (c->updateKind == Component::UpdateKind::Unknown) c->updateKind = Component::UpdateKind::Custom;
    }
}

// Leaves two answers: whether a frame is wanted at once, and in componentsDueIn the shortest wait
// any of them named, in game seconds. On an early true that wait is incomplete, which does no harm
// as SecondsUntilDue then returns 0 before reading it.
bool Engine::AnyComponentWantsFrames() {
    // The components of this frame's update walk; one added since is new and
    // comes with a pending start or a drawn change.
    componentsDueIn = std::numeric_limits<double>::infinity();
    const bool listCurrent = updateListVersion == treeVersion;  // every node on it is active
    for (auto& h : updateList) {
        const Component* c = h.Get();
        if (!c || !c->started || !c->enabledState || !c->IsEnabled()) continue;
        if (!listCurrent && !c->NodePtr()->ActiveInHierarchy()) continue;
        if (c->WantsFrames()) return true;
        componentsDueIn = std::min(componentsDueIn, c->SecondsUntilWanted());
    }
    return false;
}

// Real seconds until a frame is needed: 0 for at once, infinity when only input or another outside
// change can bring one. Everything that can fall due has to be counted here, or it would be late
// by as long as the window sleeps.
double Engine::SecondsUntilDue() const {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    if (!pendingScene.empty() || componentsWantFrames || activitySinceUpdates) return 0;
    if (!destroyNodes.empty() || !destroyComponents.empty()) return 0;
    for (auto& h : pendingStarts)
        if (const Component* c = h.Get(); c && !c->started && c->IsActiveAndEnabled()) return 0;
    const double scale = time.timeScale;
    // With 2 game seconds to go at a time scale of 0.5 the wait is 4 real seconds; at scale 0 the
    // time does not come.
    auto scaledWait = [&](double due) { return scale > 0 ? std::max(0.0, (due - time.time) / scale) : kNever; };
    double soonest = kNever;
    const double realNow = RealNow();
    for (auto& r : routines) {
        if (r->finished) continue;
        const Component* owner = r->owner.Get();
        if (!owner || !owner->NodePtr()->ActiveInHierarchy()) continue;  // waits until shown, which is a change
        switch (r->kind) {
            case WaitKind::ScaledSeconds: soonest = std::min(soonest, scaledWait(r->due)); break;
            case WaitKind::RealSeconds: soonest = std::min(soonest, std::max(0.0, r->due - realNow)); break;
            case WaitKind::PhysicsStep: {
                // With a fixed step of 0.02 and 0.015 already gathered, 0.005 game seconds remain.
                const double untilStep = std::max(0.0, time.fixedDeltaTime - physicsAccumulator);
                soonest = std::min(soonest, scale > 0 ? untilStep / scale : kNever);
                break;
            }
            default: return 0;  // the next frame, a condition, a routine it waits for
        }
    }
    for (auto& i : invokes)
        if (i.owner) soonest = std::min(soonest, scaledWait(i.due));
    // The components counted their wait from the end of the last frame, so game time passed since
    // then is taken off before it is scaled.
    if (scale > 0) soonest = std::min(soonest, std::max(0.0, componentsDueIn - (time.time - componentsDueFrom)) / scale);
    if (services.speech) soonest = std::min(soonest, services.speech->SecondsUntilDue());
    if (services.ads) soonest = std::min(soonest, services.ads->SecondsUntilDue());
    if (services.audio) soonest = std::min(soonest, services.audio->SecondsUntilDue());
    return soonest;
}

// True when an enabled fade group anywhere has interaction switched off. The list is made again
// only after a tree change, as it holds plain pointers.
bool Engine::AnyControlsLocked() {
    if (fadeGroupsVersion != treeVersion) {
        fadeGroups.clear();
        persistentRoot->CollectInChildren(fadeGroups, false);
        sceneRoot->CollectInChildren(fadeGroups, false);
        fadeGroupsVersion = treeVersion;
    }
    return std::any_of(fadeGroups.begin(), fadeGroups.end(),
                       [](const FadeGroup* g) { return g->IsEnabled() && !g->interactable; });
}

// Runs after everything that may change the content and before drawing, so a frame shows its own
// layout and not the one before.
void Engine::RunLayout() {
    std::vector<LayoutGroup*>& groups = layoutGroups;
    if (layoutGroupsVersion != treeVersion) {
        groups.clear();
        persistentRoot->CollectInChildren(groups, false);
        sceneRoot->CollectInChildren(groups, false);
        layoutGroupsVersion = treeVersion;
    }
    for (LayoutGroup* g : groups)
        if (g->IsEnabled()) g->Layout();
}

// The node is marked at once but lives until RunDestroys, so code later in the frame can still
// touch it.
void Engine::RequestDestroy(Node& node) {
    node.lifetime.MarkDestroying();
    destroyNodes.emplace_back(&node);
}

void Engine::RequestDestroy(Component& component) {
    component.lifetime.MarkDestroying();
    destroyComponents.emplace_back(&component);
}

// Delivers the last calls without deleting anything; the caller does that. OnDisable comes first,
// and components that were never woken hear nothing.
void Engine::DestroyTree(Node& node) {
    OnDeactivated(node);
    // Collected after the disable calls, which may themselves have changed the tree.
    std::vector<Handle<Component>> list;
    CollectComponents(node, false, list);
    for (auto& h : list)
        if (Component* c = h.Get(); c && c->awoken) c->OnDestroy();
}

void Engine::RunDestroys() {
    // A destroy call can ask for more to be destroyed, which the next round takes up. What is left
    // after eight rounds stays queued for the next frame, and SecondsUntilDue asks for that frame
    // at once.
    for (int round = 0; round < 8 && (!destroyNodes.empty() || !destroyComponents.empty()); ++round) {
        std::vector<Handle<Component>> comps;
        comps.swap(destroyComponents);
        for (auto& h : comps) {
            Component* c = h.Get();
            if (!c) continue;
            if (c->enabledState) {
                c->enabledState = false;
                c->OnDisable();
            }
            if (c->awoken) c->OnDestroy();
            Node* n = c->NodePtr();
            // The node owns the component, so this is where it is deleted; `c` must not be used
            // below.
            std::erase_if(n->components, [&](auto& p) { return p.get() == c; });
            n->MarkChanged();
            NoteTreeChange();
        }
        std::vector<Handle<Node>> nodes;
        nodes.swap(destroyNodes);
        for (auto& h : nodes) {
            Node* n = h.Get();
            // A node asked for twice is gone by its second turn, and a root has no parent, so
            // neither is handled here.
            if (!n || !n->Parent()) continue;
            DestroyTree(*n);
            // The parent is looked up again because the destroy calls may have moved or detached
            // the node.
            if (Node* p = n->Parent()) p->DetachChild(n);  // deletes it
        }
    }
}

void Engine::Step(float deltaTime) {
    LoadPendingScene();  // a load asked for between frames
    // Holds scene loads back until the end of the frame, so the scene is not replaced by a request
    // while its components are being walked.
    inFrame = true;
    AdvanceTime(deltaTime);
    ReadInput();
    RunPhysicsSteps();
    RunPendingStarts();
    RunUpdates();
    RunRoutines(false, false);
    RunInvokes();
    RunLayout();
    if (renderer) renderer->Render(*this);
    RunRoutines(true, false);
    RunDestroys();
    // Asked after the destroys, so a component that has just gone does not keep the window awake.
    componentsWantFrames = AnyComponentWantsFrames();
    componentsDueFrom = time.time;
    // Must be cleared before the call below, which does nothing while a frame is running.
    inFrame = false;
    LoadPendingScene();  // a load asked for during this frame
}

void Engine::LoadPendingScene() {
    if (pendingScene.empty() || inFrame) return;
    // A copy, since LoadSceneNow takes a view and clears pendingScene before it has finished with
    // the name.
    const std::string name = pendingScene;
    LoadSceneNow(name);
}

void Engine::AdvanceTime(float deltaTime) {
    if (deltaTime < 0) deltaTime = 0;
    const double realNow = services.clock->NowSeconds();
    time.realDeltaTime = float(realNow - realLast);
    realLast = realNow;
    time.frameCount += 1;
    time.unscaledDeltaTime = deltaTime;
    time.deltaTime = deltaTime * time.timeScale;
    time.time += time.deltaTime;
    time.unscaledTime += deltaTime;
    time.realtimeSinceStartup = realNow - realStart;
}

// The hold is tied to a delayed call of that name on `by`, not to a flag to be cleared: it ends by
// itself when the call runs or is cancelled, when the component goes, or when a scene loads.
void Engine::HoldInputUntilSceneLoad(Component& by, std::string call) {
    inputHolder = Handle<Component>(&by);
    inputHolderCall = std::move(call);
}

bool Engine::InputHeldBack() const {
    const Component* holder = inputHolder.Get();
    return holder && IsInvoking(*holder, inputHolderCall);
}

// The devices' queued events become this frame's state; pointer events are
// hit-tested and delivered; the focus manager moves and submits; speech and
// ads report what happened since the last frame; the audio device may rest.
void Engine::ReadInput() {
    input->BeginFrame();
    if (InputHeldBack()) {
        input->HoldBack();
    } else {
        pointers->Process(*this);
        // Asked for after the pointer events, whose handlers may have put another manager on top.
        if (FocusManager* focus = CurrentFocus()) focus->Process();
    }
    if (services.speech) services.speech->Poll();
    // Given real time, so an ad goes on loading while the game is stopped at time scale 0.
    if (services.ads) services.ads->Poll(time.realDeltaTime);
    if (services.audio) services.audio->Poll();
}

// Fixed steps of scaled time; routines waiting for one resume.
void Engine::RunPhysicsSteps() {
    // Gathers scaled time and spends it in whole steps: with a step of 0.02, a frame of 0.05 runs
    // two and carries 0.01 over. The small tolerance can leave the remainder just below zero,
    // which the next frame makes up.
    physicsAccumulator += time.deltaTime;
    while (physicsAccumulator + kTimeEpsilon >= time.fixedDeltaTime) {
        physicsAccumulator -= time.fixedDeltaTime;
        RunRoutines(false, true);
    }
}

}  // namespace nadi
