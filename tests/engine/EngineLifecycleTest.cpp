/*
 * Runs small scenes through a test engine and checks when component callbacks arrive and in what
 * order. Recorder components write lines such as "a.Awake" into one shared journal, which the
 * tests compare with the expected list. LoadFixture and LoadSceneNow bring a scene in at once,
 * while Start and Update wait for a Step, so each test chooses where the frame boundaries fall.
 * The later tests use the same scenes to check cloning, sibling order and calls made by name.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "platform/fakes/Harness.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using namespace nadi;
using namespace nadi::test;

namespace {
struct Lifecycle : ::testing::Test {
    Harness h;
    // The journal is shared by the tests and outlives any one engine, so entries left by an
    // earlier test would otherwise show up in this one's comparison.
    void SetUp() override { Journal().clear(); }
};
}  // namespace

TEST_F(Lifecycle, SceneLoadCreatesAllThenEnablesThenStartsBeforeFirstUpdate) {
    h->LoadFixture("S", [](Node& root) {
        root.AddChild("A")->AddComponent<Recorder>()->id = "a";
        root.AddChild("B")->AddComponent<Recorder>()->id = "b";
    });
    // Loading makes two passes: both nodes awake before either is enabled. A component can
    // therefore count on its neighbours' Awake when its own OnEnable runs.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable"}));
    h.Step();
    // Four entries from the load plus two Starts make six. Updates are counted in a field and not
    // journalled, so the count of 1 below shows that Start and the first Update share a frame.
    EXPECT_EQ(Journal().size(), 6u);
    EXPECT_EQ(Journal()[4], "a.Start");
    EXPECT_EQ(h->Find("A")->Get<Recorder>()->updates, 1);
}

// A window may be hidden and shown again between a scene's load and its first
// frame (SDL makes an OpenGL window anew): nothing had begun, so nothing is
// paused. A scene that starts while the app is out of sight hears of it as it
// starts.
TEST_F(Lifecycle, OnlyAStartedComponentIsToldOfTheBackground) {
    h->LoadFixture("S", [](Node& root) { root.AddChild("A")->AddComponent<Recorder>()->id = "a"; });
    h->SendToBackground(true);
    h->SendToBackground(false);
    h.Step();
    h->SendToBackground(true);
    h->SendToBackground(false);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Pause", "a.Resume"}));

    Journal().clear();
    // The app is already hidden when the scene changes. The old component gets Pause and is then
    // torn down without a Resume, while the new one gets Start and directly afterwards the Pause
    // it was not there to hear.
    h->SendToBackground(true);
    h->LoadFixture("T", [](Node& root) { root.AddChild("B")->AddComponent<Recorder>()->id = "b"; });
    h.Step();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.Pause", "a.OnDisable", "a.OnDestroy", "b.Awake", "b.OnEnable",
                                                   "b.Start", "b.Pause"}));
}

TEST_F(Lifecycle, HiddenNodeIsCreatedWhenFirstShown) {
    h->LoadFixture("S", [](Node& root) {
        Node* n = root.AddChild("Hidden");
        n->AddComponent<Recorder>()->id = "h";
        // Switched off while the scene is still being built, so the load passes over it and not
        // even Awake is called.
        n->SetActive(false);
    });
    h.Step();
    EXPECT_TRUE(Journal().empty());
    // Awake and OnEnable run inside SetActive itself; only Start waits for the next frame.
    h->SceneRoot().Child("Hidden")->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"h.Awake", "h.OnEnable"}));
    h.Step();
    EXPECT_EQ(Journal().back(), "h.Start");
    h->SceneRoot().Child("Hidden")->SetActive(false);
    EXPECT_EQ(Journal().back(), "h.OnDisable");
    const int updates = h->SceneRoot().Child("Hidden")->Get<Recorder>()->updates;
    h.StepFrames(3);
    EXPECT_EQ(h->SceneRoot().Child("Hidden")->Get<Recorder>()->updates, updates);
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndHandlesGoEmpty) {
    h->LoadFixture("S", [](Node& root) { root.AddChild("A")->AddComponent<Recorder>()->id = "a"; });
    Node* a = h->Find("A");
    Handle<Node> node(a);
    Handle<Recorder> comp(a->Get<Recorder>());
    a->Destroy();
    EXPECT_TRUE(node);  // still there until the frame ends
    EXPECT_TRUE(a->IsDestroying());
    // The end of this frame carries out the destruction. From here on the raw pointer a must not
    // be followed; only the handles and a new Find are asked.
    h.Step();
    EXPECT_FALSE(node);
    EXPECT_FALSE(comp);
    EXPECT_EQ(Journal().back(), "a.OnDestroy");
    EXPECT_EQ(h->Find("A"), nullptr);
}

namespace {
// Asks for a load from its Update and notes what it saw right after asking.
class LoadOnUpdate : public Component {
    NADI_COMPONENT(LoadOnUpdate)
public:
    // Static, so the test can set the target and read the result without reaching for the
    // component. An empty target means there is nothing to request.
    static inline std::string target, seenAfterRequest;
    void Update() override {
        if (target.empty()) return;
        GetEngine().LoadScene(target);
        seenAfterRequest = GetEngine().ActiveSceneName();
        Journal().push_back("requested");
        // Cleared after one request, or each later Update would ask for the load again.
        target.clear();
    }
};
}  // namespace

TEST_F(Lifecycle, LoadRequestedDuringAFrameHappensAfterIt) {
    h->RegisterScene("One", [](Node& root) {
        root.AddChild("InOne")->AddComponent<Recorder>()->id = "one";
        root.AddChild("Loader")->AddComponent<LoadOnUpdate>();
    });
    h->RegisterScene("Two", [](Node& root) { root.AddChild("InTwo")->AddComponent<Recorder>()->id = "two"; });
    ASSERT_TRUE(h->LoadSceneNow("One"));
    h.Step();
    Journal().clear();
    LoadOnUpdate::target = "Two";
    // Update only files the request. The swap comes after the frame's updates: One is disabled and
    // destroyed before Two awakes, and Two's Start is left for the following frame.
    h.Step();
    EXPECT_EQ(LoadOnUpdate::seenAfterRequest, "One");  // the frame still belonged to One
    EXPECT_EQ(h->ActiveSceneName(), "Two");
    EXPECT_EQ(Journal(), (std::vector<std::string>{"requested", "one.OnDisable", "one.OnDestroy", "two.Awake", "two.OnEnable"}));
    EXPECT_EQ(h->Find("InOne"), nullptr);
    h.Step();
    EXPECT_EQ(Journal().back(), "two.Start");
    // An unregistered name is refused at once, with an error in the log that names it.
    EXPECT_FALSE(h->LoadScene("Nope"));
    EXPECT_TRUE(h.log.Contains(LogLevel::Error, "Nope"));
}

TEST_F(Lifecycle, KeptNodesSurviveLoadsAndQuitReachesEveryone) {
    h->RegisterScene("One", [](Node& root) {
        Node* m = root.AddChild("Music");
        m->AddComponent<Recorder>()->id = "m";
    });
    h->RegisterScene("Two", [](Node&) {});
    h->LoadSceneNow("One");
    h->Find("Music")->DontDestroyOnLoad();
    h->LoadSceneNow("Two");
    ASSERT_NE(h->Find("Music"), nullptr);
    EXPECT_TRUE(h->Find("Music")->IsPersistent());
    h->Quit();
    EXPECT_EQ(Journal().back(), "m.Quit");
    EXPECT_TRUE(h->QuitRequested());
}

TEST_F(Lifecycle, CloneIsDeepAndIndependent) {
    h->LoadFixture("S", [](Node& root) {
        Node* t = root.AddChild("Template");
        t->tag = "Cell";
        t->AddComponent<Recorder>()->id = "t";
        t->AddChild("Label");
        t->SetActive(false);
    });
    Node* tmpl = h->SceneRoot().Child("Template");
    // The inactive state is copied along with the components and children, so the clone's Recorder
    // stays silent until it is shown.
    Node* copy = h->Instantiate(*tmpl);
    EXPECT_FALSE(copy->ActiveSelf());  // clones of an inactive template stay hidden
    EXPECT_TRUE(Journal().empty());
    copy->name = "Copy";
    copy->SetActive(true);
    // The entries say "t" because the id was copied too; they come from the clone, as the template
    // is still hidden.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"t.Awake", "t.OnEnable"}));
    ASSERT_NE(copy->Child("Label"), nullptr);
    EXPECT_NE(copy->Get<Recorder>(), tmpl->Get<Recorder>());
    copy->Get<Recorder>()->id = "changed";
    EXPECT_EQ(tmpl->Get<Recorder>()->id, "t");
    EXPECT_EQ(tmpl->name, "Template");
    EXPECT_EQ(h->FindWithTag("Cell"), copy);  // the hidden template is not found globally
    EXPECT_EQ(tmpl->Parent(), copy->Parent());
}

TEST_F(Lifecycle, SiblingOrderCanBeChanged) {
    h->LoadFixture("S", [](Node& root) {
        for (const char* n : {"A", "B", "C"}) root.AddChild(n);
    });
    Node& root = h->SceneRoot();
    root.Child("C")->SetAsFirstSibling();
    // Moving C to the front gives C, A, B, where A already has index 1, so this call must leave
    // the order as it is.
    root.Child("A")->SetSiblingIndex(1);
    std::string order;
    for (Node* c : root.Children()) order += c->name;
    EXPECT_EQ(order, "CAB");
    root.Child("C")->SetAsLastSibling();
    EXPECT_EQ(root.ChildAt(2)->name, "C");
}

TEST_F(Lifecycle, EngineTeardownGivesEveryLiveComponentItsDestroyCall) {
    {
        Harness local;
        local->LoadFixture("S", [](Node& root) { root.AddChild("A")->AddComponent<Recorder>()->id = "a"; });
        local.Step();
        // Drops the entries from loading and starting, so that only what the closing brace causes,
        // the end of the local engine, remains to be compared.
        Journal().clear();
    }
    EXPECT_EQ(Journal(), (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

namespace {
class Target : public Component {
    NADI_COMPONENT(Target)
public:
    // Makes Hit callable by name, which is how the buttons below refer to it.
    Target() { RegisterOperation("Hit", &Target::Hit); }
    int hits = 0;
    void Hit() { ++hits; }
};
}  // namespace

TEST_F(Lifecycle, ACopyCallsItsOwnCopiedTargetAndKeepsOutsideOnes) {
    h->LoadFixture("S", [](Node& root) {
        Node* outside = root.AddChild("Outside");
        outside->AddComponent<Target>();
        Node* card = root.AddChild("Card");
        card->AddComponent<Target>();
        Node* b = card->AddChild("Button");
        b->EditRect().sizeDelta = {50, 50};
        b->AddComponent<Image>();
        auto* button = b->AddComponent<Button>();
        // Both calls are stored with a target component. When Card is cloned, a target inside Card
        // is exchanged for its counterpart in the clone, while one outside is kept. One click on
        // the clone thus counts 1 on the clone, 0 on Card and 1 on Outside.
        button->AddCall(*card->Get<Target>(), "Hit");
        button->AddCall(*outside->Get<Target>(), "Hit");
    });
    Node* card = h->Find("Card");
    Node* copy = h->Instantiate(*card);
    copy->Child("Button")->Get<Button>()->Click();
    EXPECT_EQ(copy->Get<Target>()->hits, 1);
    EXPECT_EQ(card->Get<Target>()->hits, 0);
    EXPECT_EQ(h->Find("Outside")->Get<Target>()->hits, 1);
}
