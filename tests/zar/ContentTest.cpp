// The shipped question document: enough questions a child can play, every
// picture it names on disk, and every word it shows readable aloud.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "platform/core/Log.h"
#include "platform/espeak/PinyinTable.h"
#include "platform/services/AssetResources.h"
#include "zar/ZarXmlReader.h"

namespace nadi {
namespace {

// Two of the three tests read the questions through ReadShipped, which turns each category element
// into a named question list. The picture test parses the same document itself and checks names
// straight from elements and attributes, so it doesn't depend on how the reader turns them into
// questions. Each test makes its own AssetResources, so they share only this path and need no
// order.
const std::string kAssets = NADI_TEST_ASSETS;

// A null doc means the read failed. Pairs in a vector keep two categories with the same name
// apart, where a map would merge them.
struct Shipped {
    std::shared_ptr<const XmlDocument> doc;
    std::vector<std::pair<std::string, QuestionList>> categories;
};

// Missing or unparsable text returns early with a null doc and no categories, so callers assert
// doc before walking the lists. A category the reader refuses fails the running test here, under
// its name.
Shipped ReadShipped(IResources& resources) {
    Shipped s;
    const auto text = resources.ReadText("quiz/questions.xml");
    if (!text) return s;
    s.doc = ZarXmlReader::Parse(*text);
    if (!s.doc) return s;
    std::vector<const XmlNode*> groups;
    s.doc->root.CollectElements("category", groups);
    ZarXmlReadOptions options;
    // Matches the limit of four answers per question checked below.
    options.answerButtons = 4;
    for (const XmlNode* g : groups) {
        std::string name;
        for (const auto& [k, v] : g->attributes)
            if (k == "name") name = v;
        const ZarXmlReadResult r = ZarXmlReader::ReadIn(s.doc, *g, &resources, options);
        EXPECT_TRUE(r.ok) << name << ": " << r.error;
        s.categories.push_back({name, r.questions});
    }
    return s;
}

TEST(QuizContent, TheShippedQuestionsArePlayable) {
    AssetResources resources(kAssets);
    // Must exist before ReadShipped runs, or warnings logged while reading would escape the last
    // check.
    LogCapture log;
    const Shipped s = ReadShipped(resources);
    ASSERT_TRUE(s.doc) << "assets/quiz/questions.xml is missing or broken";
    EXPECT_GE(s.categories.size(), 5u);
    size_t total = 0, withPicture = 0, pictureAnswers = 0, severalRight = 0, withFollowup = 0;
    std::set<float> tiers;
    // Gathers the distinct times seen for each bonus: 20 and 20 leave one entry, 20 and 25 leave
    // two and fail the one-time check.
    std::map<float, std::set<float>> timesPerTier;
    for (const auto& [name, list] : s.categories) {
        EXPECT_GE(list->size(), 10u) << name;
        for (const Question& q : *list) {
            ++total;
            SCOPED_TRACE(name + ": " + q.question);
            int right = 0;
            bool answerPictures = false;
            EXPECT_GE(q.answers.size(), 2u);
            EXPECT_LE(q.answers.size(), 4u) << "four answer cards";
            for (const Answer& a : q.answers) {
                right += a.isCorrect ? 1 : 0;
                answerPictures = answerPictures || a.image;
                EXPECT_FALSE(a.answer.empty());
            }
            EXPECT_GE(right, 1);
            EXPECT_GT(q.time, 0) << "a question without time would be lost at once";
            withPicture += q.image ? 1 : 0;
            pictureAnswers += answerPictures ? 1 : 0;
            severalRight += right > 1 ? 1 : 0;
            withFollowup += q.followup.empty() ? 0 : 1;
            tiers.insert(q.bonus);
            timesPerTier[q.bonus].insert(q.time);
        }
    }
    // Stricter than the category minimums together: five categories of ten make only 50.
    EXPECT_GE(total, 60u);
    EXPECT_GE(withPicture, 10u);
    EXPECT_GE(pictureAnswers, 10u);
    EXPECT_GE(severalRight, 3u);
    EXPECT_GE(withFollowup, 3u);
    EXPECT_GE(tiers.size(), 3u);
    // A question worth more gets more time.
    float lastTime = 0;
    // The map runs in rising order of bonus, so each tier is compared with the next lower one.
    // Times of 20 then 30 pass; 20 then 20 fail, because the rise must be strict.
    for (const auto& [bonus, times] : timesPerTier) {
        EXPECT_EQ(times.size(), 1u) << "one time per bonus tier";
        EXPECT_GT(*times.begin(), lastTime) << bonus;
        lastTime = *times.rbegin();
    }
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "")) << (log.Lines().empty() ? "" : log.Lines().front().text);
}

