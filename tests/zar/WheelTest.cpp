// The category wheel: it rests with the chosen slice under the pointer, never
// offers a category twice, and ends on its own victory screen.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/ui/Button.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/zar/QuizFixture.h"
#include "zar/Category.h"
#include "zar/ZarCategoryReader.h"
#include "zar/ZarCategorySelector.h"
#include "platform/core/OutsideText.h"

namespace nadi::test {
namespace {

// Five names make a slice angle of 72 degrees and leave two categories unplayed after three
// rounds; both numbers are checked below, so adding or dropping a name changes them.
const char* kNames[] = {"動物", "水果", "交通工具", "顏色", "數一數"};

// Two records to a category, each worth 100 with one right and one wrong answer. The totals in the
// tests rest on this: three rounds of two right answers give 600 points and 6/6. The digit after
// the name must stay a single character, because HandedCategory() cuts off exactly one byte.
std::string FiveCategories() {
    std::vector<std::pair<std::string, std::vector<std::string>>> cats;
    for (const char* name : kNames) {
        std::vector<std::string> records;
        for (int i = 0; i < 2; ++i)
            records.push_back(Record(std::string(name) + std::to_string(i), {{"對", true}, {"錯", false}}, 100));
        cats.push_back({name, records});
    }
    return WheelDocument(cats);
}

float AngleFrom(Vec2 centre, Vec2 p) { return std::atan2(p.y - centre.y, p.x - centre.x) * 180.0f / 3.14159265f; }

// Shortest way round between two angles in degrees, 0 to 180. Adding 540 keeps the value given to
// fmod positive for anything atan2 can return. For 179 and -179 it goes 358, 898, 178, then -2, so
// the result is 2 and not 358.
float AngleBetween(float a, float b) {
    float d = std::fmod(a - b + 540.0f, 360.0f) - 180.0f;
    return std::fabs(d);
}

// The quiz fixture with the wheel's selector at hand. The first constructor opens the wheel scene
// directly. The second opens another scene first, so that the scripted response and the address
// are in place before the wheel loads, and looks for the selector only after that.
struct WheelRig : QuizRig {
    WheelRig() : QuizRig(FiveCategories(), "Nadi_QuizWheel") {
        selector = h->FindComponent<ZarCategorySelector>();
    }
    // The wheel of a run started with a web address.
    WheelRig(const std::string& url, ScriptedDownload::Response response)
        : QuizRig(FiveCategories(), "Nadi_Demo") {
        download->responses[url] = std::move(response);
        h->Run().questionsUrl = url;
        Load("Nadi_QuizWheel");
        selector = h->FindComponent<ZarCategorySelector>();
    }
    // Not owned, and looked up only in the constructors: a test that loads a scene again has to
    // find the selector anew.
    ZarCategorySelector* selector = nullptr;

    // The category whose questions the quiz holds now, by its questions' names.
    std::string HandedCategory() const {
        // The front question is enough, whichever of the two it is: "動物0" and "動物1" both give
        // "動物". With no questions handed over the name is empty.
        if (quiz->Questions()->empty()) return {};
        std::string q = quiz->Questions()->front().question;
        return q.substr(0, q.size() - 1);
    }
    // currentCategory must be a valid index here, so call this once a slice has been picked. The
    // answer follows currentCategory: keep the reference or the name if the same category is
    // needed after a later spin.
    Category& Chosen() const { return *selector->categories[size_t(selector->currentCategory)].Get(); }

    // The chosen slice's middle (where its icon sits) seen from the wheel's centre, against the pointer.
    float PointerMiss() const {
        // Both angles are taken from the wheel's centre, so only direction counts, not how far out
        // the icon or the pointer sits. A perfect rest gives 0.
        const Vec2 centre = selector->categoryWheelObject->WorldCenter();
        Node* icon = Chosen().categoryObject->Child("Icon");
        return AngleBetween(AngleFrom(centre, icon->WorldCenter()), AngleFrom(centre, selector->wheelPointer->WorldCenter()));
    }

