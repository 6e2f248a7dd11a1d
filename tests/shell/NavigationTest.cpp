// Scene buttons: the press half (time scale, sound, delay) and the delayed half.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "app/kit/MenuKit.h"
#include "app/kit/ParentalGateKit.h"
#include "platform/fakes/Harness.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusManager.h"
#include "shell/SceneNavigation.h"
#include "tests/ParentalGateHelper.h"

using namespace nadi;

namespace {

// Presses navigation buttons and steps the clock to see what happens at once and what only after
// the delay of about a second. Most tests register the scenes Start and Target, load one with a
// navigation button and trigger an operation, either by a tap or by calling it directly. The
// results are read from the harness: the active scene, the sounds played, the addresses opened and
// whether input is held back. The counter stands in the Start scene to show that the StartGame
// message arrives.
class StartGameCounter : public Component {
    NADI_COMPONENT(StartGameCounter)
public:
    StartGameCounter() { OnMessage("StartGame", &StartGameCounter::StartGame); }
    void StartGame() { ++starts; }
    int starts = 0;
};

// "Start" holds one navigation button; "Target" is where it leads.
void RegisterScenes(Harness& h, bool withSound = true) {
    // Captured by value because the builder runs after this function has returned, and again when
    // a test restarts the scene. A reference to the parameter would dangle by then.
    h->RegisterScene("Start", [withSound](Node& root) {
        if (withSound) kit::SoundNode(root);
        Node* controller = root.AddChild("Controller");
        controller->tag = "GameController";
        controller->AddComponent<StartGameCounter>();
        Node* go = kit::MakeButton(root, "Go", "Go", {0.5f, 0.5f}, {0, 0}, {200, 100});
        auto* nav = go->AddComponent<KipLoadLevel>();
        nav->levelName = "Target";
        nav->urlName = "https://example.org/nadi";
        nav->soundLoad = kit::LoadClip(*go, "Sounds/load");
        kit::OnClickCall(*go, *nav, "LoadLevel");
        // LoadURL opens its page only after the gate is passed, so the scene must hold one for
        // those tests.
        kit::AddParentalGate(root);
    });
    h->RegisterScene("Target", [](Node& root) { root.AddChild("Arrived"); });
}

// Looks the button up afresh on each call. A scene load replaces the node and its component, so a
// pointer kept across a restart would dangle.
KipLoadLevel* Nav(Harness& h) { return h->Find("Go")->Get<KipLoadLevel>(); }

}  // namespace

