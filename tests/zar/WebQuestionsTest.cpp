// The quiz's question list from a web address: the download, the panel when
// it fails and its way on, and the list kept for the rest of the run.
#include <gtest/gtest.h>

#include "tests/zar/QuizFixture.h"

namespace nadi::test {
namespace {

const std::string kUrl = "http://127.0.0.1:8000/q.xml";

std::string WebDocument(const std::string& question) {
    return Document({Record(question, {{"對", true}, {"錯", false}}, 100)});
}
std::string OwnDocument() { return Document({Record("內建的題目", {{"對", true}, {"錯", false}}, 100)}); }

struct WebRig : QuizRig {
    explicit WebRig(ScriptedDownload::Response response) : QuizRig(OwnDocument(), "Nadi_Demo") {
        download->responses[kUrl] = std::move(response);
        ZarGameController::SetRunWebAddress(kUrl);
        Load("Nadi_Quiz");
    }
};

TEST(WebQuestions, TheServedListIsAskedAndKeptForTheNextStart) {
    WebRig rig({WebDocument("網上的題目"), {}, false});
    EXPECT_EQ(rig.quiz->xmlWebAddress, kUrl);
    rig.StartWithPlayers(1);
    ASSERT_TRUE(rig.WaitForQuestion());
    EXPECT_EQ(rig.Label("QuestionObject/Text"), "網上的題目");
    ASSERT_EQ(rig.download->requests.size(), 1u);

    // The document on the web changes; the run keeps the list it has.
    rig.download->responses[kUrl].text = WebDocument("改過的題目");
    rig.Load("Nadi_Quiz");
    rig.StartWithPlayers(1);
    ASSERT_TRUE(rig.WaitForQuestion());
    EXPECT_EQ(rig.Label("QuestionObject/Text"), "網上的題目");
    EXPECT_EQ(rig.download->requests.size(), 1u) << "no second download";
    EXPECT_EQ(rig.quiz->questions, ZarGameController::questionsFromWeb) << "one list, shared";
}

// Frames keep coming while the download is under way; the quiz goes on when it ends.
TEST(WebQuestions, ADownloadUnderWayIsAskedOncePerFrame) {
    WebRig rig({WebDocument("慢慢來的題目"), {}, true});
    rig.StartWithPlayers(1);
    rig.h.StepFrames(30);
    ASSERT_TRUE(rig.quiz->DownloadUnderWay());
    EXPECT_FALSE(rig.quiz->askingQuestion);
    EXPECT_GE(rig.download->requests[0]->polls, 29);
    rig.download->Finish(kUrl);
    ASSERT_TRUE(rig.WaitForQuestion());
    EXPECT_EQ(rig.Label("QuestionObject/Text"), "慢慢來的題目");
}

TEST(WebQuestions, AFailedDownloadShowsWhatWentWrong) {
    struct Case {
        const char* error;
        const char* message;
    };
    for (const Case c : {Case{"404 Not Found", "Question list can't be found (404)"},
                         Case{"Host Not Found", "Internet connection problem"},
                         Case{"Failed: could not connect to the server", "Question list can't be found"},
                         Case{"Something else", "Something else"}}) {
        WebRig rig({{}, c.error, false});
        const std::string before = rig.Label("XmlLoadErrorCanvas/Text");
        rig.StartWithPlayers(1);
        rig.h.StepFrames(5);
        ASSERT_TRUE(rig.Visible("XmlLoadErrorCanvas")) << c.error;
        EXPECT_EQ(rig.Label("XmlLoadErrorCanvas/Text"), before + c.message);
        EXPECT_TRUE(rig.h.log.Contains(LogLevel::Error, c.error));
        EXPECT_FALSE(rig.quiz->askingQuestion);
        EXPECT_TRUE(ZarGameController::questionsFromWeb->empty()) << "the next start downloads again";
    }
}

// The panel is no dead end: the quiz's own questions are one tap away.
TEST(WebQuestions, ThePanelOffersTheQuizsOwnQuestions) {
    WebRig rig({{}, "404 Not Found", false});
    rig.StartWithPlayers(1);
    rig.h.StepFrames(5);
    ASSERT_TRUE(rig.h.Tap("XmlLoadErrorCanvas/ButtonOwnQuestions"));
    EXPECT_FALSE(rig.Visible("XmlLoadErrorCanvas"));
    ASSERT_TRUE(rig.WaitForQuestion());
    EXPECT_EQ(rig.Label("QuestionObject/Text"), "內建的題目");
    EXPECT_EQ(rig.download->requests.size(), 1u);
}

// A page that is not a question document is a failure too, not a silent stop.
TEST(WebQuestions, ADocumentThatCannotBeReadShowsThePanel) {
    WebRig rig({"<html><body>hello", {}, false});
    rig.StartWithPlayers(1);
    rig.h.StepFrames(5);
    ASSERT_TRUE(rig.Visible("XmlLoadErrorCanvas"));
    EXPECT_NE(rig.Label("XmlLoadErrorCanvas/Text").find("Question list can't be found"), std::string::npos);
    EXPECT_TRUE(ZarGameController::questionsFromWeb->empty());
}

}  // namespace
}  // namespace nadi::test
