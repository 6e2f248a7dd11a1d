// Reading the question document: what ends up in the questions, what is
// logged, and what stops the read.
#include <gtest/gtest.h>

#include "platform/fakes/Fakes.h"
#include "platform/core/Log.h"
#include "tests/zar/QuizFixture.h"
#include "zar/Category.h"
#include "zar/ZarXmlReader.h"

namespace nadi {
namespace {

// Feeds question documents to ZarXmlReader::Read as strings and checks the questions, the outcome
// and the log. Most rules are rows of kCases, which the parameterized test runs one at a time,
// each with new resources and a log capture that is set up before the read. The tests after it
// cover what a row cannot express: reading through Category, documents built in loops, the
// addresses of records, and the quiz's panel for a refused list.
struct ReaderCase {
    const char* name;
    const char* xml;
    // Checked apart from the number of questions, because a read that fails may still hand over
    // the records it had reached.
    bool ok;
    size_t questions;
    // Checked on the first question when there is one.
    std::function<void(const Question&)> check;
    // When this is null and the read succeeds, the row also demands that no warning was logged.
    const char* logged = nullptr;  // a fragment that must be in the log
    // The number of answer buttons the reader is told about; an answer beyond it brings the
    // overflow message.
    int answerButtons = 4;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ReaderCase. Without it a failure would print the row as raw bytes.
void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.name; }

// Five answers, one more than the default of four buttons.
const char* kOverflow5 =
    "<q><record><Answers><Answer a='true' b=''>1</Answer><Answer a='false' b=''>2</Answer><Answer a='false' "
    "b=''>3</Answer><Answer a='false' b=''>4</Answer><Answer a='false' b=''>5</Answer></Answers></record></q>";
// A record with six answers, then one with five: the log has to ask for 6 although the later
// record needs only 5.
const char* kOverflow6 =
    "<q><record><Answers><Answer a='true' b=''>1</Answer><Answer a='false' b=''>2</Answer><Answer a='false' "
    "b=''>3</Answer><Answer a='false' b=''>4</Answer><Answer a='false' b=''>5</Answer><Answer a='false' "
    "b=''>6</Answer></Answers></record>"
    "<record><Answers><Answer a='true' b=''>1</Answer><Answer a='false' b=''>2</Answer><Answer a='false' "
    "b=''>3</Answer><Answer a='false' b=''>4</Answer><Answer a='false' b=''>5</Answer></Answers></record></q>";

// In a failing row the count is what had been read at the stop. The row with the bad Bonus expects
// 2, as the second record is in the list before its Bonus is reached; text that is not well-formed
// gives 0.
const ReaderCase kCases[] = {
    {"records at any depth, in document order, later element wins",
     "<quiz><group><record><Question>first</Question><Question>second</Question><Bonus>100</Bonus><Time>9</Time>"
     "</record></group><record><Question>third</Question></record></quiz>",
     true, 2, [](const Question& q) {
         // Two Question elements in one record: the later one replaces the earlier. The third text
         // belongs to the next record and must not show up here.
         EXPECT_EQ(q.question, "second");
         EXPECT_EQ(q.bonus, 100);
         EXPECT_EQ(q.time, 9);
     }},
    {"a comment between answers takes a slot of its own, never correct",
     "<q><record><Answers><Answer x='true' y=''>貓</Answer><!-- note --><Answer x='false' y=''>狗</Answer>"
     "</Answers></record></q>",
     true, 1, [](const Question& q) {
         ASSERT_EQ(q.answers.size(), 3u);
         EXPECT_EQ(q.answers[0].answer, "貓");
         // Attributes count by position, not by name: the first says whether the answer is right,
         // the second names the picture. The rows call them x and y, ok and pic, or a and b for
         // that reason.
         EXPECT_TRUE(q.answers[0].isCorrect);
         // This is the comment's slot: its text is not taken over, and 狗 moves on to index 2.
         EXPECT_EQ(q.answers[1].answer, "");
         EXPECT_FALSE(q.answers[1].isCorrect);
         EXPECT_EQ(q.answers[2].answer, "狗");
     }},
    {"FALSE padded with spaces and an empty picture is a wrong answer without a picture",
     "<q><record><Answers><Answer ok='  FALSE ' pic=''>狗</Answer><Answer ok='True' pic='貓'>貓</Answer>"
     "</Answers></record></q>",
     true, 1, [](const Question& q) {
         ASSERT_EQ(q.answers.size(), 2u);
         // The word is read without its surrounding spaces and without regard to case, so '  FALSE
         // ' and 'True' both count.
         EXPECT_FALSE(q.answers[0].isCorrect);
         EXPECT_EQ(q.answers[0].image, nullptr);
         EXPECT_TRUE(q.answers[1].isCorrect);
         ASSERT_NE(q.answers[1].image, nullptr);
         EXPECT_EQ(q.answers[1].image->name, "貓");
     }},
    {"missing Time and Bonus are 0", "<q><record><Question>x</Question></record></q>", true, 1,
     [](const Question& q) {
         EXPECT_EQ(q.time, 0);
         EXPECT_EQ(q.bonus, 0);
     }},
    {"whole numbers with white space and a sign", "<q><record><Bonus> +250 </Bonus><Time>\n-3\t</Time></record></q>",
     true, 1,
     [](const Question& q) {
         EXPECT_EQ(q.bonus, 250);
         // A negative time is kept as it was written, not raised to 0.
         EXPECT_EQ(q.time, -3);
     }},
    {"an escaped less-than and untrimmed text",
     "<q><record><Question> 3 &lt; 5 &#x4E00;<![CDATA[<b>]]></Question><Followup><i>a</i>b</Followup></record></q>",
     true, 1,
     [](const Question& q) {
         // Leading spaces stay, &#x4E00; becomes 一, and the CDATA part is added as plain
         // characters, so its <b> is text and not an element.
         EXPECT_EQ(q.question, " 3 < 5 一<b>");
         // Text inside child elements is joined in order: a from the inner element, then b.
         EXPECT_EQ(q.followup, "ab");
     }},
    {"a picture name that would leave the picture folder gives no picture",
     "<q><record><Image>../../etc/passwd</Image></record></q>", true, 1,
     [](const Question& q) { EXPECT_EQ(q.image, nullptr); }, "not a picture name"},
    {"a video logs the question as it stands at that moment",
     "<q><record><Video>clip</Video><Question>later</Question></record></q>", true, 1,
     [](const Question& q) { EXPECT_EQ(q.question, "later"); },
     "You have imported a question that contains a video while using a mobile platform."},
    {"five answers on four buttons ask for 5", kOverflow5, true, 1, nullptr,
     "Increase the number of Answer Objects to 5 to accomodate the extra answers."},
    {"six answers on four buttons ask for 6", kOverflow6, true, 2, nullptr,
     "Increase the number of Answer Objects to 6 to accomodate the extra answers."},
    {"no records is an empty list", "<quiz><item/></quiz>", true, 0, nullptr},
    {"not well-formed stops the read", "<quiz><record></quiz>", false, 0, nullptr, "not well-formed"},
    {"an empty text stops the read", "", false, 0, nullptr, "not well-formed"},
    {"two roots are not one document", "<a/><b/>", false, 0, nullptr, "more than one root"},
    {"a non-numeric Bonus stops the read and keeps what was read",
     "<q><record><Question>one</Question></record><record><Bonus>lots</Bonus></record></q>", false, 2,
     [](const Question& q) { EXPECT_EQ(q.question, "one"); }, "is not a whole number"},
    {"a first attribute that is no boolean word stops the read",
     "<q><record><Answers><Answer a='yes' b=''>x</Answer></Answers></record></q>", false, 1, nullptr,
     "must be true or false"},
    {"the quiz's reader needs two attributes on every answer",
     "<q><record><Answers><Answer a='true'>x</Answer></Answers></record></q>", false, 1, nullptr,
     "needs two attributes"},
};

// The rows run under the suite name Cases/Reader, from the prefix given below, so the plain
// TEST(Reader, ...) tests form a separate suite and do not use this fixture.
class Reader : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(Reader, ReadsTheDocumentAsItsRulesSay) {
    const ReaderCase& c = GetParam();
    FakeResources resources;
    // Must exist before the read, or the messages would go uncaught.
    LogCapture log;
    ZarXmlReadOptions options;
    options.answerButtons = c.answerButtons;
    const ZarXmlReadResult r = ZarXmlReader::Read(c.xml, &resources, options);
    EXPECT_EQ(r.ok, c.ok) << r.error;
    // The list may be null, which counts as no questions.
    const size_t got = r.questions ? r.questions->size() : 0;
    EXPECT_EQ(got, c.questions);
    // Questions and source records are kept in step, one record to each question, also after a
    // read that stopped early.
    EXPECT_EQ(r.records.size(), got);
    // Rows may leave the check out, and front() needs at least one question.
    if (c.check && got > 0) c.check(r.questions->front());
    if (c.logged) {
        EXPECT_TRUE(log.Contains(c.logged)) << "log lacks: " << c.logged;
    }
    // An empty fragment is found in every line, so this asks whether there was any warning at all.
    if (c.ok && !c.logged) {
        EXPECT_FALSE(log.Contains(LogLevel::Warning, "")) << "unexpected warning";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Reader, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ReaderCase>& readerCase) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so "missing Time and Bonus are 0" becomes
                             // missing_Time_and_Bonus_are_0. The names have to stay different from
                             // one another after this change.
                             std::string n;
                             // isalnum is undefined for negative values, which a plain char may
                             // hold, hence the cast.
                             for (const char* p = readerCase.param.name; *p; ++p)
                                 n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return n;
                         });

// The edge of the overflow rule: as many answers as buttons is still fine, and the fifth is the
// first to bring the message.
TEST(Reader, FourAnswersOnFourButtonsWarnNothing) {
    FakeResources resources;
    LogCapture log;
    ZarXmlReadOptions options;
    options.answerButtons = 4;
    ZarXmlReader::Read(
        "<q><record><Answers><Answer a='true' b=''>1</Answer><Answer a='false' b=''>2</Answer><Answer a='false' "
        "b=''>3</Answer><Answer a='false' b=''>4</Answer></Answers></record></q>",
        &resources, options);
    // This fragment is in the overflow message whatever number it asks for.
    EXPECT_FALSE(log.Contains("Answer Objects"));
}

// A category reads the same document without follow-ups or answer pictures,
// so one attribute on an answer is enough there, and it never warns about overflow.
TEST(Reader, ACategoryReadsWithoutFollowupsAnswerPicturesOrOverflowWarning) {
    Category category;
    LogCapture log;
    // The first answer has one attribute, which Read refuses in the table above; here the load has
    // to succeed.
    ASSERT_TRUE(category.LoadXml(
        "<q><record><Question>q</Question><Followup>f</Followup><Answers><Answer a='true'>1</Answer>"
        "<Answer a='false' b='貓'>2</Answer><Answer a='false'>3</Answer><Answer a='false'>4</Answer>"
        "<Answer a='false'>5</Answer></Answers></record></q>"));
    ASSERT_EQ(category.questions->size(), 1u);
    const Question& q = category.questions->front();
    EXPECT_EQ(q.followup, "");
    // All five answers are kept; only the message about them is left out.
    EXPECT_EQ(q.answers.size(), 5u);
    // This answer does name a picture, so the null shows that the name was ignored and not merely
    // absent.
    EXPECT_EQ(q.answers[1].image, nullptr);
    EXPECT_EQ(category.xmlRecords.size(), 1u);
    EXPECT_FALSE(log.Contains("Answer Objects"));
}

// Records inside records, as a hostile document nests them: each is read
// once, in document order, and the list points into the one document rather
// than holding a copy of each record with everything under it.
TEST(Reader, NestedRecordsAreReadInPlaceWithoutCopies) {
    FakeResources resources;
    std::string xml = "<q>";
    // Each record opens inside the one before it and none closes until the next loop, so record i
    // holds its own question and then record i + 1 as its last child.
    for (int i = 0; i < 40; ++i) xml += "<record><Question>" + std::to_string(i) + "</Question>";
    for (int i = 0; i < 40; ++i) xml += "</record>";
    xml += "</q>";
    const ZarXmlReadResult r = ZarXmlReader::Read(xml, &resources, {});
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.records.size(), 40u);
    // Document order goes from the outside in, so the innermost record comes last.
    EXPECT_EQ((*r.questions)[39].question, "39");
    // Compares addresses, not contents: a copied record would be equal but live elsewhere. The
    // loop ends one short because the innermost record has no record inside it. Writing i + 1 on
    // the left avoids size() - 1, which would wrap round on an empty list.
    for (size_t i = 0; i + 1 < r.records.size(); ++i)
        EXPECT_EQ(&r.records[i].children.back(), &r.records[i + 1]) << "record " << i << " holds the next one itself";
}

