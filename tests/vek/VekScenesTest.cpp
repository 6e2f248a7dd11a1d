// The real reveal-game scenes with the real pictures, played from outside
// through the control mode the way a new player would (with the program's
// logging voice, so the log shows what is said), and their layout on a
// phone-sized window.
#include <gtest/gtest.h>

#include <sstream>

#include "app/SceneRegistry.h"
#include "app/kit/CategoryFile.h"
#include "app/program/ControlMode.h"
#include "app/program/LoggingSpeech.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/Text.h"
#include "tests/RealAssets.h"
#include "vek/VekGameController.h"

using namespace nadi;

namespace {

Services RealAssetsAndLoggingVoice() {
    Services s = test::RealAssets();
    s.speech = std::make_shared<LoggingSpeech>();
    return s;
}

struct Session {
    Harness h{RealAssetsAndLoggingVoice()};
    ControlMode control{h, h.log};
    explicit Session(const char* scene) {
        RegisterAllScenes(h.engine());
        EXPECT_EQ(Run(std::string("load ") + scene), "ok\n");
    }
    std::string Run(const std::string& line) {
        std::ostringstream out;
        control.Execute(line, out);
        return out.str();
    }
    // The value of `field` on the dump line of `path` (a quoted text without its quotes).
    std::string Field(const std::string& path, const std::string& field) {
        const std::string dump = Run("dump " + path);
        const std::string line = dump.substr(0, dump.find('\n'));
        const size_t at = line.find(" " + field + "=");
        if (at == std::string::npos) return "<no " + field + ">";
        const size_t start = at + field.size() + 2;
        if (line[start] == '"') return line.substr(start + 1, line.find('"', start + 1) - start - 1);
        return line.substr(start, line.find(' ', start) - start);
    }
    // The picture holder is named after its word: the one child of its card that has a state.
    std::string Word() {
        const std::string prefix = "GameController/ShapeCard/";
        std::istringstream dump(Run("dump GameController/ShapeCard"));
        std::string line;
        while (std::getline(dump, line))
            if (line.rfind(prefix, 0) == 0 && line.find(" state=") != std::string::npos)
                return line.substr(prefix.size(), line.find(' ') - prefix.size());
        return {};
    }
    // The answer buttons that carry `word`.
    std::vector<std::string> ButtonsWith(const std::string& word) {
        std::vector<std::string> out;
        for (int i = 1; i <= 4; ++i) {
            const std::string button = "GameController/Answers/Answer" + std::to_string(i);
            if (Field(button + "/Text", "text") == word) out.push_back(button);
        }
        return out;
    }
};

}  // namespace

TEST(VekScenes, NadiVekPlaysFromTheStartScreenToTheVictory) {
    Session s("Nadi_Vek");
    // The start screen first, and the time stands still behind it.
    EXPECT_EQ(s.Field("StartCanvas", "visible"), "1");
    EXPECT_EQ(s.Run("step 3"), "ok\n");
    EXPECT_EQ(s.Field("TimerIcon/Text", "text"), "10");
    EXPECT_EQ(s.Run("tap StartCanvas/Card/ButtonStart"), "ok\n");
    EXPECT_EQ(s.Field("StartCanvas", "visible"), "0");
    EXPECT_EQ(s.Run("step 1"), "ok\n");
    EXPECT_EQ(s.Field("TimerIcon/Text", "text"), "9");

    std::set<std::string> asked;
    const size_t pictures = s.h->Find("GameController")->Get<VekGameController>()->shapeList.size();
    ASSERT_GE(pictures, 12u);
    for (size_t n = 1; n <= pictures; ++n) {
        SCOPED_TRACE(n);
        const std::string word = s.Word();
        ASSERT_FALSE(word.empty());
        EXPECT_TRUE(asked.insert(word).second) << word << " asked twice";
        const std::string holder = "GameController/ShapeCard/" + word;
        EXPECT_EQ(s.Field(holder, "picture"), word);
        EXPECT_EQ(s.Field(holder, "colour"), "0,0,0,1");
        const auto right = s.ButtonsWith(word);
        ASSERT_EQ(right.size(), 1u);
        const int timeBefore = std::stoi(s.Field("TimerIcon/Text", "text"));

        ASSERT_EQ(s.Run("tap " + right[0]), "ok\n");
        ASSERT_EQ(s.Run("step 0.7"), "ok\n");
        EXPECT_EQ(s.Field(holder, "colour"), "1,1,1,1");
        EXPECT_NE(s.Run("log").find("[Speech] Queue " + word), std::string::npos);
        EXPECT_EQ(s.Field("ScoreBox/ScoreText", "text"), std::to_string(100 * n));
        EXPECT_EQ(std::stoi(s.Field("TimerIcon/Text", "text")), timeBefore + 3);
        ASSERT_EQ(s.Run("step 0.9"), "ok\n");
    }
    EXPECT_EQ(s.Run("step 0.5"), "ok\n");
    EXPECT_EQ(s.Field("VictoryCanvas", "visible"), "1");
    EXPECT_EQ(s.Field("VictoryCanvas/Card/TextTitle", "text"), "恭喜過關");
    EXPECT_EQ(s.Run("pref Nadi_VekHighScore"), std::to_string(100 * pictures) + "\nok\n");
}

