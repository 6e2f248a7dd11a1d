/*
 * Looks nodes up by name, by partial or full path, by tag and by indexed control path, and checks
 * which node comes back. All three tests load the tree that Build makes, and their expectations
 * lean on its sibling order, its repeated names and tags, and the GameOver branch being switched
 * off.
 */
#include <gtest/gtest.h>

#include "platform/fakes/Harness.h"

using namespace nadi;

namespace {
void Build(Node& root) {
    Node* canvas = root.AddChild("Canvas");
    Node* timer = canvas->AddChild("TimerIcon");
    timer->AddChild("Bar");
    timer->AddChild("Text");
    Node* screen = canvas->AddChild("GameOver");
    screen->AddChild("ScoreTexts")->AddChild("TextScore");
    screen->SetActive(false);
    Node* s = canvas->AddChild("Sound");
    s->tag = "Sound";
    canvas->AddChild("Cell");
    // Shares its name with the sibling before it and its tag with Sound, so index and tag order
    // both matter.
    canvas->AddChild("Cell")->tag = "Sound";
}
}  // namespace

TEST(Lookup, GlobalFindsActiveNodesByNameAndPathFromAnywhere) {
    Harness h;
    h->LoadFixture("S", Build);
    EXPECT_EQ(h->Find("TimerIcon/Bar")->name, "Bar");
    EXPECT_EQ(h->Find("Canvas/TimerIcon/Text")->name, "Text");
    EXPECT_EQ(h->Find("TimerIcon/Nope"), nullptr);
    // Global lookups skip hidden nodes; lookups under a known node do not.
    EXPECT_EQ(h->Find("GameOver"), nullptr);
    // Nothing under GameOver is switched off itself; the inactive parent is enough to hide it.
    EXPECT_EQ(h->Find("ScoreTexts/TextScore"), nullptr);
    Node* screen = h->SceneRoot().Find("Canvas/GameOver");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Find("ScoreTexts/TextScore")->name, "TextScore");
    EXPECT_EQ(screen->Child("ScoreTexts")->name, "ScoreTexts");
}

TEST(Lookup, TagsFindTheFirstOrAllActive) {
    Harness h;
    h->LoadFixture("S", Build);
    EXPECT_EQ(h->FindWithTag("Sound")->name, "Sound");
    EXPECT_EQ(h->FindAllWithTag("Sound").size(), 2u);
    h->Find("Sound")->SetActive(false);
    // The first Cell has no tag, so the next match is the second one.
    EXPECT_EQ(h->FindWithTag("Sound")->name, "Cell");
}

TEST(Lookup, ControlPathsTellSameNamedSiblingsApart) {
    Harness h;
    h->LoadFixture("S", Build);
    Node* first = h->ResolvePath("Canvas/Cell");
    Node* second = h->ResolvePath("Canvas/Cell#1");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(h->ResolvePath("Canvas/Cell#0"), first);
    EXPECT_EQ(h->ResolvePath("Canvas/Cell#2"), nullptr);
    EXPECT_EQ(h->ResolvePath("Canvas/GameOver/ScoreTexts")->name, "ScoreTexts");
    // Path() gives no index, so resolving this text would return first, not second.
    EXPECT_EQ(second->Path(), "Canvas/Cell");
}