TEST(Reader, ADocumentBeyondTheLimitsIsRefusedWithAReason) {
    struct Case {
        const char* what;
        std::string xml;
        const char* reason;
    };
    std::string deep = "<q>", wide = "<q><record>";
    // One level more than the limit in records alone, so the document is too deep whether or not
    // the root is counted.
    for (int i = 0; i < ZarXmlReader::kMaxDepth + 1; ++i) deep += "<record>";
    for (int i = 0; i < ZarXmlReader::kMaxDepth + 1; ++i) deep += "</record>";
    deep += "</q>";
    // These children reach the limit by themselves; the root and the record take the document past
    // it.
    for (size_t i = 0; i < ZarXmlReader::kMaxNodes; ++i) wide += "<a/>";
    wide += "</record></q>";
    std::string attributes = "<q><record><Answers><Answer a='true' b=''";
    // Attributes count as nodes too. Each gets a number because XML forbids the same name twice on
    // one element, and the document would then be refused for that instead.
    for (size_t i = 0; i < ZarXmlReader::kMaxNodes; ++i) attributes += " c" + std::to_string(i) + "=''";
    attributes += ">x</Answer></Answers></record></q>";
    for (const Case& c : {Case{"nested too deeply", deep, "nested too deeply"},
                          Case{"too many elements", wide, "too many nodes"},
                          Case{"too many attributes", attributes, "too many nodes"}}) {
        SCOPED_TRACE(c.what);
        FakeResources resources;
        // A new capture for each case, so that the error of one cannot satisfy the check of the
        // next.
        LogCapture log;
        const ZarXmlReadResult r = ZarXmlReader::Read(c.xml, &resources, {});
        EXPECT_FALSE(r.ok);
        // A broken limit counts as a document that was not parsed, not as a fault found in one
        // that was.
        EXPECT_FALSE(r.parsed);
        EXPECT_NE(r.error.find(c.reason), std::string::npos) << r.error;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "The question list could not be read"));
    }
}