TEST(QuizContent, PicturesNamedByTheDocumentExist) {
    AssetResources resources(kAssets);
    const auto text = resources.ReadText("quiz/questions.xml");
    ASSERT_TRUE(text);
    auto doc = XmlDocument::Parse(*text);
    ASSERT_TRUE(doc);
    std::vector<const XmlNode*> images, answers, groups;
    doc->root.CollectElements("Image", images);
    doc->root.CollectElements("Answer", answers);
    doc->root.CollectElements("category", groups);
    for (const XmlNode* i : images) EXPECT_TRUE(resources.LoadPicture("Images/" + i->InnerText())) << i->InnerText();
    for (const XmlNode* a : answers) {
        // The picture is taken by position, as the second attribute, so another attribute written
        // before it would shift the check. The size test guards the index, and an empty value
        // counts as no picture.
        if (a->attributes.size() > 1 && !a->attributes[1].second.empty()) {
            EXPECT_TRUE(resources.LoadPicture("Images/" + a->attributes[1].second)) << a->attributes[1].second;
        }
    }
    for (const XmlNode* g : groups) {
        for (const auto& [k, v] : g->attributes) {
            if (k == "icon") {
                EXPECT_TRUE(resources.LoadPicture("Images/" + v)) << v;
            }
        }
    }
}

// Every word the quiz shows can be spoken: from the pronunciation table or,
// character by character, from Unihan.
TEST(QuizContent, EveryShownWordHasAReading) {
    PinyinTable table;
    ASSERT_TRUE(table.LoadWordsFile(kAssets + "/pronunciation.tsv"));
    const std::string unihan = PinyinTable::FindUnihan(NADI_TEST_BUILT_ASSETS);
    // An empty path skips the load, and either failure skips the test, while the words file above
    // is required.
    if (unihan.empty() || !table.LoadUnihan(unihan)) GTEST_SKIP() << "no Unihan readings on this machine";
    AssetResources resources(kAssets);
    const Shipped s = ReadShipped(resources);
    // These fixed words are listed by hand, so a new one is checked only once it is added here.
    std::vector<std::string> texts = {"知識問答", "幾個人一起玩？", "開始", "下一題", "遊戲結束", "恭喜過關", "成績",
                                      "分數", "最高得分", "答對", "暫停", "繼續", "再玩一次", "主選單",
                                      "題目下載不了", "玩內建題目", "轉一轉，選類別", "轉好了就按開始", "下一個類別",
                                      "玩家一", "玩家二", "玩家三", "玩家四"};
    for (const auto& [name, list] : s.categories) {
        texts.push_back(name);
        for (const Question& q : *list) {
            texts.push_back(q.question);
            texts.push_back(q.followup);
            for (const Answer& a : q.answers) texts.push_back(a.answer);
        }
    }
    // Starts after the tables are loaded, so nothing logged by loading is blamed on a text.
    LogCapture log;
    for (const std::string& t : texts) {
        if (t.empty()) continue;
        EXPECT_FALSE(table.ToPinyin(t).empty()) << t;
        // A partly readable text can still give some pinyin, so the log is checked too.
        EXPECT_TRUE(log.TakeLines().empty()) << "no reading for part of: " << t;
    }
}

}  // namespace
}  // namespace nadi
