// The real program in control mode, driven the way a new user would try the
// quiz, with its question list served by a server on 127.0.0.1.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/zar/LocalHttpServer.h"

namespace nadi::test {
namespace {

namespace fs = std::filesystem;

// Runs the built binary as a child process, feeds it a command script on standard input and judges
// it by what it prints. RunControl writes the script into a scratch folder, starts the program
// through the shell with its data folder in there too, reads standard output to the end and
// deletes the folder, so no run sees another's saved scores. The tests compose a script, often
// with a question document served by a LocalHttpServer that has to outlive the run, and search the
// output with Has. The last test starts the binary itself, because it needs the exit status and
// the error text, which RunControl drops.
std::string RunControl(const std::string& arguments, const std::string& script) {
    // The process id keeps test processes that run side by side apart. Within one process the name
    // repeats, so runs have to follow one another.
    const fs::path folder = fs::temp_directory_path() / ("nadi-quiz-program-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The stream is a temporary that closes at the semicolon, so the script is on disk before the
    // shell opens it.
    std::ofstream(folder / "script.txt") << script;
    // The arguments go in unquoted so that the shell splits them into words, while the paths stand
    // in single quotes to survive spaces.
    const std::string command = std::string("NO_PROXY=127.0.0.1 '") + NADI_BINARY + "' --control --seed 7 --data-dir '" +
                                (folder / "data").string() + "' " + arguments + " < '" +
                                (folder / "script.txt").string() + "' 2>/dev/null";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
        // pclose waits for the program to end, so the folder is not removed while it is still in
        // use.
        pclose(pipe);
    }
    fs::remove_all(folder);
    return output;
}

bool Has(const std::string& output, const std::string& fragment) { return output.find(fragment) != std::string::npos; }

TEST(QuizProgram, TheShippedQuizAsksAQuestionWithFourAnswers) {
    const std::string out = RunControl("--scene Nadi_Quiz",
                                       "tap StartCanvas/ButtonStart\nstep 1\n"
                                       "dump QuestionObject/Text\ndump Answer0/Text\ndump Answer1/Text\n"
                                       "dump Answer2/Text\ndump Answer3/Text\nquit\n");
    // The second fragment extends the first: a node may be shown and still have text="", which
    // would mean that no question was filled in.
    for (const char* node : {"QuestionObject/Text", "Answer0/Text", "Answer1/Text", "Answer2/Text", "Answer3/Text"}) {
        EXPECT_TRUE(Has(out, std::string(node) + " active=1 visible=1")) << node << "\n" << out;
        EXPECT_FALSE(Has(out, std::string(node) + " active=1 visible=1 components=Text text=\"\"")) << node << "\n" << out;
    }
}

// One question with a single right answer, then three with only wrong ones:
// the score label takes the bonus, each lost question a life, and the game
// ends with the score kept as the best one.
TEST(QuizProgram, ServedQuestionsScoreLivesAndTheBestScore) {
    // With a single answer the right one has to be in Answer0, so the script can tap it blindly.
    std::string doc = "<quiz><record><Question>網上的題目</Question><Bonus>100</Bonus><Time>30</Time><Answers>"
                      "<Answer a='true' b=''>對</Answer></Answers></record>";
    for (int i = 0; i < 3; ++i)
        doc += "<record><Question>錯的題目</Question><Bonus>200</Bonus><Time>30</Time><Answers>"
               "<Answer a='false' b=''>錯</Answer><Answer a='false' b=''>也錯</Answer></Answers></record>";
    doc += "</quiz>";
    LocalHttpServer server({200, doc, false});
    std::string script = "tap StartCanvas/ButtonStart\nstep 1\ndump QuestionObject/Text\ntap Answer0\nstep 2\n"
                         "dump PlayersObject/Player1/Score\n";
    // Both answers are wrong, so tapping the two slots loses the question whichever order they are
    // shown in.
    for (int i = 0; i < 3; ++i) script += "tap Answer0\ntap Answer1\nstep 2\n";
    script += "step 1\ndump GameOverCanvas/TextTitle\npref Nadi_QuizHighScore\nquit\n";
    const std::string out = RunControl("--scene Nadi_Quiz --questions-url " + server.Url(), script);
    EXPECT_TRUE(Has(out, "text=\"網上的題目\"")) << out;
    EXPECT_TRUE(Has(out, "PlayersObject/Player1/Score active=1 visible=1 components=Text text=\"100\"")) << out;
    EXPECT_TRUE(Has(out, "GameOverCanvas/TextTitle active=1 visible=1 components=Text text=\"遊戲結束\"")) << out;
    // The line breaks on both sides ask for a line that is just 100, the reply to the pref
    // command; the score label's text="100" cannot match.
    EXPECT_TRUE(Has(out, "\n100\n")) << out;
    // Four questions were played from one fetch of the list.
    EXPECT_EQ(server.Requests(), 1);
}

// A refused port is a server that is down, told apart from a network that is not there.
TEST(QuizProgram, AMissingListAndARefusedPortShowThePanel) {
    LocalHttpServer server({404, "gone", false});
    const std::string script = "tap StartCanvas/ButtonStart\nstep 1\ndump XmlLoadErrorCanvas/Text\nquit\n";
    const std::string missing = RunControl("--scene Nadi_Quiz --questions-url " + server.Url(), script);
    EXPECT_TRUE(Has(missing, "text=\"找不到題目 (404)")) << missing;
    EXPECT_TRUE(Has(missing, server.Url())) << missing;  // the address it tried is on the panel
    const std::string refused = RunControl(
        "--scene Nadi_Quiz --questions-url http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/q.xml",
        script);
    EXPECT_TRUE(
        Has(refused, "XmlLoadErrorCanvas/Text active=1 visible=1 components=Text text=\"題目網站沒有回應"))
        << refused;
}

// By keys alone a whole quiz is played (its follow-ups included), ended, and
// left for the menu; what the child reads on the way is Chinese. Four bonus
// groups of three, three right answers to a group: the limit of ten ends it
// in the last group.
TEST(QuizProgram, AWholeQuizByKeysAloneEndsAndLeavesForTheMenu) {
    std::string doc = "<quiz>";
    for (int i = 0; i < 12; ++i)
        doc += "<record><Question>第" + std::to_string(i) + "題</Question><Bonus>" +
               std::to_string(100 * (i / 3 + 1)) +
               "</Bonus><Time>30</Time>"
               "<Followup>答得好。</Followup><Answers><Answer a='true' b=''>對</Answer>"
               "<Answer a='true' b=''>也對</Answer></Answers></record>";
    doc += "</quiz>";
    LocalHttpServer server({200, doc, false});
    const std::string key = "step 0.05\nrelease Submit\n";
    // No advertisement at the end: its panel, with its own keys, is not what is tried here.
    std::string script = "setpref AdsEnabled 0\nload Nadi_Quiz\n";
    script += "press Submit\n" + key + "step 2\n";  // the start screen's 開始 has the focus
    for (int q = 0; q < 10; ++q)
        // Both right answers: Enter on the first, then Right and Enter on the other.
        script += "step 1\npress Submit\n" + key + "step 0.5\npress Right\n" +
                  "step 0.05\nrelease Right\nstep 0.05\n" + "press Submit\n" + key +
                  "step 1\npress Submit\n" + key + "step 2.5\n";
    script +=
        "step 1\ndump VictoryCanvas\n"
        "press Right\nstep 0.05\nrelease Right\nstep 0.05\npress Submit\n" +
        key + "step 1\nscene\nlog\nquit\n";
    const std::string out = RunControl("--scene Nadi_Quiz --questions-url " + server.Url(), script);
    EXPECT_TRUE(Has(out, "VictoryCanvas/TextTitle active=1 visible=1 components=Text text=\"成績\"")) << out;
    EXPECT_TRUE(Has(out, "TextScore active=1 visible=1 components=Text text=\"分數 2200\"")) << out;
    EXPECT_TRUE(Has(out, "TextProgress active=1 visible=1 components=Text text=\"10/10\"")) << out;
    EXPECT_TRUE(Has(out, "TextResult active=1 visible=1 components=Text text=\"玩家一得到 2200 分，贏了！\""))
        << out;
    EXPECT_TRUE(Has(out, "\nNadi_StartMenu\nok\n")) << out;
    EXPECT_FALSE(Has(out, "error:")) << out;
    EXPECT_TRUE(Has(out, "[Speech] Queue 第")) << "the questions are read aloud";
    EXPECT_TRUE(Has(out, "[Speech] Queue 答得好。")) << "and the follow-ups";
}

TEST(QuizProgram, OnlyWebAddressesAreTaken) {
    const std::string command = std::string("'") + NADI_BINARY + "' --questions-url file:///etc/passwd --list-scenes 2>&1";
    std::string output;
    // -1 stands for a program that did not exit normally, or did not start.
    int status = -1;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[1024];
        size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, n);
        // pclose returns a wait status, not the exit code: on Linux an exit with 2 arrives as 512,
        // and WEXITSTATUS turns it back into 2.
        const int raw = pclose(pipe);
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    EXPECT_NE(status, 0);
    EXPECT_TRUE(Has(output, "--questions-url needs an http:// or https:// address")) << output;
}

}  // namespace
}  // namespace nadi::test
