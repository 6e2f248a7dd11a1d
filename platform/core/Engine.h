#pragma once
// The engine: scenes, the frame loop, time, routines, delayed calls, lookups
// and the services. One engine per program (or per test).
//
// Frame order, one Step(dt), each a function of its own:
//   LoadPendingScene   a load asked for between frames
//   AdvanceTime        scaled, unscaled and real time, the frame count
//   ReadInput          the devices' queued events become this frame's state;
//                      pointer events are hit-tested and delivered; the focus
//                      manager moves and submits
//   RunPhysicsSteps    fixed steps due this frame (routines waiting for one resume)
//   RunPendingStarts   scene-start calls of components that have not started yet
//   RunUpdates         Update of every active, enabled component, in tree order
//   RunRoutines        routines whose wait is over (scaled or real time, next
//                      frame, condition)
//   RunInvokes         delayed calls (Invoke) that are due
//   RunLayout          layout groups arrange their children
//   render
//   RunRoutines        routines waiting for the end of the frame
//   RunDestroys        deferred destroys
//   LoadPendingScene   a load asked for during the frame
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Math.h"
#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/core/RunConfig.h"
#include "platform/core/Time.h"

namespace nadi {

class ISettings;
class IStorage;
class IResources;
class IAudio;
class ISpeech;
class IAds;
class IAppHost;
class IDownload;
class ICapture;
class VoiceRecordings;
class IReadings;
class IHistory;
class IRenderer;
class InputState;
class FocusManager;
class PointerDispatcher;
class LayoutGroup;
class FadeGroup;

struct Services {
    std::shared_ptr<ISettings> settings;
    std::shared_ptr<IStorage> storage;
    std::shared_ptr<IResources> resources;
    std::shared_ptr<IAudio> audio;
    std::shared_ptr<ISpeech> speech;
    std::shared_ptr<IAds> ads;
    std::shared_ptr<IAppHost> host;
    std::shared_ptr<IClock> clock;  // real time; a ManualClock in tests
    std::shared_ptr<IDownload> download;  // web downloads; may be absent
    std::shared_ptr<ICapture> capture;    // the microphone; may be absent
    std::shared_ptr<VoiceRecordings> voices;  // the parent's recorded words; may be absent
    std::shared_ptr<IReadings> readings;  // how characters are read, for 注音; may be absent
    std::shared_ptr<IHistory> history;    // what the child played; may be absent
    RunConfig run;                        // what the command line set for this run
};

using SceneBuilder = std::function<void(Node& root)>;

struct SceneInfo {
    std::string name;
    SceneBuilder build;
    Vec2 referenceSize{1280, 720};
};

class Engine {
public:
    explicit Engine(Services services, std::uint32_t seed = 5489u);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Scenes.
    void RegisterScene(std::string name, SceneBuilder build, Vec2 referenceSize = {1280, 720});
    bool HasScene(std::string_view name) const;
    std::vector<std::string> SceneNames() const;
    // Requests a load; it happens after the current frame (or at the start of
    // the next Step when called between frames). Unknown names log an error.
    bool LoadScene(std::string_view name);
    // Loads at once; only between frames (start-up, tests).
    bool LoadSceneNow(std::string_view name);
    // Builds and starts an unregistered scene at once (test fixtures).
    void LoadFixture(std::string name, const SceneBuilder& build, Vec2 referenceSize = {1280, 720});
    const std::string& ActiveSceneName() const { return activeScene; }
    bool SceneLoadPending() const { return !pendingScene.empty(); }
    // The scene that was active before this one, or empty at the first load.
    const std::string& PreviousSceneName() const { return previousScene; }
    // A scene change is under way: `by` waits its delayed call `call` before
    // it loads the next scene, and until then no input acts (a key pressed
    // during a menu's fade must not act on the menu). Input comes back with
    // the new scene, or as soon as `by` is gone or no longer waits.
    void HoldInputUntilSceneLoad(Component& by, std::string call);
    bool InputHeldBack() const;
    Vec2 ReferenceSize() const { return referenceSize; }
    Node& SceneRoot() { return *sceneRoot; }
    Node& PersistentRoot() { return *persistentRoot; }
    const Node& SceneRoot() const { return *sceneRoot; }
    const Node& PersistentRoot() const { return *persistentRoot; }

