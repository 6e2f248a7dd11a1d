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
        h->Run().questionsUrl = kUrl;
        Load("Nadi_Quiz");
    }
};

TEST(WebQuestions, TheServedListIsAskedAndKeptForTheNextStart) {
    WebRig rig({WebDocument("網上的題目"), {}, false});
    EXPECT_EQ(rig.quiz->WebAddress(), kUrl);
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
    EXPECT_EQ(rig.quiz->Questions(), ZarGameController::questionsFromWeb) << "one list, shared";
}

// Frames keep coming while the download is under way; the quiz goes on when it ends.
TEST(WebQuestions, ADownloadUnderWayIsAskedOncePerFrame) {
    WebRig rig({WebDocument("慢慢來的題目"), {}, true});
    rig.StartWithPlayers(1);
    rig.h.StepFrames(30);
    ASSERT_TRUE(rig.quiz->DownloadUnderWay());
    EXPECT_FALSE(rig.quiz->AskingQuestion());
    EXPECT_GE(rig.download->requests[0]->polls, 29);
    rig.download->Finish(kUrl);
    ASSERT_TRUE(rig.WaitForQuestion());
    EXPECT_EQ(rig.Label("QuestionObject/Text"), "慢慢來的題目");
}

// The panel names a cause a parent can act on; the log keeps the whole error.
TEST(WebQuestions, AFailedDownloadNamesTheCause) {
    using O = DownloadOutcome;
    struct Case {
        O outcome;
        const char* error;
        const char* shown;
    };
    for (const Case c :
         {Case{O::NotFound, "404 Not Found", "找不到題目 (404)"},
          Case{O::HostNotFound, "Host Not Found", "連不上網路"},
          Case{O::Refused, "Failed: could not connect to the server", "題目網站沒有回應"},
          Case{O::SecureFailed, "Failed: the secure connection could not be checked", "連不上網路"},
          Case{O::TimedOut, "Failed: no answer within 10 seconds", "等太久了"},
          Case{O::TooLarge, "Failed: the document is larger than 1024 KiB", "檔案太大"},
          Case{O::Failed, "Failed: the server answered with status 5xx", "找不到題目"},
          Case{O::NotWeb, "Failed: only http and https addresses can be fetched", "找不到題目"},
          Case{O::Failed, "Something else", "找不到題目"}}) {
        WebRig rig({{}, c.error, false, c.outcome});
        const std::string before = rig.Label("XmlLoadErrorCanvas/Text");
        rig.StartWithPlayers(1);
        rig.h.StepFrames(5);
        ASSERT_TRUE(rig.Visible("XmlLoadErrorCanvas")) << c.error;
        EXPECT_EQ(rig.Label("XmlLoadErrorCanvas/Text"), before + c.shown + "\n" + kUrl)
            << c.error;  // and where it looked
        EXPECT_TRUE(rig.h.log.Contains(LogLevel::Error, c.error));
        EXPECT_FALSE(rig.quiz->AskingQuestion());
        EXPECT_TRUE(ZarGameController::questionsFromWeb->empty()) << "the next start downloads again";
    }
}

// A page that answers but is no quiz to play, or is not UTF-8 (it would play
// as boxes), gets the panel too, never the results of an empty game.
TEST(WebQuestions, APageThatIsNoQuizShowsThePanel) {
    const std::string big5Question = "\xA4\x70\xBF\xDF";  // 小貓 in Big5
    // A page in another encoding is told apart: the parent can save it again as UTF-8.
    const std::pair<std::string, std::string> pages[] = {
        {"<html><body><p>hello</p></body></html>", "不是題目檔"},
        {"<quiz><record><Question>沒有答案</Question><Time>10</Time></record></quiz>", "不是題目檔"},
        {"<quiz></quiz>", "不是題目檔"},
        {"<quiz>" + Record(big5Question, {{"a", true}}) + "</quiz>", "題目檔不是 UTF-8 編碼"},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + WebDocument("caf\xE9"), "請另存成 UTF-8"},
        {"<?xml version=\"1.0\" encoding=\"Big5\"?>" + WebDocument("plain"),
         "題目檔是 big5 編碼，請另存成 UTF-8"}};
    for (const auto& [page, said] : pages) {
        WebRig rig({page, {}, false});
        rig.StartWithPlayers(1);
        rig.h.StepSeconds(2);
        ASSERT_TRUE(rig.Visible("XmlLoadErrorCanvas")) << page;
        EXPECT_NE(rig.Label("XmlLoadErrorCanvas/Text").find(said), std::string::npos)
            << page << " " << rig.Label("XmlLoadErrorCanvas/Text");
        EXPECT_FALSE(rig.Visible("VictoryCanvas")) << page;
        EXPECT_FALSE(rig.quiz->AskingQuestion());
        EXPECT_TRUE(ZarGameController::questionsFromWeb->empty()) << page;
    }
}

// While the list is on its way the board says so; then the question takes its place.
TEST(WebQuestions, TheBoardSaysTheListIsComing) {
    WebRig rig({WebDocument("慢慢來的題目"), {}, true});
    rig.StartWithPlayers(1);
    rig.h.StepFrames(10);
    EXPECT_EQ(rig.Label("QuestionObject/Text"), "下載題目中…");
    EXPECT_TRUE(rig.Visible("QuestionObject/Text"));
    rig.download->Finish(kUrl);
    ASSERT_TRUE(rig.WaitForQuestion());
    EXPECT_EQ(rig.Label("QuestionObject/Text"), "慢慢來的題目");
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
    EXPECT_NE(rig.Label("XmlLoadErrorCanvas/Text").find("不是題目檔"), std::string::npos);
    EXPECT_TRUE(ZarGameController::questionsFromWeb->empty());
}

// After a failed download the quiz's own questions play on the one row of tabs.
TEST(WebQuestions, TheOwnQuestionsAfterAFailureKeepOneRowOfTabs) {
    WebRig rig({{}, "404 Not Found", false});
    std::vector<std::string> records;
    for (int i = 0; i < 12; ++i)
        records.push_back(Record("內建" + std::to_string(i), {{"對", true}, {"錯", false}}, 100));
    rig.h.resources->texts["quiz/questions.xml"] = Document(records);
    rig.Load("Nadi_Quiz");
    rig.StartWithPlayers(1);
    rig.h.StepFrames(5);
    ASSERT_TRUE(rig.h.Tap("XmlLoadErrorCanvas/ButtonOwnQuestions"));
    ASSERT_TRUE(rig.WaitForQuestion());
    Node* progress = rig.h.Resolve("ProgressObject");
    ASSERT_NE(progress, nullptr);
    int tabs = 0;
    for (int i = 0; i < progress->ChildCount(); ++i)
        tabs += progress->ChildAt(i)->name == "Tab" && progress->ChildAt(i)->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(tabs, 10);
    EXPECT_EQ(rig.Label("ProgressObject/Text"), "1/10");
}

}  // namespace
}  // namespace nadi::test
