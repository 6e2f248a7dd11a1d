/*
 * Feeds text commands to ControlMode on a headless Harness and compares the answers character by
 * character. A script goes through Run, which passes one line at a time to Execute. An accepted
 * command answers its data, if it has some, and then "ok"; a refused one answers a single "error:"
 * line. The tests then look behind the answer at the scene's nodes, the frame count, the recorded
 * sounds and the saved settings, so an "ok" alone proves little. The exact strings are the
 * contract: changing a message or a number format in ControlMode breaks them.
 */
#include "app/program/ControlMode.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/SceneRegistry.h"
#include "platform/fakes/Harness.h"
#include "platform/services/ISettings.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nadi {
namespace {

class ControlModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        h.resources->texts[LevelTable::kPath] = "";  // these tests play no level
        RegisterAllScenes(h.engine());
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on without its
        // scene.
        ASSERT_TRUE(h->LoadSceneNow("Nadi_Demo"));
        h.Step();
    }
    // Runs the lines and returns everything answered.
    std::string Run(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        // Execute's return value is dropped here, so lines after a quit would still be handed
        // over. Tests about the end of a session call Execute or control.Run themselves.
        std::string line;
        while (std::getline(in, line)) control.Execute(line, out);
        return out.str();
    }
    // Needs the Nadi_Demo scene: after LoadFixture there is no Board/Chosen to resolve.
    std::string Chosen() { return h->ResolvePath("Board/Chosen")->Get<Text>()->text; }

    // The order of these members matters. They are built from top to bottom and control takes h
    // and log, so both must stand above it; on the way out control goes first.
    LogCapture log;
    Harness h;
    std::vector<std::string> shots;
    bool shotsWork = true;
    // Takes the place of the picture writer. It reads shotsWork at each call, so a test can make
    // it fail halfway through; the error text set here comes back after "screenshot failed: ".
    ControlMode control{h, log, [this](Engine&, const std::string& file, std::string& error) {
                            if (!shotsWork) {
                                error = "disk full";
                                return false;
                            }
                            shots.push_back(file);
                            return true;
                        }};
};

TEST_F(ControlModeTest, TapGoesThroughHitTestingToTheButton) {
    EXPECT_EQ(Run("tap Board/Grid/Word#2\n"), "ok\n");
    EXPECT_EQ(Chosen(), "西瓜");
    EXPECT_EQ(h.audio->CountOf("click"), 1);
    // The word's label takes no taps: tapping it presses the button beneath.
    EXPECT_EQ(Run("tap Board/Grid/Word#5/Text\n"), "ok\n");
    EXPECT_EQ(Chosen(), "鳳梨");
    // A plain name is the first of its siblings.
    EXPECT_EQ(Run("tap Board/Grid/Word\n"), "ok\n");
    EXPECT_EQ(Chosen(), "蘋果");
    // Floats are written with up to seven significant digits: 45/255 becomes 0.1764706. The rect
    // is left, top or bottom edge, width and height in screen pixels; 178.2813 + 923.4375 / 2 is
    // 640, the middle of a 1280 wide screen.
    EXPECT_EQ(Run("dump Title\n"), "Title active=1 visible=1 components=Text,Animator text=\"歡迎來到 nadi\" "
                                   "colour=0.1764706,0.2,0.2901961,1 state=Cheer rect=178.2813,613.8281,923.4375,92.34375\nok\n");
}