    // The frame.
    void Step(float deltaTime);
    bool InFrame() const { return inFrame; }
    // Real seconds until the next frame has something to do, as it stands
    // after the last one: 0 while anything moves with time (an active
    // component wanting frames, a routine waiting a frame or a condition, a
    // start, destroy or scene load pending, a service still busy), the wait
    // until the earliest timed routine or delayed call otherwise, infinity
    // when only input can change anything. A paused clock (time scale 0)
    // holds scaled waits back for ever.
    double SecondsUntilDue() const;

    Time& GetTime() { return time; }
    const Time& GetTime() const { return time; }
    void SetTimeScale(float scale) { time.timeScale = scale < 0 ? 0 : scale; }
    float TimeScale() const { return time.timeScale; }
    double RealNow() const;

    // Global lookups find active nodes only. A name with "/" is a path whose
    // first part may be anywhere in the tree.
    Node* Find(std::string_view nameOrPath) const;
    Node* FindWithTag(std::string_view tag) const;
    std::vector<Node*> FindAllWithTag(std::string_view tag) const;
    template <class T>
    T* FindComponent() const {
        for (const Node* root : {persistentRoot.get(), sceneRoot.get()})
            if (T* t = root->GetInChildren<T>(false)) return t;
        return nullptr;
    }
    // Resolves a control-mode path ("Canvas/Grid/Cell#3") from the top of the
    // scene or the kept nodes, active or not.
    Node* ResolvePath(std::string_view path) const;

    // A deep copy of `original` (components included) under `parent` (its own
    // parent when null). Active parts get their created and enabled calls at
    // once and their scene-start call before their first frame.
    Node* Instantiate(const Node& original, Node* parent = nullptr);

    // Services.
    ISettings& Settings() const { return *services.settings; }
    IStorage& Storage() const { return *services.storage; }
    IResources& Resources() const { return *services.resources; }
    IAudio& Audio() const { return *services.audio; }
    ISpeech& Speech() const { return *services.speech; }
    IAds& Ads() const { return *services.ads; }
    IAppHost& Host() const { return *services.host; }
    const IClock& Clock() const { return *services.clock; }
    bool HasAds() const { return bool(services.ads); }
    // Null when the program has no download service.
    IDownload* Download() const { return services.download.get(); }
    const RunConfig& Run() const { return services.run; }
    RunConfig& Run() { return services.run; }
    ICapture* Capture() const { return services.capture.get(); }
    VoiceRecordings* Voices() const { return services.voices.get(); }
    // Null when the program has no readings (no 注音 is drawn then).
    const IReadings* Readings() const { return services.readings.get(); }
    // Null when nothing keeps the history.
    IHistory* History() const { return services.history.get(); }
    InputState& Input() { return *input; }
    const InputState& Input() const { return *input; }
    Random& Rng() { return random; }
    void SetRenderer(IRenderer* r) { renderer = r; }

    // The focus manager that keys act on now (an ad panel's while it is up),
    // or null when there is none.
    FocusManager* CurrentFocus() const;
    // The scene's own focus manager, passing over one kept across scene loads
    // (an ad panel's): a screen of the scene that opens under an ad puts its
    // focus here, where it is waiting once the ad is closed.
    FocusManager* SceneFocus() const;
    void RegisterFocus(FocusManager* focus);
    void UnregisterFocus(FocusManager* focus);
    // The enabled screens that hold the focus (FocusScope), in no order.
    const std::vector<Component*>& FocusScopes() const { return focusScopes; }
    void RegisterFocusScope(Component* scope);
    void UnregisterFocusScope(Component* scope);
    PointerDispatcher& Pointers() { return *pointers; }

    // The app.
    void Quit();  // tells every component, then the program ends after this frame
    bool QuitRequested() const { return quitRequested; }
    void SendToBackground(bool paused);