TEST(VekScenes, NadiVekWrongAnswerAndTimeUpEndOnGameOver) {
    Session s("Nadi_Vek");
    s.Run("tap StartCanvas/Card/ButtonStart");
    s.Run("step 1");
    const std::string word = s.Word();
    std::string wrong;
    for (int i = 1; i <= 4 && wrong.empty(); ++i) {
        const std::string button = "GameController/Answers/Answer" + std::to_string(i);
        if (s.Field(button + "/Text", "text") != word) wrong = button;
    }
    ASSERT_EQ(s.Run("tap " + wrong), "ok\n");
    EXPECT_EQ(s.Field(wrong, "state"), "ButtonWrong");
    s.Run("step 0.7");
    EXPECT_EQ(s.Field("GameController/ShapeCard/" + word, "colour"), "0,0,0,1");
    EXPECT_EQ(s.Field("ScoreBox/ScoreText", "text"), "0");
    EXPECT_EQ(s.Run("log").find("Queue " + word), std::string::npos);
    s.Run("step 12");
    EXPECT_EQ(s.Field("GameOverCanvas", "visible"), "1");
    EXPECT_EQ(s.Field("GameOverCanvas/Card/TextTitle", "text"), "遊戲結束");
    // The pause key on the end screen leaves for the game's own menu.
    s.Run("press Cancel");
    s.Run("release Cancel");
    s.Run("step 0.1");
    EXPECT_EQ(s.Run("scene"), "VekStartMenu\nok\n");
}

TEST(VekScenes, VekStartMenuOpensTheGameAndLeadsBack) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (const Case& k : {Case{"Buttons/ButtonPlay", "Nadi_Vek"}, Case{"Buttons/ButtonBack", "KipMenu"}}) {
        SCOPED_TRACE(k.button);
        Session s("VekStartMenu");
        EXPECT_EQ(s.Field("Title", "text"), "看影子猜一猜");
        EXPECT_EQ(s.Run(std::string("tap ") + k.button), "ok\n");
        s.Run("step 1");
        EXPECT_EQ(s.Run("scene"), std::string(k.scene) + "\nok\n");
    }
    // Keyboard play: the play button has the focus from the start.
    Session s("VekStartMenu");
    s.Run("press Submit");
    s.Run("release Submit");
    s.Run("step 1");
    EXPECT_EQ(s.Run("scene"), "Nadi_Vek\nok\n");
}

TEST(VekScenes, AnswersAreAFingerWideAndClearOfTheBanner) {
    Session s("Nadi_Vek");
    s.Run("tap StartCanvas/Card/ButtonStart");
    s.Run("step 1");
    // 640 x 360 shows the 1280 x 720 scene at half size; a finger needs about 32 pixels.
    const float phoneScale = 0.5f;
    for (Node* button : s.h->Find("GameController/Answers")->Children()) {
        const Vec2 size = button->Size();
        EXPECT_GE(std::min(size.x, size.y) * phoneScale, 32);
        EXPECT_GE(button->WorldCenter().y - size.y * 0.5f, 90);  // above the banner strip
        EXPECT_LE(button->WorldCenter().y + size.y * 0.5f, 620);  // below the top bar
    }
    // The pause button pauses, and the pause key ends the pause as well.
    EXPECT_EQ(s.Run("tap PauseButton"), "ok\n");
    EXPECT_EQ(s.Field("PauseCanvas", "visible"), "1");
    s.Run("press Cancel");
    s.Run("release Cancel");
    s.Run("step 0.1");
    EXPECT_EQ(s.Field("PauseCanvas", "visible"), "0");
    EXPECT_EQ(s.h->TimeScale(), 1.0f);
}

TEST(VekScenes, ALevelRowCanPlayTheRevealGameOnItsCategory) {
    const auto game = LevelGames().find("Vek");
    ASSERT_NE(game, LevelGames().end());
    Harness h{RealAssetsAndLoggingVoice()};
    RegisterAllScenes(h.engine());
    const LevelEntry level{4, "Nadi_VekLevel4", "蔬菜", "Vek"};
    h->RegisterScene(level.scene, [&](Node& root) { game->second.build(root, level); });
    ASSERT_TRUE(h->LoadSceneNow(level.scene));
    h.Step();
    auto& c = *h->Find("GameController")->Get<VekGameController>();
    EXPECT_EQ(c.mainMenuLevelName, "Nadi_StartMenu");
    EXPECT_EQ(c.shapeList.size(), CategoryFile::Read(h->Resources(), "蔬菜").size());  // every picture of the category
    ASSERT_TRUE(h.Tap("StartCanvas/Card/ButtonStart"));
    h.StepSeconds(1);
    EXPECT_TRUE(c.TimeRunning());
    h.StepSeconds(c.time + 2);  // the time runs out unanswered
    ASSERT_TRUE(h.Tap("GameOverCanvas/Card/ButtonMenu"));
    h.StepSeconds(1);
    EXPECT_EQ(h->ActiveSceneName(), "Nadi_StartMenu");
}