// Question, answer and follow-up texts are kept to 300 characters, counted
// as characters (a Chinese one is three bytes) and never cut inside one.
TEST(Reader, LongTextsAreCutTo300CharactersWithAWarning) {
    // Repeats a whole character, so n counts characters and not bytes: 301 times 題 is 903 bytes.
    auto repeat = [](const std::string& unit, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += unit;
        return s;
    };
    FakeResources resources;
    LogCapture log;
    // The four texts sit around the limit: one character over, far over in one-byte letters,
    // exactly at it, and far over in two-byte letters.
    const std::string xml = "<q><record><Question>" + repeat("題", 301) + "</Question><Followup>" + repeat("a", 400) +
                            "</Followup><Answers><Answer a='true' b=''>" + repeat("答", 300) +
                            "</Answer><Answer a='false' b=''>" + repeat("é", 1000) + "</Answer></Answers></record></q>";
    const ZarXmlReadResult r = ZarXmlReader::Read(xml, &resources, {});
    ASSERT_TRUE(r.ok) << r.error;
    const Question& q = r.questions->front();
    // 300 characters are 900 bytes here; a limit counted in bytes would have kept only 100 of
    // them.
    EXPECT_EQ(q.question, repeat("題", 300));
    EXPECT_EQ(q.followup, repeat("a", 300));
    EXPECT_EQ(q.answers[0].answer, repeat("答", 300)) << "exactly 300 is kept whole";
    EXPECT_EQ(q.answers[1].answer, repeat("é", 300));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Question 1: the question is longer than 300 characters"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Question 1: the follow-up is longer than 300 characters"));
    size_t answerWarnings = 0;
    // The comparison adds 1 for each line that matches. Of the two answers only the one with 1000
    // characters may warn, hence exactly one.
    for (const LogLine& line : log.Lines()) answerWarnings += line.text.find("an answer is longer") != std::string::npos;
    EXPECT_EQ(answerWarnings, 1u);
}