TEST_F(ControlModeTest, TapReachesWhateverIsOnTop) {
    int under = 0, over = 0;
    h->LoadFixture("Cover", [&](Node& root) {
        Node* button = root.AddChild("Under");
        button->AddComponent<Image>();
        button->AddComponent<Button>()->AddListener([&] { ++under; });
        // Added after Under and stretched over the whole parent, so it lies on top at Under's
        // centre. The tap answers "ok" although another node takes the press.
        Node* cover = root.AddChild("Cover");
        cover->EditRect().Stretch();
        cover->AddComponent<Image>();
        cover->AddComponent<Button>()->AddListener([&] { ++over; });
        Node* hidden = root.AddChild("Hidden");
        hidden->AddComponent<Image>();
        // Only the parent is hidden. Child is still active itself, yet tapping it is refused,
        // because visibility comes down from the ancestors.
        hidden->Hide();
        hidden->AddChild("Child");
    });
    EXPECT_EQ(Run("tap Under\n"), "ok\n");
    EXPECT_EQ(under, 0);
    EXPECT_EQ(over, 1);
    // Read after the tap that works, so only refused commands lie between the two readings.
    const long frames = h->GetTime().frameCount;
    EXPECT_EQ(Run("tap Hidden/Child\ntap Nowhere\ntap Under/Nothing\ndrag Under Hidden\ntap\n"),
              "error: not visible: Hidden/Child\n"
              "error: no such node: Nowhere\n"
              "error: no such node: Under/Nothing\n"
              "error: not visible: Hidden\n"
              "error: usage: tap PATH\n");
    EXPECT_EQ(h->GetTime().frameCount, frames);  // errors change nothing
}

TEST_F(ControlModeTest, DragMovesTheStickerAndIsNoTap) {
    Node* balloon = h->ResolvePath("Balloon");
    // Both points are taken before the drag, since the balloon's own centre changes with it.
    const Vec2 target = h->ResolvePath("Board/Chosen")->WorldCenter();
    const Vec2 start = balloon->WorldCenter();
    EXPECT_EQ(Run("drag Balloon Board/Chosen\n"), "ok\n");
    // The finger has to move a few pixels before a drag begins.
    EXPECT_LT(Vec2::Distance(balloon->WorldCenter(), target), 8.0f);
    // Guards the check above: a balloon that began within 8 pixels of the target would pass
    // without moving.
    EXPECT_GT(Vec2::Distance(start, target), 100.0f);

    // Pressed on one word and let go over another: no word is chosen.
    EXPECT_EQ(Run("drag Board/Grid/Word#0 Board/Grid/Word#5\n"), "ok\n");
    EXPECT_EQ(Chosen(), "點一個詞");
    EXPECT_EQ(h.audio->CountOf("click"), 0);
    EXPECT_EQ(Run("drag Balloon\n"), "error: usage: drag PATH1 PATH2\n");
}

TEST_F(ControlModeTest, ArrowKeysWalkTheGridAndSubmitPresses) {
    // The first key only shows the ring round 蘋果.
    EXPECT_EQ(Run("press Right\nstep 0.05\nrelease Right\nstep 0.05\n"), "ok\nok\nok\nok\n");
    // The steps between press and release let frames see the button down and then up, so the next
    // press counts as a new one. 0.05 seconds is 3 frames, 0.02 rounds from 1.2 to 1.
    EXPECT_EQ(Run("press Right\nstep 0.05\nrelease Right\nstep 0.05\npress Down\nstep 0.05\nrelease Down\nstep 0.05\n"
                  "press Submit\nstep 0.02\nrelease Submit\nstep 0.02\n"),
              "ok\nok\nok\nok\nok\nok\nok\nok\nok\nok\nok\nok\n");
    EXPECT_EQ(Chosen(), "鳳梨");  // right of 蘋果 is 香蕉, below that 鳳梨
    EXPECT_EQ(Run("press Jump\nrelease\n"),
              "error: unknown button: 'Jump' (Submit, Cancel, Escape, Left, Right, Up, Down)\n"
              "error: unknown button: '' (Submit, Cancel, Escape, Left, Right, Up, Down)\n");
}