    // Routines and delayed calls, used through Component.
    Routine StartRoutine(Component& owner, Routine routine);
    void StopRoutine(const Routine& routine);
    void StopAllRoutines(Component& owner);
    void Invoke(Component& owner, std::string name, float delay);
    void CancelInvokes(Component& owner);
    bool IsInvoking(const Component& owner, std::string_view name) const;

    // Lifecycle plumbing used by Node.
    bool IsLive() const { return live; }
    void OnActivated(Node& node);    // node became active in the hierarchy
    void OnDeactivated(Node& node);  // node stopped being active in the hierarchy
    void InitializeComponent(Component& c);  // created on a live, active node
    void NoteActivity() { activitySinceUpdates = true; }  // a component was enabled
    // A node or component was added, removed, moved, reordered, shown or
    // hidden: the lists the frame walks are made again.
    void NoteTreeChange() { ++treeVersion; }
    // Whether a fade group shown in the tree keeps the controls below it
    // from being used. Mostly none does, and then no control has to look up
    // its parents for one.
    bool AnyControlsLocked();
    void RequestDestroy(Node& node);
    void RequestDestroy(Component& component);

    // Counts, for tests and benchmarks.
    size_t RoutineCount() const { return routines.size(); }

private:
    struct RoutineEntry;
    struct InvokeEntry {
        Handle<Component> owner;
        std::string name;
        double due;
    };

    void LoadPendingScene();
    void AdvanceTime(float deltaTime);
    void ReadInput();
    void RunPhysicsSteps();
    void RunPendingStarts();
    void RunUpdates();
    void RunRoutines(bool endOfFrame, bool physics);
    void RunInvokes();
    void RunLayout();
    void RunDestroys();
    bool AnyComponentWantsFrames();  // and notes when the others want their next one
    void DoSceneLoad(const std::string& name, const SceneBuilder& build, Vec2 size);
    void InitializeTree(Node& root);
    void DestroyTree(Node& node);
    void Advance(RoutineEntry& entry);
    void ArmWait(RoutineEntry& entry);

    Services services;
    std::unique_ptr<InputState> input;
    std::unique_ptr<PointerDispatcher> pointers;
    IRenderer* renderer = nullptr;
    Random random;
    Time time;
    double realStart = 0, realLast = 0;
    double physicsAccumulator = 0;

    std::vector<SceneInfo> scenes;
    std::string activeScene;
    std::string pendingScene;
    std::string previousScene;
    Handle<Component> inputHolder;
    std::string inputHolderCall;
    Vec2 referenceSize{1280, 720};
    std::unique_ptr<Node> sceneRoot, persistentRoot;
    bool live = false;
    bool inFrame = false;
    bool quitRequested = false;
    bool inBackground = false;  // the last word of the window: out of sight

    std::vector<std::unique_ptr<RoutineEntry>> routines;
    std::vector<InvokeEntry> invokes;
    std::vector<Handle<Component>> pendingStarts;
    std::vector<Handle<Component>> updateList;  // these two are kept between frames, so a frame allocates nothing
    std::vector<LayoutGroup*> layoutGroups;
    std::vector<FadeGroup*> fadeGroups;
    long treeVersion = 0;
    long updateListVersion = -1, layoutGroupsVersion = -1,
         fadeGroupsVersion = -1;  // the tree the lists were made from
    bool componentsWantFrames = true;
    // The soonest game seconds a component asked for its next frame in, as
    // of componentsDueFrom (game time at the end of the last frame).
    double componentsDueIn = std::numeric_limits<double>::infinity();
    double componentsDueFrom = 0;
    // Something was shown, enabled or added since the update walk, so the
    // walk's answer may be out of date until the next frame.
    bool activitySinceUpdates = true;
    std::vector<Handle<Node>> destroyNodes;
    std::vector<Handle<Component>> destroyComponents;
    std::vector<FocusManager*> focusStack;
    std::vector<Component*> focusScopes;
};

}  // namespace nadi