// The quiz shows its panel for a downloaded document the reader refuses,
// rather than a blank screen.
TEST(Reader, TheQuizShowsItsPanelForADocumentBeyondTheLimits) {
    const std::string url = "http://127.0.0.1:8000/deep.xml";
    std::string deep = "<q>";
    // The depth is written out here and not taken from kMaxDepth. If that limit is raised past
    // 250, the document becomes readable and this test needs a deeper one.
    for (int i = 0; i < 250; ++i) deep += "<record><Question>q</Question>";
    for (int i = 0; i < 250; ++i) deep += "</record>";
    deep += "</q>";
    // The built-in list is a good one, so the panel can only come from the downloaded document.
    // Starting in another scene lets the response and the address be set before the quiz loads.
    test::QuizRig rig(test::Document({test::Record("內建的題目", {{"對", true}, {"錯", false}}, 100)}), "Nadi_Demo");
    rig.download->responses[url] = {deep, {}, false};
    rig.h->Run().questionsUrl = url;
    rig.Load("Nadi_Quiz");
    rig.StartWithPlayers(1);
    rig.h.StepFrames(5);
    EXPECT_TRUE(rig.Visible("XmlLoadErrorCanvas"));
    EXPECT_NE(rig.Label("XmlLoadErrorCanvas/Text").find("不是題目檔"), std::string::npos);
    // The built-in question must not start by itself behind the panel.
    EXPECT_FALSE(rig.quiz->AskingQuestion());
}

}  // namespace
}  // namespace nadi
