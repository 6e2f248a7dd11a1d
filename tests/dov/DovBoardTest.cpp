// Building the boards: each pair is a button on each side, dressed from the
// same entry of the list, with the side markers or the matching key in
// "Text2"; boards grow and take the list in order until it is used up.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/ui/Button.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/Image.h"
#include "tests/dov/DovFixture.h"

using namespace nadi;
using namespace nadi::test;

namespace {

bool Shown(Node* n) {
    return n && n->ActiveSelf();
}

Image* Background(Node* button) {
    return button->Get<Image>();
}

}  // namespace

TEST(DovBoard, PictureBoardPutsEachPictureLeftAndItsWordRight) {
    DovGame game(Pictures(6, [](DovGameController& c) {
        c.defaultButton->Get<Image>()->SetEnabled(false);  // shows whether the builder switches it on
    }));
    DovGameController& c = game.Controller();
    EXPECT_EQ(c.PairsType(), "ImageText");
    EXPECT_FALSE(Shown(c.defaultButton.Get()));
    EXPECT_EQ(c.PairsLeft(), 4);
    EXPECT_EQ(c.CurrentPair(), 4);
    EXPECT_TRUE(c.FirstOfPair());
    EXPECT_EQ(game.Label("LevelText"), "關卡 1");

    // Creation order: a picture button, then its word button, pair by pair,
    // from the unshuffled list.
    const auto& slots = c.PairsArray();
    ASSERT_EQ(slots.size(), 8u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Node* picture = slots[size_t(2 * i)].Get();
        Node* word = slots[size_t(2 * i + 1)].Get();
        ASSERT_TRUE(picture && word);
        const std::string name = "p" + std::to_string(i);
        EXPECT_EQ(picture->Parent(), c.firstGroup.Get());
        EXPECT_EQ(picture->Child("Image")->Get<Image>()->PictureName(), name);
        EXPECT_TRUE(Shown(picture->Child("Image")));
        EXPECT_FALSE(Shown(picture->Child("Text")));
        EXPECT_EQ(DovGame::TextOf(picture, "Text2"), "Text1");
        EXPECT_TRUE(Background(picture)->IsEnabled());

        EXPECT_EQ(word->Parent(), c.secondGroup.Get());
        EXPECT_EQ(DovGame::TextOf(word), name);
        EXPECT_TRUE(Shown(word->Child("Text")));
        EXPECT_FALSE(Shown(word->Child("Image")));
        EXPECT_EQ(DovGame::TextOf(word, "Text2"), "Text2");
        EXPECT_FALSE(Background(word)->IsEnabled());  // left as the template has it
        EXPECT_TRUE(picture->Get<Button>()->ListenerCount() == 1 &&
                    word->Get<Button>()->ListenerCount() == 1);
    }
    EXPECT_EQ(game.Group("FirstGroup").size(), 4u);
    EXPECT_EQ(game.Group("SecondGroup").size(), 4u);
    // The last button made holds the focus.
    EXPECT_EQ(game.h->CurrentFocus()->Selected(), slots[7].Get());
}

TEST(DovBoard, WordBoardCarriesTheKeyOnBothButtons) {
    DovGame game(Words({{"檸檬", "酸"}, {"糖果", "甜"}, {"辣椒", "辣"}, {"鹽", "鹹"}, {"咖啡", "苦"}},
                       [](DovGameController& c) { c.defaultButton->Get<Image>()->SetEnabled(false); }));
    DovGameController& c = game.Controller();
    EXPECT_EQ(c.PairsType(), "TextText");
    const auto& slots = c.PairsArray();
    ASSERT_EQ(slots.size(), 8u);
    Node* first = slots[0].Get();
    Node* second = slots[1].Get();
    EXPECT_EQ(first->Parent(), c.firstGroup.Get());
    EXPECT_EQ(DovGame::TextOf(first), "檸檬");
    EXPECT_EQ(DovGame::TextOf(first, "Text2"), "酸");
    EXPECT_EQ(second->Parent(), c.secondGroup.Get());
    EXPECT_EQ(DovGame::TextOf(second), "酸");
    EXPECT_EQ(DovGame::TextOf(second, "Text2"), "酸");
    for (Node* b : {first, second}) {
        EXPECT_FALSE(Shown(b->Child("Image")));
        EXPECT_TRUE(Shown(b->Child("Text")));
        EXPECT_FALSE(Background(b)->IsEnabled());  // word mode never touches it
    }
}

TEST(DovBoard, MixingKeepsEveryButtonInItsOwnGroup) {
    DovGame game(Pictures(8, [](DovGameController& c) { c.pairsCount = 8; }));
    DovGameController& c = game.Controller();
    std::vector<Node*> created;
    for (const auto& slot : c.PairsArray()) created.push_back(slot.Get());
    std::vector<Node*> shown = game.Group("FirstGroup");
    for (Node* b : game.Group("SecondGroup")) shown.push_back(b);
    EXPECT_TRUE(std::is_permutation(created.begin(), created.end(), shown.begin(), shown.end()));
    for (size_t i = 0; i < created.size(); ++i)
        EXPECT_EQ(created[i]->Parent(), i % 2 == 0 ? c.firstGroup.Get() : c.secondGroup.Get());
    // Eight pictures in list order, but not laid out in it.
    std::vector<Node*> firsts;
    for (size_t i = 0; i < created.size(); i += 2) firsts.push_back(created[i]);
    EXPECT_NE(game.Group("FirstGroup"), firsts);
}

TEST(DovBoard, ShuffleMixesThePairListWithoutLosingAPair) {
    DovGame game(Words(WordPairs(30), [](DovGameController& c) { c.randomizePairs = true; }));
    DovGameController& c = game.Controller();
    std::set<std::string> firsts;
    for (const PairTextText& p : c.pairsTextText) {
        firsts.insert(p.firstText);
        EXPECT_EQ(p.secondText, "k" + p.firstText.substr(1));  // pairs stay whole
    }
    EXPECT_EQ(firsts.size(), 30u);
    EXPECT_NE(c.pairsTextText, WordPairs(30));
    // The first board is the head of the shuffled list.
    EXPECT_EQ(DovGame::TextOf(c.PairsArray()[0].Get()), c.pairsTextText[0].firstText);
}

TEST(DovBoard, WithoutPairsNoBoardIsBuiltAndTheTimeStillEndsTheGame) {
    DovGame game;
    DovGameController& c = game.Controller();
    EXPECT_EQ(c.PairsType(), "");
    EXPECT_TRUE(c.PairsArray().empty());
    EXPECT_TRUE(game.h.log.Contains(LogLevel::Warning, "no pairs"));
    game.h.StepSeconds(11);
    EXPECT_TRUE(c.IsGameOver());
    EXPECT_EQ(game.Label("GameOverCanvas/TextTitle"), "遊戲結束");
}

TEST(DovBoard, ABoardOfNoPairsStillHoldsOnePair) {
    // Without this a lone picture would wait for a partner that never comes.
    DovGame game(Pictures(3, [](DovGameController& c) { c.pairsCount = 0; }));
    DovGameController& c = game.Controller();
    EXPECT_EQ(c.PairsArray().size(), 2u);
    EXPECT_EQ(c.PairsLeft(), 1);
    EXPECT_EQ(game.Group("FirstGroup").size(), 1u);
    EXPECT_EQ(game.Group("SecondGroup").size(), 1u);
    EXPECT_TRUE(game.h.log.Contains(LogLevel::Warning, "pairsCount 0"));
}