TEST_F(ControlModeTest, StepRunsWholeFramesOfASixtiethAndRejectsNonsense) {
    const long start = h->GetTime().frameCount;
    EXPECT_EQ(Run("step 1\n"), "ok\n");
    EXPECT_EQ(h->GetTime().frameCount, start + 60);
    EXPECT_EQ(Run("step 0.025\nstep 0\n"), "ok\nok\n");  // 1.5 frames round to 2
    EXPECT_EQ(h->GetTime().frameCount, start + 62);
    // 1e9 and nan both read as numbers, so they test the range and not the parsing. Every
    // comparison with nan is false, so a check written as "below 0 or above 3600" would let it
    // through.
    EXPECT_EQ(Run("step\nstep -1\nstep abc\nstep 1e9\nstep nan\n"),
              "error: step needs seconds from 0 to 3600, not ''\n"
              "error: step needs seconds from 0 to 3600, not '-1'\n"
              "error: step needs seconds from 0 to 3600, not 'abc'\n"
              "error: step needs seconds from 0 to 3600, not '1e9'\n"
              "error: step needs seconds from 0 to 3600, not 'nan'\n");
    EXPECT_EQ(h->GetTime().frameCount, start + 62);
}

TEST_F(ControlModeTest, DumpWritesOneLinePerNodeWithSiblingNumbersAndEscapes) {
    h->LoadFixture("Dump", [](Node& root) {
        Node* panel = root.AddChild("Panel");
        panel->EditRect().Place({0, 0}, {100, 50}, {200, 80}, {0, 0});
        auto* img = panel->AddComponent<Image>();
        img->SetPicture(root.GetEngine()->Resources().LoadPicture("Images/蘋果"));
        img->SetColor(Color(1, 0.5f, 0.25f, 1));
        img->Edit().type = Image::Type::Filled;
        img->SetFillAmount(0.3f);
        panel->AddComponent<Button>()->interactable = false;
        auto* states = panel->AddComponent<Animator>();
        states->AddState("Idle", nullptr);
        states->defaultState = "Idle";
        Node* turned = panel->AddChild("Cell");  // its box on the screen is upright
        // The panel's centre is 100 + 200 / 2 = 200 across and 50 + 80 / 2 = 90 up or down. Turned
        // by 90 degrees, the 100 by 40 cell covers 40 by 100 round that point, which gives
        // rect=180,40,40,100.
        turned->EditRect().sizeDelta = {100, 40};
        turned->EditRect().rotation = 90;
        // The same name twice is what brings out the #0 and #1 in the dump; Label, alone with its
        // name, gets no number.
        Node* second = panel->AddChild("Cell");
        second->Hide();
        second->AddChild("Inside");
        Node* label = panel->AddChild("Label");
        label->AddComponent<Text>()->SetText("say \"hi\" \\ now\nbye");
        Node* kept = root.AddChild("Music");
        kept->DontDestroyOnLoad();
    });
    const std::string tree =
        "Panel active=1 visible=1 components=Image,Button,Animator picture=蘋果 colour=1,0.5,0.25,1 fill=0.3 "
        "interactable=0 state=Idle rect=100,50,200,80\n"
        "Panel/Cell#0 active=1 visible=1 components= rect=180,40,40,100\n"
        "Panel/Cell#1 active=0 visible=0 components= rect=150,40,100,100\n"
        "Panel/Cell#1/Inside active=1 visible=0 components= rect=150,40,100,100\n"
        "Panel/Label active=1 visible=1 components=Text text=\"say \\\"hi\\\" \\\\ now\\nbye\" colour=1,1,1,1 "
        "rect=150,40,100,100\n";
    const std::string out = Run("dump\n");
    EXPECT_NE(out.find(tree), std::string::npos) << out;
    // The leading line break shows that Music starts its line as a root of its own, with no parent
    // path before it.
    EXPECT_NE(out.find("\nMusic active=1 visible=1 components= rect=590,310,100,100\n"), std::string::npos)
        << out;  // kept nodes too
    EXPECT_EQ(Run("dump Panel/Cell#1\n"),
              "Panel/Cell#1 active=0 visible=0 components= rect=150,40,100,100\n"
              "Panel/Cell#1/Inside active=1 visible=0 components= rect=150,40,100,100\nok\n");
    EXPECT_EQ(Run("dump Panel/Cell#2\n"), "error: no such node: Panel/Cell#2\n");
    EXPECT_EQ(Run("dump Music\n"), "Music active=1 visible=1 components= rect=590,310,100,100\nok\n");
}