namespace {

// The menu's reveal level on the harness's own voice, past its start card.
struct Level4 {
    Harness h{test::RealAssets()};
    VekGameController* c = nullptr;
    Level4() {
        RegisterAllScenes(h.engine());
        EXPECT_TRUE(h->LoadSceneNow("Nadi_Game4"));
        h.Step();
        c = h->Find("GameController")->Get<VekGameController>();
    }
    void Start() {
        ASSERT_TRUE(h.Tap("StartCanvas/Card/ButtonStart"));
        h.StepSeconds(1);
    }
    Node* Answer(bool right) {
        for (Node* a : h->Find("GameController/Answers")->Children())
            if ((a->Child("Text")->Get<Text>()->text == c->shapeHolder->name) == right) return a;
        return nullptr;
    }
};

}  // namespace

// For a child who cannot read: the start card and the question over the
// first picture are said, and each answer's speaker says its word without
// choosing it, as often as it is tapped.
TEST(VekScenes, TheStartCardTheQuestionAndEveryAnswerCanBeHeard) {
    Level4 game;
    game.h.Step();
    ASSERT_FALSE(game.h.speech->Queued().empty());
    EXPECT_EQ(game.h.speech->Queued().back(), "看影子猜一猜，黑黑的影子是什麼？，選出它的名字！");
    game.Start();
    EXPECT_EQ(game.h.speech->Queued().back(), "這是什麼？");
    const float left = game.c->TimeLeft();
    for (Node* answer : game.h->Find("GameController/Answers")->Children()) {
        ASSERT_TRUE(game.h.Tap(answer->Child("Speak")));
        EXPECT_EQ(game.h.speech->Queued().back(), answer->Child("Text")->Get<Text>()->text);
    }
    EXPECT_EQ(game.c->Score(), 0) << "hearing an answer does not choose it";
    EXPECT_TRUE(game.Answer(true)->Get<Button>()->IsInteractable());
    EXPECT_LT(game.c->TimeLeft(), left) << "the clock runs while the child listens";
    // The keys say the word of each answer they land on.
    const size_t before = game.h.speech->Queued().size();
    Node* at = game.h->CurrentFocus()->Selected();
    ASSERT_NE(at, nullptr);
    // Towards the other answer of its row.
    const char* key =
        at->WorldCenter().x < game.h->Find("GameController/Answers")->WorldCenter().x ? "Right" : "Left";
    game.h.PressAndRelease(key);  // shows the ring
    game.h.PressAndRelease(key);
    ASSERT_NE(game.h->CurrentFocus()->Selected(), at);
    ASSERT_EQ(game.h.speech->Queued().size(), before + 1);
    EXPECT_EQ(game.h.speech->Queued().back(),
              game.h->CurrentFocus()->Selected()->Child("Text")->Get<Text>()->text);
}

// The victory card with its stars is for a pass only: every picture answered
// with fewer than 1400 points ends on the card that says how many are
// missing, with 再玩一次; a pass gets 恭喜過關.
TEST(VekScenes, EveryPictureAnsweredIsAVictoryOnlyWithThePointsThatOpenTheNextLevel) {
    for (const int wrongOnes : {5, 0}) {
        SCOPED_TRACE(wrongOnes);
        Level4 game;
        game.Start();
        const int pictures = int(game.c->shapeList.size());
        ASSERT_LT(pictures * 100 - 500, 1400);
        ASSERT_GE(pictures * 100, 1400);
        for (int n = 0; n < pictures; ++n) {
            ASSERT_TRUE(game.h.Tap(game.Answer(n >= wrongOnes)));
            game.h.StepSeconds(1.6);
        }
        game.h.StepSeconds(1);
        const float score = game.c->Score();
        ASSERT_EQ(score, float(100 * (pictures - wrongOnes)));
        const bool passes = score >= 1400;
        EXPECT_EQ(game.h->ResolvePath("VictoryCanvas")->ActiveInHierarchy(), passes);
        EXPECT_EQ(game.h->ResolvePath("GameOverCanvas")->ActiveInHierarchy(), !passes);
        if (passes) {
            EXPECT_EQ(game.h->ResolvePath("VictoryCanvas/Card/TextTitle")->Get<Text>()->text, "恭喜過關");
        } else {
            EXPECT_EQ(game.h->ResolvePath("GameOverCanvas/Card/TextTitle")->Get<Text>()->text,
                      "還差 " + std::to_string(1400 - int(score)) + " 分");
            EXPECT_TRUE(game.h->ResolvePath("GameOverCanvas/Card/ButtonRestart")->ActiveInHierarchy());
        }
    }
}
