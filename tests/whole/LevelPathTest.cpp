// The level path must be passable and must be earned: on every level scene a
// player who always taps the right thing reaches the 1400 points that open
// the next level, and a child tapping at random, just as fast, does not.
// Both tap once every kTapEvery seconds until the game ends.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/SceneRegistry.h"
#include "platform/ads/NoAds.h"
#include "platform/fakes/Harness.h"
#include "tests/RealAssets.h"
#include "platform/services/AssetResources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/LevelTable.h"
#include "shell/TimedGameController.h"
#include "vek/VekGameController.h"

using namespace nadi;
using nadi::test::RealAssets;

namespace {

constexpr float kTapEvery = 0.4f;
constexpr double kLongestGame = 600;  // seconds; every game ends long before
constexpr float kOpens = 1400;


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

// One tap of a player who knows the answer; false when there is nothing to tap now.
using Player = std::function<bool(Harness&)>;

// Find the named picture: a copy of the target that is still open.
bool KipPerfect(Harness& h) {
    const std::string target = PictureOf(h->Find("ObjectIcon"));
    for (Node* cell : TappableChildren(h, "GridObject"))
        if (PictureOf(cell) == target) return h.Tap(cell);
    return false;
}

// Pick the intruder: the one cell whose picture no other cell shows.
bool LumPerfect(Harness& h) {
    std::map<std::string, std::vector<Node*>> byPicture;
    for (Node* cell : TappableChildren(h, "GridObject")) {
        Image* own = cell->Get<Image>();
        const std::string picture = own && own->picture ? own->PictureName() : PictureOf(cell);
        byPicture[picture].push_back(cell);
    }
    if (byPicture.size() != 2) return false;
    for (auto& [picture, cells] : byPicture)
        if (cells.size() == 1) return h.Tap(cells.front());
    return false;
}

// Match the pairs: a button's key is its word-pair key ("Text2", unless it
// only marks the side), else its picture, else its word.
std::string DovKey(Node* button) {
    auto text = [&](std::string_view child) {
        Node* n = button->Child(child);
        return n && n->Get<Text>() ? n->Get<Text>()->text : std::string();
    };
    const std::string key = text("Text2");
    if (!key.empty() && key != "Text1" && key != "Text2") return key;
    if (Node* image = button->Child("Image"); image && image->ActiveSelf() && image->Get<Image>())
        return image->Get<Image>()->PictureName();
    return text("Text");
}
bool DovPerfect(Harness& h) {
    const std::vector<Node*> seconds = TappableChildren(h, "SecondGroup");
    for (Node* first : TappableChildren(h, "FirstGroup"))
        for (Node* second : seconds)
            if (DovKey(first) == DovKey(second)) {
                if (!h.Tap(first)) return false;
                h.Step();
                return h.Tap(second);
            }
    return false;
}

// Reveal the picture: the answer whose word names the silhouette.
bool VekPerfect(Harness& h) {
    Node* game = h->Find("GameController");
    auto* vek = game ? game->Get<VekGameController>() : nullptr;
    Node* shape = vek ? vek->shapeHolder.Get() : nullptr;
    if (!shape) return false;
    for (Node* answer : TappableChildren(h, "Answers")) {
        Node* label = answer->Child("Text");
        if (label && label->Get<Text>() && label->Get<Text>()->text == shape->name) return h.Tap(answer);
    }
    return false;
}

// The answers a random tapper chooses among, for each game.
const std::map<std::string, std::vector<std::string>, std::less<>> kAnswerAreas{
    {"Kip", {"GridObject"}},
    {"Lum", {"GridObject"}},
    {"Dov", {"FirstGroup", "SecondGroup"}},
    {"Vek", {"Answers"}},
};
const std::map<std::string, Player, std::less<>> kPerfectPlayers{
    {"Kip", KipPerfect},
    {"Lum", LumPerfect},
    {"Dov", DovPerfect},
    {"Vek", VekPerfect},
};

struct Result {
    float score = 0;
    bool ended = false;
};

Result Play(const LevelEntry& level, const std::function<bool(Harness&)>& tap) {
    // The game as a family installs it: no ads, so no banner strip either.
    Services services = RealAssets();
    services.ads = std::make_shared<NoAds>();
    Harness h(services, 7);
    RegisterAllScenes(h.engine());
    EXPECT_TRUE(h->LoadSceneNow(level.scene));
    h.StepSeconds(1);
    // A start screen waits for its button.
    if (Node* start = h->Find("ButtonStart")) h.Tap(start), h.StepSeconds(0.5);
    auto* controller = h->Find("GameController") ? h->Find("GameController")->Get<TimedGameController>() : nullptr;
    if (!controller) {
        ADD_FAILURE() << level.scene << " has no timed-game controller";
        return {};
    }
    for (double t = 0; t < kLongestGame && !controller->IsGameOver(); t += kTapEvery) {
        tap(h);
        h.StepSeconds(kTapEvery);
    }
    h.StepSeconds(3);  // the end screen and its stored score
    return {controller->Score(), controller->IsGameOver()};
}

std::vector<LevelEntry> Levels() {
    AssetResources assets(NADI_TEST_ASSETS);
    return LevelTable::Read(assets);
}

}  // namespace

TEST(LevelPath, APerfectPlayerOpensTheNextLevelAndARandomTapperDoesNot) {
    const auto levels = Levels();
    ASSERT_EQ(levels.size(), 10u);
    for (const LevelEntry& level : levels) {
        SCOPED_TRACE(level.scene + " (" + level.category + ", " + level.game + ")");
        const auto perfect = kPerfectPlayers.find(level.game);
        const auto areas = kAnswerAreas.find(level.game);
        ASSERT_NE(perfect, kPerfectPlayers.end()) << "no perfect player for " << level.game;
        ASSERT_NE(areas, kAnswerAreas.end());

        const Result best = Play(level, perfect->second);
        std::mt19937 random(1234);
        const Result randomly = Play(level, [&](Harness& h) {
            std::vector<Node*> choices;
            for (const std::string& area : areas->second)
                for (Node* n : TappableChildren(h, area)) choices.push_back(n);
            if (choices.empty()) return false;
            return h.Tap(choices[random() % choices.size()]);
        });
        std::printf("%-12s %-6s %-10s perfect %6.0f   random %6.0f\n", level.scene.c_str(), level.game.c_str(),
                    level.category.c_str(), best.score, randomly.score);
        EXPECT_TRUE(best.ended && randomly.ended);
        EXPECT_GE(best.score, kOpens);
        EXPECT_LT(randomly.score, kOpens);
    }
}
