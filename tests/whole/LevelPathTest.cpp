// The level path must be passable by a young child and must be earned: on
// every level scene a careful child who cannot read yet (3.5 seconds to
// decide, one wrong choice in ten) reaches the 1400 points that open the next
// level, a player who never errs and taps quickly has room above that, a
// slower child (5.5 seconds a choice) gets there with 慢慢玩 on in the
// parents' corner, and a child mashing at random, six taps a second, never
// gets there. In the reveal game a child who listens to every answer before
// picking (4.5 seconds a picture) gets there too, and one who guesses at that
// pace does not; in the find game so does a child on the keyboard, two keys a
// second.
// Each plays five games a level; the table of scores is printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/SceneRegistry.h"
#include "dov/DovGameController.h"
#include "platform/ads/NoAds.h"
#include "platform/fakes/Harness.h"
#include "platform/services/AssetResources.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/LevelTable.h"
#include "shell/TimedGameController.h"
#include "tests/RealAssets.h"
#include "vek/VekGameController.h"

using namespace nadi;
using nadi::test::RealAssets;

namespace {

constexpr double kLongestGame = 900;  // seconds; every game ends long before
constexpr float kOpens = 1400;
constexpr float kRoom = 100;  // a perfect game may let one more go and still open the next level
constexpr int kSeeds = 5;

bool Tappable(Node* n) {
    if (!n || !n->ActiveInHierarchy()) return false;
    auto* b = n->Get<Button>();
    return b && b->IsInteractable();
}

std::vector<Node*> TappableChildren(Harness& h, std::string_view container) {
    std::vector<Node*> out;
    if (Node* parent = h->Find(container))
        for (Node* child : parent->Children())
            if (Tappable(child)) out.push_back(child);
    return out;
}

std::string PictureOf(Node* n, std::string_view child = "Icon") {
    Node* icon = n ? n->Child(child) : nullptr;
    Image* image = icon ? icon->Get<Image>() : nullptr;
    return image ? image->PictureName() : "";
}

std::string TextOf(Node* n, std::string_view child = "Text") {
    Node* label = n ? n->Child(child) : nullptr;
    return label && label->Get<Text>() ? label->Get<Text>()->text : std::string();
}

// What a player may tap now: the right choices and the wrong ones. Nothing
// right to tap means the game is between two boards or pictures.
struct Choices {
    std::vector<Node*> right;
    std::vector<Node*> wrong;
    std::vector<Node*> all;
};

// Find the named picture: the open copies of the target.
Choices KipChoices(Harness& h) {
    Choices c;
    const std::string target = PictureOf(h->Find("ObjectIcon"));
    for (Node* cell : TappableChildren(h, "GridObject")) {
        (PictureOf(cell) == target ? c.right : c.wrong).push_back(cell);
        c.all.push_back(cell);
    }
    return c;
}

// Pick the intruder: the one cell whose picture no other cell shows.
Choices LumChoices(Harness& h) {
    Choices c;
    std::map<std::string, std::vector<Node*>> byPicture;
    for (Node* cell : TappableChildren(h, "GridObject")) {
        Image* own = cell->Get<Image>();
        byPicture[own && own->picture ? own->PictureName() : PictureOf(cell)].push_back(cell);
        c.all.push_back(cell);
    }
    if (byPicture.size() != 2) return c;
    for (auto& [picture, cells] : byPicture)
        for (Node* cell : cells) (cells.size() == 1 ? c.right : c.wrong).push_back(cell);
    return c;
}

// Match the pairs: a button's key is its word-pair key ("Text2", unless it
// only marks the side), else its picture, else its word.
std::string DovKey(Node* button) {
    const std::string key = TextOf(button, "Text2");
    if (!key.empty() && key != "Text1" && key != "Text2") return key;
    if (Node* image = button->Child("Image"); image && image->ActiveSelf() && image->Get<Image>())
        return image->Get<Image>()->PictureName();
    return TextOf(button);
}

// A child who cannot read taps a word first, to hear it, then its partner on
// the other side. Before a first tap no choice is wrong.
Choices DovChoices(Harness& h) {
    Choices c;
    auto* dov = h->Find("GameController")->Get<DovGameController>();
    const std::vector<Node*> words = TappableChildren(h, "SecondGroup");
    const std::vector<Node*> others = TappableChildren(h, "FirstGroup");
    c.all = words;
    c.all.insert(c.all.end(), others.begin(), others.end());
    Node* pending = dov->FirstOfPair() ? nullptr : dov->FirstObject();
    if (!pending) {
        c.right = words;
        return c;
    }
    for (Node* other : others) (DovKey(other) == DovKey(pending) ? c.right : c.wrong).push_back(other);
    return c;
}

// Reveal the picture: the answer whose word names the silhouette.
Choices VekChoices(Harness& h) {
    Choices c;
    auto* vek = h->Find("GameController")->Get<VekGameController>();
    Node* shape = vek->shapeHolder.Get();
    for (Node* answer : TappableChildren(h, "Answers")) {
        (shape && TextOf(answer) == shape->name ? c.right : c.wrong).push_back(answer);
        c.all.push_back(answer);
    }
    return c;
}

const std::map<std::string, std::function<Choices(Harness&)>, std::less<>> kChoices{
    {"Kip", KipChoices},
    {"Lum", LumChoices},
    {"Dov", DovChoices},
    {"Vek", VekChoices},
};

// How a player plays: the time from the moment there is something to choose
// until the tap, and which taps go wrong.
struct Player {
    const char* name;
    float decide;      // seconds a choice takes
    int wrongEvery;    // every n-th choice is a wrong one (0: never)
    bool atRandom;     // any open button, right or wrong
    bool relaxed = false;  // 慢慢玩 is on
    bool byEar = false;   // hears every answer on its speaker, then picks the one it heard named
    bool byKeys = false;  // one key a `decide`: an arrow towards the nearest copy, or Enter on it
};
const Player kPerfect{"perfect", 0.4f, 0, false};
const Player kChild{"child", 3.5f, 10, false};
const Player kSlowChild{"slow+慢慢玩", 5.5f, 10, false, true};
const Player kMasher{"random", 1.0f / 6, 0, true};
// The reveal game's words are for reading; a child who cannot read either
// listens to each answer first or guesses.
const Player kListener{"listener", 4.5f, 0, false, false, true};
const Player kGuesser{"guesser", 4.5f, 0, true};
// The find game on a keyboard or gamepad: two keys a second, none wasted.
const Player kKeys{"keys", 0.5f, 0, false, false, false, true};

// The key a keyboard player presses next in the find game: Enter on a copy of
// the target, else an arrow towards the copy the fewest presses away, where
// going out at one edge of the grid comes in at the other.
const char* NextKey(Harness& h, const std::vector<Node*>& right) {
    FocusManager* focus = h.engine().CurrentFocus();
    Node* at = focus ? focus->SelectedUsable() : nullptr;
    if (!at) return "Right";
    if (std::find(right.begin(), right.end(), at) != right.end()) return "Submit";
    // The grid's pitch and span, from where its cells stand.
    const Node* grid = h->Find("GridObject");
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f, pitch = 1e9f;
    for (const Node* cell : grid->Children()) {
        const Vec2 c = cell->WorldCenter();
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
        const float dx = std::fabs(c.x - grid->ChildAt(0)->WorldCenter().x);
        if (dx > 1) pitch = std::min(pitch, dx);
    }
    const float spanX = maxX - minX + pitch, spanY = maxY - minY + pitch;
    // The signed steps along one axis the short way round.
    auto shortest = [](float d, float span) {
        return std::fabs(d) * 2 > span ? d - std::copysign(span, d) : d;
    };
    Vec2 best{};
    float fewest = 1e9f;
    for (Node* copy : right) {
        const Vec2 d = copy->WorldCenter() - at->WorldCenter();
        const Vec2 steps{shortest(d.x, spanX) / pitch, shortest(d.y, spanY) / pitch};
        if (std::fabs(steps.x) + std::fabs(steps.y) < fewest) {
            fewest = std::fabs(steps.x) + std::fabs(steps.y);
            best = steps;
        }
    }
    if (std::fabs(best.x) >= std::fabs(best.y)) return best.x > 0 ? "Right" : "Left";
    return best.y > 0 ? "Up" : "Down";
}

// The answer a child who cannot read picks in the reveal game: it taps each
// answer's speaker and takes the one that said the name of the picture it
// knows. None when no speaker says it. Each tap takes two frames, added to `t`.
Node* ChosenByEar(Harness& h, const std::vector<Node*>& answers, double& t) {
    auto* vek = h->Find("GameController")->Get<VekGameController>();
    const std::string picture = vek->shapeHolder ? vek->shapeHolder->name : std::string();
    Node* heard = nullptr;
    for (Node* answer : answers) {
        const size_t before = h.speech->Queued().size();
        if (!h.Tap(answer->Child("Speak"))) continue;
        t += 2 * Harness::kFrame;
        const auto& said = h.speech->Queued();
        if (said.size() > before && said.back() == picture) heard = answer;
    }
    return heard;
}

float Play(const LevelEntry& level, const Player& player, std::uint32_t seed) {
    // The game as a family installs it: no ads, so no banner strip either.
    Services services = RealAssets();
    services.ads = std::make_shared<NoAds>();
    Harness h(services, seed);
    RegisterAllScenes(h.engine());
    if (player.relaxed) h->Settings().SetFloat("RelaxedTime", 1);
    EXPECT_TRUE(h->LoadSceneNow(level.scene));
    h.StepSeconds(1);
    // A start screen waits for its button.
    if (Node* start = h->Find("ButtonStart")) h.Tap(start), h.StepSeconds(0.5);
    Node* node = h->Find("GameController");
    auto* controller = node ? node->Get<TimedGameController>() : nullptr;
    if (!controller) {
        ADD_FAILURE() << level.scene << " has no timed-game controller";
        return 0;
    }
    const auto& choose = kChoices.at(level.game);
    std::mt19937 random(seed);
    int choices = 0;
    float thinking = 0;
    bool mistakeDue = false;
    for (double t = 0; t < kLongestGame && !controller->IsGameOver(); t += Harness::kFrame) {
        const Choices now = choose(h);
        if (now.right.empty()) {
            thinking = 0;  // nothing to choose yet: the next board or picture is on its way
        } else if ((thinking += Harness::kFrame) >= player.decide) {
            thinking = 0;
            Node* tap = nullptr;
            if (player.byKeys) {
                h.PressAndRelease(NextKey(h, now.right));
                t += Harness::kFrame;
                continue;
            }
            if (player.atRandom) {
                tap = now.all[random() % now.all.size()];
            } else if (player.byEar) {
                tap = ChosenByEar(h, now.all, t);
                if (!tap) {
                    ADD_FAILURE() << "no answer's speaker said the picture's name";
                    break;
                }
            } else {
                if (player.wrongEvery && ++choices % player.wrongEvery == 0) mistakeDue = true;
                // A choice that cannot go wrong (the first of a pair) leaves the mistake to the next one.
                if (mistakeDue && !now.wrong.empty()) {
                    tap = now.wrong[random() % now.wrong.size()];
                    mistakeDue = false;
                } else {
                    tap = now.right[random() % now.right.size()];
                }
            }
            h.Tap(tap);  // a tap takes two frames
            t += Harness::kFrame;
        }
        h.Step();
    }
    EXPECT_TRUE(controller->IsGameOver()) << player.name << " still playing after " << kLongestGame << " s";
    h.StepSeconds(3);  // the end screen and its stored score
    return controller->Score();
}

std::vector<LevelEntry> Levels() {
    AssetResources assets(NADI_TEST_ASSETS);
    return LevelTable::Read(assets);
}

class LevelPath : public testing::TestWithParam<int> {};

}  // namespace