    // Call it with the spin finished. It answers both questions right, then steps two seconds so
    // that the result card is up when the caller looks. A failed ASSERT_TRUE ends only this
    // helper; the calling test carries on.
    void PlayOneCategory() {
        ASSERT_TRUE(h.Tap("WheelCanvas/ButtonStart"));
        for (int q = 0; q < 2; ++q) {
            ASSERT_TRUE(WaitForQuestion());
            ASSERT_TRUE(TapAnswer(AnswerIndex(true)));
        }
        h.StepSeconds(2);
    }
};

TEST(Wheel, SlicesShowEveryCategoryAndTheSpinRestsOnTheChosenOne) {
    WheelRig rig;
    ASSERT_NE(rig.selector, nullptr);
    // Five categories share the circle: 360 / 5 = 72 degrees, and each takes 1 / 5 = 0.2 of it.
    EXPECT_EQ(rig.selector->sliceAngle, 72);
    EXPECT_FLOAT_EQ(rig.selector->sliceSize, 0.2f);
    for (auto& c : rig.selector->categories) {
        ASSERT_NE(c->categoryObject.Get(), nullptr);
        EXPECT_EQ(c->categoryObject->Child("Text")->Get<Text>()->text, c->categoryName);
    }
    for (int round = 0; round < 3; ++round) {
        rig.h.StepSeconds(3.5);  // the whole spin
        EXPECT_LT(rig.PointerMiss(), 1.0f) << "round " << round;
        EXPECT_EQ(rig.HandedCategory(), rig.Chosen().categoryName) << "the slice under the pointer is the one asked";
        rig.PlayOneCategory();
        // The third category ends the quiz on the wheel's own victory screen, so only the first
        // two rounds have a next one to go to.
        if (round < 2) {
            ASSERT_TRUE(rig.h.Tap("VictoryCanvas/ButtonNext"));
        }
    }
}

TEST(Wheel, NeverOffersAPlayedCategoryAndEndsOnItsOwnVictory) {
    WheelRig rig;
    std::set<std::string> played;
    for (int round = 0; round < 3; ++round) {
        rig.h.StepSeconds(3.5);
        const std::string name = rig.HandedCategory();
        EXPECT_FALSE(rig.Chosen().alreadyUsed);
        EXPECT_TRUE(played.insert(name).second) << name << " came up twice";
        // Taken before playing, so the checks below look at this very category, whatever
        // currentCategory holds by then.
        Category& chosen = rig.Chosen();
        rig.PlayOneCategory();
        EXPECT_TRUE(chosen.alreadyUsed);
        EXPECT_FALSE(chosen.categoryObject->ActiveSelf()) << "its slice leaves the wheel";
        if (round < 2) {
            EXPECT_TRUE(rig.Visible("VictoryCanvas")) << "the category's own result";
            EXPECT_FALSE(rig.Visible("WheelVictoryCanvas"));
            ASSERT_TRUE(rig.h.Tap("VictoryCanvas/ButtonNext"));
        }
    }
    EXPECT_TRUE(rig.Visible("WheelVictoryCanvas"));
    EXPECT_FALSE(rig.Visible("VictoryCanvas"));
    // Three categories of two right answers at 100 each.
    EXPECT_EQ(rig.quiz->Players()[0].scoreCount, 600) << "scores carry over from category to category";
    int unplayed = 0;
    for (auto& c : rig.selector->categories) unplayed += c->alreadyUsed ? 0 : 1;
    EXPECT_EQ(unplayed, 2);
}

// Each category's card counts that category's right answers against its own
// limit; the last card counts every category played. A category starts on
// clean tabs.
TEST(Wheel, EachCardCountsItsOwnCategoryAndTheLastCountsThemAll) {
    WheelRig rig;
    for (int round = 0; round < 3; ++round) {
        rig.h.StepSeconds(3.5);
        // Later rounds are played step by step instead of through PlayOneCategory(), because the
        // tabs have to be looked at after the start and before the first answer. By then the round
        // before has had two right answers, whose green must be gone.
        if (round > 0) {
            ASSERT_TRUE(rig.h.Tap("WheelCanvas/ButtonStart"));
            rig.h.StepFrames(2);
            Image* tab = rig.h.Resolve("ProgressObject")->ChildAt(1)->Get<Image>();
            EXPECT_NE(tab->color, Color(0, 1, 0, 1)) << "round " << round << " starts on clean tabs";
            for (int q = 0; q < 2; ++q) {
                ASSERT_TRUE(rig.WaitForQuestion());
                ASSERT_TRUE(rig.TapAnswer(rig.AnswerIndex(true)));
            }
            rig.h.StepSeconds(2);
        } else {
            rig.PlayOneCategory();
        }
        if (round < 2) {
            EXPECT_EQ(rig.Label("VictoryCanvas/ScoreTexts/TextProgress"), "2/2") << "round " << round;
            ASSERT_TRUE(rig.h.Tap("VictoryCanvas/ButtonNext"));
        }
    }
    ASSERT_TRUE(rig.Visible("WheelVictoryCanvas"));
    EXPECT_EQ(rig.Label("WheelVictoryCanvas/ScoreTexts/TextProgress"), "6/6");
}

const std::string kWheelUrl = "http://127.0.0.1:8000/wheel.xml";

// With a web address the slices are the served document's categories, and
// each round asks the slice that was picked.
TEST(Wheel, AServedDocumentGivesTheSlices) {
    std::vector<std::pair<std::string, std::vector<std::string>>> served;
    for (const char* name : {"網上甲", "網上乙"})
        served.push_back({name,
                          {Record(std::string(name) + "0", {{"對", true}, {"錯", false}}, 100),
                           Record(std::string(name) + "1", {{"對", true}, {"錯", false}}, 100)}});
    // The last field keeps the download under way until Finish() is called, which leaves time to
    // see the waiting wheel first.
    WheelRig rig(kWheelUrl, {WheelDocument(served), {}, true});
    rig.h.StepFrames(5);
    EXPECT_EQ(rig.Label("WheelCanvas/Hint"), "下載題目中…");
    EXPECT_FALSE(rig.h.Resolve("WheelCanvas/ButtonStart")->Get<Button>()->IsInteractable())
        << "nothing to start yet";
    rig.download->Finish(kWheelUrl);
    rig.h.StepFrames(3);
    ASSERT_EQ(rig.selector->categories.size(), 2u);
    std::set<std::string> names;
    for (auto& c : rig.selector->categories) {
        names.insert(c->categoryName);
        ASSERT_NE(c->categoryObject.Get(), nullptr);
        EXPECT_TRUE(c->categoryObject->ActiveSelf());
    }
    // Compared as a set, so the order of the slices on the wheel does not matter.
    EXPECT_EQ(names, (std::set<std::string>{"網上甲", "網上乙"}));
    EXPECT_EQ(rig.selector->sliceAngle, 180);
    for (int round = 0; round < 2; ++round) {
        rig.h.StepSeconds(3.5);
        EXPECT_LT(rig.PointerMiss(), 1.0f) << "round " << round;
        const std::string chosen = rig.Chosen().categoryName;
        ASSERT_TRUE(rig.h.Tap("WheelCanvas/ButtonStart"));
        ASSERT_TRUE(rig.WaitForQuestion());
        // Compares only the name's bytes and leaves out the digit, so either of the category's two
        // questions may come first.
        EXPECT_EQ(rig.Label("QuestionObject/Text").substr(0, chosen.size()), chosen)
            << "the picked slice is asked, round " << round;
        ASSERT_TRUE(rig.TapAnswer(rig.AnswerIndex(true)));
        ASSERT_TRUE(rig.WaitForQuestion());
        ASSERT_TRUE(rig.TapAnswer(rig.AnswerIndex(true)));
        rig.h.StepSeconds(2);
        if (round == 0) {
            ASSERT_TRUE(rig.h.Tap("VictoryCanvas/ButtonNext"));
        }
    }
    EXPECT_TRUE(rig.Visible("WheelVictoryCanvas")) << "two categories on the wheel: the second ends the quiz";
    EXPECT_EQ(rig.download->requests.size(), 1u);
}

// A failed download shows the panel over the wheel; its way on is the wheel's own categories.
TEST(Wheel, AFailedDownloadOffersTheBuiltInWheel) {
    WheelRig rig(kWheelUrl, {{}, "404 Not Found", false});
    rig.h.StepFrames(5);
    ASSERT_TRUE(rig.Visible("XmlLoadErrorCanvas"));
    // The way on has the focus, so it can be taken by keys as well as by a tap.
    EXPECT_EQ(rig.h->CurrentFocus()->Selected(), rig.h.Resolve("XmlLoadErrorCanvas/ButtonOwnQuestions"));
    ASSERT_TRUE(rig.h.Tap("XmlLoadErrorCanvas/ButtonOwnQuestions"));
    EXPECT_FALSE(rig.Visible("XmlLoadErrorCanvas"));
    EXPECT_EQ(rig.selector->categories.size(), 5u);
    rig.h.StepSeconds(3.5);
    rig.PlayOneCategory();
    EXPECT_TRUE(rig.Visible("VictoryCanvas"));
}

// A served document is read once, within the question reader's bounds: a
// category inside a category (every record read again for each one above
// it) and a tree past the reader's node limit are refused as a whole, and a
// name is cut to what a slice can show.
TEST(Wheel, AServedDocumentIsReadWithinTheQuizsBounds) {
    const std::string record = Record("甲0", {{"對", true}, {"錯", false}}, 100);
    std::string nested = "<quiz>";
    // Forty levels around two records: reading each category with all that lies below it would
    // take 80 record reads for 2 records.
    for (int i = 0; i < 40; ++i) nested += "<category name=\"層" + std::to_string(i) + "\">";
    nested += record + record;
    for (int i = 0; i < 40; ++i) nested += "</category>";
    nested += "</quiz>";
    std::string crowded = "<quiz><category name=\"多\">" + record + record + "<pad>";
    // The <= adds one element more than the limit, so the padding alone is over it, however the
    // other nodes are counted.
    for (std::size_t i = 0; i <= ZarXmlReader::kMaxNodes; ++i) crowded += "<a/>";
    crowded += "</pad></category></quiz>";
    for (const auto& [what, document] : {std::pair{"nested categories", nested}, std::pair{"too many nodes", crowded}}) {
        SCOPED_TRACE(what);
        WheelRig rig(kWheelUrl, {document, {}, true});
        rig.download->Finish(kWheelUrl);
        rig.h.StepFrames(5);
        EXPECT_TRUE(rig.Visible("XmlLoadErrorCanvas"));
        // The crowded document has a complete category ahead of its padding, and even that one
        // must not reach the wheel.
        EXPECT_EQ(rig.selector->categories.size(), 5u) << "the built-in wheel stays";
    }

    std::string longName;
    // Each 動 is three bytes in UTF-8, 60000 in all. The limit counts characters, so the expected
    // name is built from whole ones and a cut in the middle of a character would not match.
    for (int i = 0; i < 20000; ++i) longName += "動";
    WheelRig rig(kWheelUrl, {WheelDocument({{longName, {record, record}}, {"乙", {record, record}}}), {}, true});
    rig.download->Finish(kWheelUrl);
    rig.h.StepFrames(5);
    ASSERT_EQ(rig.selector->categories.size(), 2u);
    std::string cut;
    for (std::size_t i = 0; i < OutsideText::kMaxNameCharacters; ++i) cut += "動";
    bool found = false;
    for (auto& c : rig.selector->categories) found = found || c->categoryName == cut;
    EXPECT_TRUE(found) << "the long name is cut to " << OutsideText::kMaxNameCharacters << " characters";
    EXPECT_TRUE(rig.h.log.Contains(LogLevel::Warning, "A category's name is longer than"));
}

TEST(Wheel, ASliceColourIsSixHexDigitsOrTheFallback) {
    // A colour that none of the good values gives, so a fallback cannot pass for a parsed result.
    const Color fallback = Color::Bytes(1, 2, 3);
    EXPECT_EQ(ZarCategoryReader::ParseColour("#FF8000", fallback), Color::Bytes(255, 128, 0));
    EXPECT_EQ(ZarCategoryReader::ParseColour("#ff8000", fallback), Color::Bytes(255, 128, 0));
    // The first three have the right length and hold a sign, blanks or a 0x prefix, which number
    // parsers such as strtol accept; so neither a length check nor such a parser is enough. The
    // others are too short, too long, without the #, not hex, or empty.
    for (const char* bad : {"#-1-1-1", "# f f f", "#0x1234", "#12345", "#1234567", "FF8000X", "#GG0000", ""})
        EXPECT_EQ(ZarCategoryReader::ParseColour(bad, fallback), fallback) << bad;
}

}  // namespace
}  // namespace nadi::test