TEST(SceneNavigation, PressRestoresTimeScalePlaysSoundAndActsAfterTheDelay) {
    struct Case {
        const char* operation;
        std::function<bool(Harness&, const Handle<Node>& oldButton)> done;
    };
    const Case cases[] = {
        {"LoadLevel", [](Harness& h, auto&) { return h->ActiveSceneName() == "Target"; }},
        // The same scene again: the old scene's nodes are gone, new ones stand in their place.
        {"RestartLevel", [](Harness& h, auto& old) { return !old && h->ActiveSceneName() == "Start" && h->Find("Go"); }},
        // A web page leaves the game: it opens once a grown-up has passed the gate.
        {"LoadURL",
         [](Harness& h, auto&) {
             // This runs at both checks. At 0.9 seconds there must be no gate to pass yet and the
             // list of addresses must still be empty; after the delay, passing the gate and one
             // more step must bring the address to the host.
             if (test::PassParentalGate(h)) h.Step();
             return h.host->urls == std::vector<std::string>{"https://example.org/nadi"};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        Harness h;
        RegisterScenes(h);
        h->LoadSceneNow("Start");
        h.Step();
        // A handle turns empty when its node is destroyed. The restart case needs that, since the
        // scene name and a button called Go are the same before and after.
        Handle<Node> button = h->Find("Go");
        h->SetTimeScale(0);  // a press on the pause screen

        ASSERT_TRUE(Nav(h)->CallOperation(c.operation));
        // Checked before any step: the time scale and the sound belong to the press itself, not to
        // the delayed half.
        EXPECT_EQ(h->TimeScale(), 1);
        EXPECT_EQ(h.audio->CountOf("load"), 1);

        // The two steps bracket the delay: nothing may have happened at 0.9 seconds, and the
        // operation must be done at 0.9 + 0.15 = 1.05.
        h.StepSeconds(0.9);
        EXPECT_FALSE(c.done(h, button));
        h.StepSeconds(0.15);
        EXPECT_TRUE(c.done(h, button));
    }
}

TEST(SceneNavigation, EveryPressSchedulesItsOwnCall) {
    Harness h;
    RegisterScenes(h);
    h->LoadSceneNow("Start");
    h.Step();
    // The presses come at 0 and 0.5 seconds, so their calls fall due at about 1.0 and 1.5. The
    // first gate is passed after 1.1 seconds and the second after a further half second. If the
    // second press replaced the first, no gate would be up at 1.1; if it were dropped, only one
    // address would be opened.
    Nav(h)->LoadURL();
    h.StepSeconds(0.5);
    Nav(h)->LoadURL();
    h.StepSeconds(0.6);  // the first call is due
    EXPECT_TRUE(test::PassParentalGate(h));
    h.StepSeconds(0.5);  // and the second
    EXPECT_TRUE(test::PassParentalGate(h));
    EXPECT_EQ(h.host->urls.size(), 2u);
}

TEST(SceneNavigation, WithoutASoundNodeThePressIsSilentButStillLoads) {
    Harness h;
    RegisterScenes(h, /*withSound=*/false);
    h->LoadSceneNow("Start");
    h.Step();
    // A tap goes through the click wiring of the button, which the direct calls in the other tests
    // bypass.
    ASSERT_TRUE(h.Tap("Go"));
    h.StepSeconds(1.1);
    EXPECT_EQ(h->ActiveSceneName(), "Target");
    EXPECT_EQ(h.audio->CountOf("load"), 0);
}

TEST(SceneNavigation, StartGameReachesTheGameController) {
    Harness h;
    RegisterScenes(h);
    h->LoadSceneNow("Start");
    h.Step();
    // No step follows, so the message must be delivered within the call, without the delay of the
    // scene operations.
    Nav(h)->StartGame();
    EXPECT_EQ(h->Find("Controller")->Get<StartGameCounter>()->starts, 1);
}

TEST(SceneNavigation, VariantsKeepTheirSoundTagAndQuitOperation) {
    struct Case {
        const char* name;
        std::function<SceneNavigation*(Node&)> add;
        const char* tag;
        const char* quit;  // empty: none
    };
    const Case cases[] = {
        {"KipLoadLevel", [](Node& n) { return n.AddComponent<KipLoadLevel>(); }, "Sound", "ExitGame"},
        {"LumLoadLevel", [](Node& n) { return n.AddComponent<LumLoadLevel>(); }, "Sound", "ExitApp"},
        {"DovLoadLevel", [](Node& n) { return n.AddComponent<DovLoadLevel>(); }, "Sound", ""},
        {"VekLoadLevel", [](Node& n) { return n.AddComponent<VekLoadLevel>(); }, "Sound", ""},
        {"ZarLoadLevel", [](Node& n) { return n.AddComponent<ZarLoadLevel>(); }, "GameController", "ExitGame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        SceneNavigation* nav = nullptr;
        h->LoadFixture("Fixture", [&](Node& root) {
            kit::SoundNode(root);
            // Two sound nodes with different tags stand in the scene, so the tag of the chosen
            // source tells which one the variant looks for.
            Node* controller = kit::SoundNode(root, "GameController");
            controller->name = "Controller";
            nav = c.add(*root.AddChild("Nav"));
        });
        h.Step();
        EXPECT_STREQ(nav->TypeName(), c.name);  // what the control mode's dump shows
        // Asserted and not just expected, because the next line reads through it.
        ASSERT_TRUE(nav->soundSource);
        EXPECT_EQ(nav->soundSource->tag, c.tag);
        // Compares the text, not the pointers. A variant with ExitGame must lack ExitApp and the
        // other way round; an empty entry matches neither name, so both must be absent.
        for (const char* op : {"ExitGame", "ExitApp"})
            EXPECT_EQ(nav->HasOperation(op), std::string_view(c.quit) == op) << op;
        if (*c.quit) {
            nav->CallOperation(c.quit);
            EXPECT_TRUE(h->QuitRequested());  // at once, no delay
        }
    }
}

// From the press that leads away until the next scene takes over, the old
// screen takes no key, tap or gamepad press: each way in, in its own frame.
TEST(SceneNavigation, NoInputActsWhileTheSceneChanges) {
    struct Case {
        const char* name;
        std::function<void(Harness&)> act;
    };
    const Case cases[] = {
        {"Enter on the focused button", [](Harness& h) { h.PressAndRelease("Submit"); }},
        {"a tap", [](Harness& h) { h.Tap("Other"); }},
        {"the arrows, then Enter", [](Harness& h) { h.PressAndRelease("Right"); h.PressAndRelease("Submit"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        RegisterScenes(h);
        int otherClicks = 0;
        h->RegisterScene("Menu", [&otherClicks](Node& root) {
            // The two buttons are 200 wide with 400 between their positions, so they do not
            // overlap and a tap on one cannot land on the other.
            Node* go = kit::MakeButton(root, "Go", "Go", {0.5f, 0.5f}, {-200, 0}, {200, 100});
            auto* nav = go->AddComponent<KipLoadLevel>();
            nav->levelName = "Target";
            kit::OnClickCall(*go, *nav, "LoadLevel");
            Node* other = kit::MakeButton(root, "Other", "Other", {0.5f, 0.5f}, {200, 0}, {200, 100});
            other->Get<Button>()->AddListener([&otherClicks] { ++otherClicks; });
            root.AddChild("EventSystem")->AddComponent<FocusManager>()->firstSelected = go;
        });
        h->LoadSceneNow("Menu");
        h.Step();
        h->CurrentFocus()->SetSelected(h->Find("Other"));
        ASSERT_TRUE(h.Tap("Go"));
        // Set again because the tap on Go may have moved the focus. With the focus on Go, Enter
        // would leave the count at 0 even if input were not held back, and the case would prove
        // nothing.
        h->CurrentFocus()->SetSelected(h->Find("Other"));  // Enter would now press "Other"
        c.act(h);
        EXPECT_EQ(otherClicks, 0);
        // Holding back input must not stop the pending load, which still has to arrive once the
        // delay is over.
        h.StepSeconds(1.1);
        EXPECT_EQ(h->ActiveSceneName(), "Target");
        EXPECT_EQ(h->PreviousSceneName(), "Menu");
    }
}

TEST(SceneNavigation, InputComesBackWhenTheNavigationGoesWithoutLoading) {
    Harness h;
    RegisterScenes(h);
    h->LoadSceneNow("Start");
    h.Step();
    ASSERT_TRUE(Nav(h)->CallOperation("LoadLevel"));
    h.Step();
    EXPECT_TRUE(h->InputHeldBack());
    // Only single steps have passed, so the load is not yet due and no scene change can be what
    // frees the input. If the hold outlived the button, this screen would stay deaf, with no load
    // left to end it.
    h->Find("Go")->Destroy();  // its delayed call goes with it
    h.Step();
    EXPECT_FALSE(h->InputHeldBack());
}