TEST(LevelPathTable, HasTenLevels) { EXPECT_EQ(Levels().size(), 10u); }

TEST_P(LevelPath, ACarefulChildOpensTheNextLevelAndMashingDoesNot) {
    const auto levels = Levels();
    ASSERT_LT(size_t(GetParam()), levels.size());
    const LevelEntry& level = levels[size_t(GetParam())];
    SCOPED_TRACE(level.scene + " (" + level.category + ", " + level.game + ")");
    ASSERT_TRUE(kChoices.count(level.game)) << "no players for " << level.game;

    std::vector<const Player*> players{&kPerfect, &kChild, &kSlowChild, &kMasher};
    if (level.game == "Vek") players.insert(players.end(), {&kListener, &kGuesser});
    if (level.game == "Kip") players.push_back(&kKeys);
    for (const Player* player : players) {
        std::string row;
        for (int seed = 1; seed <= kSeeds; ++seed) {
            const float score = Play(level, *player, std::uint32_t(seed));
            row += "  " + std::to_string(int(score));
            if (player == &kPerfect) {
                EXPECT_GE(score, kOpens + kRoom) << "perfect, seed " << seed;
            } else if (player == &kChild || player == &kSlowChild || player == &kListener || player == &kKeys) {
                EXPECT_GE(score, kOpens) << player->name << ", seed " << seed;
            } else {
                EXPECT_LT(score, kOpens) << "random tapper, seed " << seed;
            }
        }
        std::printf("%-12s %-4s %-10s %-8s seeds 1-%d:%s\n", level.scene.c_str(), level.game.c_str(),
                    level.category.c_str(), player->name, kSeeds, row.c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, LevelPath, testing::Range(0, 10),
                         [](const testing::TestParamInfo<int>& level) { return "Level" + std::to_string(level.param + 1); });
