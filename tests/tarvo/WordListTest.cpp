// The word list: balanced rows of entries (spare pooled entries included),
// entries that speak their word, found marks, and the one-word-at-a-time
// list of a sequential mode.
#include <gtest/gtest.h>

#include "TarvoFixture.h"
#include "platform/tools/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tarvo/WordListFit.h"

namespace nadi {
namespace {

using namespace nadi::testing;

TEST(WordListLayoutGroup, RowsEndOnceTheyAreAsWideAsTheTotalSharedOutOverTheRows) {
    struct Case {
        int shown, hidden;
        std::vector<float> xs, ys;  // top-left corners of the shown entries
        float preferredWidth;
    };
    const Case cases[] = {
        // R = (600 + 9 x 10) / 2 = 345: four fit before x reaches R, the spares only add spacing.
        {6, 4, {0, 110, 220, 330, 0, 110}, {0, 0, 0, 0, 50, 50}, 440},
        // R = (1000 + 90) / 2 = 545: five a row.
        {10, 0, {0, 110, 220, 330, 440, 0, 110, 220, 330, 440}, {0, 0, 0, 0, 0, 50, 50, 50, 50, 50}, 550},
    };
    for (const Case& c : cases) {
        Harness h;
        WordListLayoutGroup* layout = nullptr;
        std::vector<Node*> entries;
        h->LoadFixture("Layout", [&](Node& root) {
            Node* area = root.AddChild("Area");
            area->EditRect().Place({0, 1}, {0, 0}, {1000, 0}, {0, 1});
            layout = area->AddComponent<WordListLayoutGroup>();
            layout->spacing = 10;
            layout->rows = 2;
            for (int i = 0; i < c.shown + c.hidden; ++i) {
                Node* entry = area->AddChild("Entry");
                entry->EditRect().sizeDelta = {100, 40};
                entry->SetActive(i < c.shown);
                entries.push_back(entry);
            }
        });
        h.Step();
        EXPECT_FLOAT_EQ(layout->PreferredWidth(), c.preferredWidth);
        EXPECT_FLOAT_EQ(layout->PreferredHeight(), 90);   // 2 x 40 + 10
        EXPECT_FLOAT_EQ(layout->GetNode().Size().y, 90);  // the area fits its rows
        for (int i = 0; i < c.shown; ++i) {
            const RectTransform& r = entries[std::size_t(i)]->rect;
            EXPECT_FLOAT_EQ(r.anchoredPosition.x - r.pivot.x * 100, c.xs[std::size_t(i)]) << i;
            EXPECT_FLOAT_EQ(-r.anchoredPosition.y - (1 - r.pivot.y) * 40, c.ys[std::size_t(i)]) << i;
        }
    }
    // An area with nothing in it asks for its padding only.
    Harness h;
    WordListLayoutGroup* empty = nullptr;
    h->LoadFixture("Empty", [&](Node& root) {
        empty = root.AddChild("Area")->AddComponent<WordListLayoutGroup>();
        empty->padding = {5, 5, 7, 3};
    });
    EXPECT_FLOAT_EQ(empty->PreferredHeight(), 10);
    EXPECT_FLOAT_EQ(empty->PreferredWidth(), 10);
}

TEST(WordListFit, FewWordsAreShownLargeManyFitThePanelAndTheRowsAreCentred) {
    struct Case {
        int shown;
        float minScale, maxScale;  // what the scale must come to
    };
    // A 1040 x 610 panel, 16 kept clear at its edges: entries of 320 x 100.
    const Case cases[] = {
        {1, 1.9f, 2.0f},    // one word: as large as allowed
        {5, 1.4f, 1.6f},    // two a row, held back by the width
        {12, 0.9f, 1.05f},  // three a row in four rows: the widest fit
        {40, 0.5f, 0.6f},   // never smaller than half
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        Harness h;
        Node* panel = nullptr;
        WordListLayoutGroup* layout = nullptr;
        std::vector<Node*> entries;
        h->LoadFixture("Fit", [&](Node& root) {
            panel = root.AddChild("Panel");
            panel->EditRect().Place({0.5f, 0.5f}, {0, 0}, {1040, 610});
            Node* area = panel->AddChild("Area");
            area->EditRect().Place({0, 1}, {16, 0}, {1008, 0}, {0, 1});
            layout = area->AddComponent<WordListLayoutGroup>();
            layout->spacing = 16;
            layout->rows = 3;
            area->AddComponent<WordListFit>();
            for (int i = 0; i < c.shown; ++i) {
                Node* entry = area->AddChild("Entry");
                entry->EditRect().sizeDelta = {320, 100};
                entries.push_back(entry);
            }
        });
        h.Step();
        const Node& area = layout->GetNode();
        const float k = area.rect.localScale.x;
        EXPECT_GE(k, c.minScale);
        EXPECT_LE(k, c.maxScale);
        // Every entry inside the panel (unless held at the smallest scale), the
        // rows centred across it.
        const Rect inside = panel->WorldBounds();
        float left = 1e9f, right = -1e9f;
        for (Node* e : entries) {
            const Rect b = e->WorldBounds();
            left = std::min(left, b.x);
            right = std::max(right, b.x + b.width);
            if (k > 0.5f) {
                EXPECT_GE(b.x, inside.x - 0.5f);
                EXPECT_LE(b.x + b.width, inside.x + inside.width + 0.5f);
                EXPECT_GE(b.y, inside.y - 0.5f);
                EXPECT_LE(b.y + b.height, inside.y + inside.height + 0.5f);
            }
        }
        if (k > 0.5f) {
            EXPECT_NEAR(left - inside.x, inside.x + inside.width - right, 1.0f);
        }
    }
}

struct ListScene {
    Harness h;
    TarvoScene s;
    explicit ListScene(bool sequential) {
        TarvoSetup setup;
        setup.modes = {{"依序", SortType::Alphabetical, false, sequential}};
        s = LoadTarvoScene(h, setup);
        // Only the controller's active mode decides whether the list is sequential.
        s.controller->activeModeIndex = 0;
        std::vector<std::u16string> rows(4, u"....");
        rows[0] = u"貓...";
        rows[1] = u"狗...";
        rows[2] = u"老虎..";
        s.controller->SetActiveBoard(
            MakeBoard(rows, {{u"貓", {0, 0}, 0, 1}, {u"狗", {1, 0}, 0, 1}, {u"老虎", {2, 0}, 0, 1}}));
        h.Step();
    }
    WordListItem* Entry(const std::u16string& word) { return s.list->wordListItems.at(word).Get(); }
};

TEST(WordList, EntriesShowTheWordItsPictureAndSpeakItWhenTapped) {
    ListScene l(false);
    ASSERT_EQ(l.s.list->wordListItems.size(), 3u);
    WordListItem* tiger = l.Entry(u"老虎");
    EXPECT_EQ(tiger->WordText()->text, "老虎");
    EXPECT_EQ(tiger->Picture()->PictureName(), "老虎");
    EXPECT_EQ(tiger->Picture()->picture->path, "Images/老虎");
    EXPECT_FALSE(tiger->FoundIndicator()->ActiveSelf());
    // The pool's copies carry their own label, not the template's.
    EXPECT_NE(tiger->WordText(), l.Entry(u"貓")->WordText());
    EXPECT_TRUE(tiger->GetNode().ActiveSelf());
    EXPECT_EQ(l.s.list->wordListContainer->ChildCount(), 10);  // 3 shown, 7 spare

    l.h.speech->calls.clear();
    ASSERT_TRUE(l.h.Tap(&tiger->GetNode()));
    ASSERT_TRUE(l.h.Tap(&tiger->GetNode()));
    // The second tap stops the first, so the word is said once more, not queued twice.
    EXPECT_EQ(l.h.speech->calls, (std::vector<std::string>{"stop", "queue 老虎", "stop", "queue 老虎"}));

    // A new board reuses the entries with new words and new tap actions.
    l.s.controller->SetActiveBoard(MakeBoard({u"馬."}, {{u"馬", {0, 0}, 0, 1}}));
    l.h.Step();
    l.h.speech->calls.clear();
    ASSERT_TRUE(l.h.Tap(&l.Entry(u"馬")->GetNode()));
    EXPECT_EQ(l.h.speech->Queued(), std::vector<std::string>{"馬"});
}

TEST(WordList, FoundWordsAreMarkedAndUnknownOrDuplicateWordsAreLogged) {
    ListScene l(false);
    ASSERT_TRUE(l.s.controller->OnWordSelected({0, 0}, {0, 0}));
    EXPECT_TRUE(l.Entry(u"貓")->FoundIndicator()->ActiveSelf());
    EXPECT_FALSE(l.Entry(u"狗")->FoundIndicator()->ActiveSelf());

    l.s.list->SetWordFound(u"象", false);
    EXPECT_TRUE(l.h.log.Contains(LogLevel::Error, "[WordList] Word does not exist in the word list: 象"));

    Board twice = MakeBoard({u"貓貓"}, {{u"貓", {0, 0}, 0, 1}, {u"貓", {0, 1}, 0, 1}});
    l.s.list->Setup(twice);
    EXPECT_EQ(l.s.list->wordListItems.size(), 1u);
    EXPECT_TRUE(l.h.log.Contains(LogLevel::Warning, "[WordList] Board contains duplicate words. Word: 貓"));
}

TEST(WordList, ASequentialListSlidesTheNextWordInAndEndsEmpty) {
    ListScene l(true);  // the words in board order: 貓, 狗, 老虎
    const float width = l.s.list->sequentialContainer->Size().x;
    EXPECT_EQ(l.s.list->currentSequentialWord, u"貓");
    WordListItem* first = l.Entry(u"貓");
    EXPECT_EQ(first->GetNode().rect.anchoredPosition, Vec2(0, 0));
    EXPECT_EQ(l.s.list->wordListItems.size(), 1u);

    ASSERT_TRUE(l.s.controller->OnWordSelected({0, 0}, {0, 0}));
    WordListItem* second = l.Entry(u"狗");
    EXPECT_EQ(l.s.list->currentSequentialWord, u"狗");
    l.h.StepSeconds(0.5);
    EXPECT_LT(first->GetNode().rect.anchoredPosition.x, 0);   // on its way out to the left
    EXPECT_GT(second->GetNode().rect.anchoredPosition.x, 0);  // coming in from the right
    EXPECT_LT(second->GetNode().rect.anchoredPosition.x, width);
    l.h.StepSeconds(0.6);
    EXPECT_FALSE(first->GetNode().ActiveSelf());
    EXPECT_FLOAT_EQ(second->GetNode().rect.anchoredPosition.x, 0);

    ASSERT_TRUE(l.s.controller->OnWordSelected({1, 0}, {1, 0}));
    ASSERT_TRUE(l.s.controller->OnWordSelected({2, 1}, {2, 0}));  // read backwards
    EXPECT_TRUE(l.s.list->currentSequentialWord.empty());
    l.h.StepSeconds(1.1);
    for (const Handle<Node>& entry : l.s.list->sequentialItemPool.instantiatedObjects)
        EXPECT_FALSE(entry->ActiveSelf());
}

}  // namespace
}  // namespace nadi