TEST_F(ControlModeTest, PrefsScenesLogAndScreenshots) {
    // A key that was never set answers "none", which keeps it apart from a stored 0.
    EXPECT_EQ(Run("pref Nadi_DemoHighScore\n"), "none\nok\n");
    EXPECT_EQ(Run("setpref Nadi_DemoHighScore 1400\npref Nadi_DemoHighScore\n"), "ok\n1400\nok\n");
    EXPECT_EQ(Run("setpref Nadi_DemoHighScore lots\nsetpref OnlyKey\npref\n"),
              "error: setpref needs a number, not 'lots'\n"
              "error: usage: setpref KEY VALUE\n"
              "error: usage: pref KEY\n");
    // The refused setpref lines left the earlier value in place, read here from the settings
    // service and not from ControlMode's answer.
    EXPECT_EQ(h->Settings().GetFloat("Nadi_DemoHighScore"), 1400.0f);

    EXPECT_EQ(Run("tap Board/Grid/Word#1\nload Nadi_Demo\nscene\n"), "ok\nok\nNadi_Demo\nok\n");
    EXPECT_EQ(Chosen(), "點一個詞");  // a fresh copy of the scene
    // A load that fails leaves the running scene as it is.
    EXPECT_EQ(Run("load Nadi_Nowhere\nscene\n"), "error: no such scene: Nadi_Nowhere\nNadi_Demo\nok\n");

    Log::Warning("[Test] one \"line\"");
    // Reading the log empties it, so the second "log" has only its "ok". Quotes are escaped as in
    // dump.
    EXPECT_EQ(Run("log\nlog\n"), "warning [Test] one \\\"line\\\"\nok\nok\n");

    // The file name is the whole rest of the line, spaces included.
    EXPECT_EQ(Run("screenshot /tmp/a picture.png\n"), "ok\n");
    EXPECT_EQ(shots, std::vector<std::string>{"/tmp/a picture.png"});
    shotsWork = false;
    EXPECT_EQ(Run("screenshot x.png\nscreenshot\n"), "error: screenshot failed: disk full\nerror: usage: screenshot FILE\n");

    // Empty and blank lines get no answer at all: four lines go in, two answers come out.
    EXPECT_EQ(Run("jump\n\n   \nscene extra\n"), "error: unknown command: jump\nerror: usage: scene\n");
}

TEST_F(ControlModeTest, QuittingEndsTheSessionAfterTheAnswer) {
    h->LoadFixture("Quit", [](Node& root) {
        Node* button = root.AddChild("QuitButton");
        button->AddComponent<Image>();
        // The pointer is copied into the listener, which runs long after this function and its
        // root reference are gone.
        Engine* engine = root.GetEngine();
        button->AddComponent<Button>()->AddListener([engine] { engine->Quit(); });
    });
    std::ostringstream out;
    // False means the session is over, but the tap that caused it is still answered first.
    EXPECT_FALSE(control.Execute("tap QuitButton", out));
    EXPECT_EQ(out.str(), "ok\n");
    EXPECT_TRUE(control.Ended());
    EXPECT_FALSE(control.Execute("scene", out));
    EXPECT_EQ(out.str(), "ok\n");  // nothing more is answered
}

TEST_F(ControlModeTest, RunStopsAtQuitAndAtTheEndOfTheInput) {
    std::istringstream in("scene\nquit\nscene\n");
    std::ostringstream out;
    EXPECT_EQ(control.Run(in, out), 0);
    EXPECT_EQ(out.str(), "Nadi_Demo\nok\nok\n");
    EXPECT_TRUE(h->QuitRequested());

    // The first engine has already been asked to quit, so the end of input needs a fresh one to
    // prove anything.
    Harness other;
    other.resources->texts[LevelTable::kPath] = "";
    RegisterAllScenes(other.engine());
    other->LoadSceneNow("Nadi_Demo");
    ControlMode second(other, log);
    std::istringstream empty("");
    EXPECT_EQ(second.Run(empty, out), 0);
    EXPECT_TRUE(other->QuitRequested());  // components hear of the end as with a closed window
}

}  // namespace
}  // namespace nadi
