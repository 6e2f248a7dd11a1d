// A board spells only the words on its list, each once: on the shipped
// categories a placed word crossing another must not spell a third picture
// word (椰子 through 花椰菜 and 茄子) that the child then drags in vain, nor a
// word of the list a second time, which the child who found the first would
// have refused.
#include <gtest/gtest.h>

#include <atomic>
#include <map>

#include "PuzzleScene.h"
#include "tarvo/BoardCreator.h"
#include "tarvo/TextCodec.h"

namespace nadi {
namespace {

using namespace nadi::testing;

// A clock that moves 20 ms each time it is read, so that a search that never
// places every word ends after a hundred attempts instead of two real seconds.
class SteppingClock final : public IClock {
public:
    double NowSeconds() const override { return now.fetch_add(0.02); }

private:
    mutable std::atomic<double> now{0};
};

std::vector<std::u16string> Unlisted(const Board& board, const std::vector<std::u16string>& stray) {
    std::vector<std::u16string> out;
    for (const std::u16string& w : stray)
        if (std::find(board.usedWords.begin(), board.usedWords.end(), w) == board.usedWords.end()) out.push_back(w);
    return out;
}

TEST(PuzzleBoardWords, BoardsOfTheShippedCategoriesSpellNoPictureWordOffTheirList) {
    PuzzleScene p;
    p.Load();
    TarvoController& c = p.Controller();
    const std::vector<std::u16string> vocabulary = c.Vocabulary();
    constexpr int kSeeds = 18;
    int boards = 0, unlistedBefore = 0, strayAfter = 0;
    for (int d = 0; d < int(c.difficultyInfos.size()); ++d) {
        c.activeDifficultyIndex = d;
        const DifficultyInfo& difficulty = c.difficultyInfos[std::size_t(d)];
        for (const CategoryInfo& category : c.categoryInfos)
            for (int seed = 1; seed <= kSeeds; ++seed) {
                Random choice{std::uint32_t(seed)};
                const std::vector<std::u16string> chosen =
                    TarvoController::ChooseWords(c.allCategoryWords.at(category.categoryName), difficulty.maxWords,
                                                 difficulty.maxWordLength, TarvoController::WordLengthChoiceDivider,
                                                 choice);
                // As the boards were made before: only the scene's own filter words.
                BoardConfig plain = c.MakeBoardConfig(chosen);
                plain.filterWords = c.filterWords;
                SteppingClock clockBefore, clockAfter;
                const std::optional<Board> before = BoardCreator::Search(plain, clockBefore, std::uint64_t(seed));
                ASSERT_TRUE(before);
                if (!Unlisted(*before, TarvoController::StraySpellings(*before, vocabulary)).empty()) ++unlistedBefore;

                BoardConfig config = c.MakeBoardConfig(chosen);
                const std::optional<Board> board = BoardCreator::Search(config, clockAfter, std::uint64_t(seed));
                ASSERT_TRUE(board);
                ++boards;
                const std::vector<std::u16string> stray = TarvoController::StraySpellings(*board, vocabulary);
                // The other picture words are kept off the board as it is made.
                EXPECT_TRUE(Unlisted(*board, stray).empty())
                    << category.categoryName << " " << difficulty.difficultyName << " seed " << seed << ": "
                    << ToUtf8(Unlisted(*board, stray).front());
                if (!stray.empty()) ++strayAfter;
                // Every chosen word still finds its place.
                EXPECT_EQ(board->usedWords.size(), chosen.size()) << category.categoryName << " seed " << seed;
            }
    }
    std::cout << "boards " << boards << ", spelling a word off their list before " << unlistedBefore
              << ", sent back now " << strayAfter << "\n";
    EXPECT_GT(unlistedBefore, 0);  // the shipped words do cross into one another
    // Nor does a word of the list come out twice (棒球 beside the 球 of 籃球, 火車 three times on
    // a 10 x 10 board): a placement or a fill character that would spell one again is not taken,
    // so no board has to be made again and none is used with a copy the child cannot find.
    EXPECT_EQ(strayAfter, 0);
}

TEST(PuzzleBoardWords, StraySpellingsAreWordsOffTheListAndListedWordsTwice) {
    struct Case {
        const char* what;
        std::vector<std::u16string> rows;
        std::vector<std::u16string> used;
        std::vector<std::u16string> stray;
    };
    const std::vector<std::u16string> vocabulary{u"花椰菜", u"茄子", u"椰子", u"機車", u"火車", u"直升機", u"ab"};
    const std::vector<Case> cases{
        {"nothing else spelled", {u"花椰菜的", u"茄的的的", u"子的的的", u"的的的的"}, {u"花椰菜", u"茄子"}, {}},
        {"a crossing spells 椰子", {u"花椰菜的", u"茄子的的", u"的的的的", u"的的的的"}, {u"花椰菜", u"茄子"}, {u"椰子"}},
        {"backwards counts too", {u"花椰菜的", u"的子的的", u"的的茄的", u"的的的的"}, {u"花椰菜", u"茄子"}, {u"椰子"}},
        {"a listed word twice", {u"直升機的", u"的的車的", u"火車的的", u"的的機車"}, {u"直升機", u"火車", u"機車"}, {u"機車"}},
        {"a word inside a listed word is no stray", {u"ab的的", u"的的的的", u"的的的的", u"的的的的"}, {u"ab"}, {}},
    };
    for (const Case& k : cases) {
        Board board(std::int32_t(k.rows.size()), std::int32_t(k.rows[0].size()));
        board.boardCharacters = k.rows;
        board.usedWords = k.used;
        EXPECT_EQ(TarvoController::StraySpellings(board, vocabulary), k.stray) << k.what;
    }
    // A word that lies inside a chosen one cannot be kept off its board, so it is no filter word.
    EXPECT_EQ(TarvoController::UnlistedWords({u"花椰菜"}, {u"花椰菜", u"椰菜", u"菜椰", u"茄子"}),
              (std::vector<std::u16string>{u"茄子"}));
}

}  // namespace
}  // namespace nadi
