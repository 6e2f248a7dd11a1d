// No screen is a dead end: from every scene a player is shown, a child gets
// back to the level menu with the on-screen buttons alone, and with the
// keyboard (or a gamepad, which sends the same named buttons) alone. The
// test knows no scene: it taps what is on screen, or presses keys, from a
// fresh start of the scene, and follows every scene it lands in.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/SceneRegistry.h"
#include "platform/fakes/Harness.h"
#include "tests/RealAssets.h"
#include "platform/services/AssetResources.h"
#include "platform/ui/Button.h"

using namespace nadi;
using nadi::test::PlayerScenes;
using nadi::test::RealAssets;

namespace {

constexpr const char* kMenu = "Nadi_StartMenu";
constexpr float kDt = 0.05f;  // coarse frames: only where a way leads matters here


// One step of a way: tap the node at this path, or press and release a key.
struct Action {
    bool key = false;
    std::string what;
};
using Way = std::vector<Action>;

std::string PathOf(const Node& node) {
    std::string path = node.name;
    for (const Node* p = node.Parent(); p && p->Parent(); p = p->Parent()) path = p->name + "/" + path;
    return path;
}

// The buttons a finger could press now, the likeliest ways out first.
std::vector<std::string> TappableButtons(Engine& engine) {
    std::vector<Button*> buttons = engine.SceneRoot().GetAllInChildren<Button>();
    for (Button* b : engine.PersistentRoot().GetAllInChildren<Button>()) buttons.push_back(b);
    auto rank = [](const std::string& path) {
        for (const char* word : {"Menu", "Back", "Home", "Exit", "Close", "Pause", "Start", "Play"})
            if (path.find(word) != std::string::npos) return 0;
        return path.find("Grid") != std::string::npos ? 2 : 1;
    };
    std::vector<std::string> paths;
    for (Button* b : buttons)
        if (b->IsInteractable() && b->GetNode().ActiveInHierarchy()) paths.push_back(PathOf(b->GetNode()));
    std::stable_sort(paths.begin(), paths.end(), [&](auto& a, auto& b) { return rank(a) < rank(b); });
    if (paths.size() > 30) paths.resize(30);  // a grid of answers leads nowhere new
    return paths;
}

class Explorer {
public:
    explicit Explorer(bool keysOnly_) : keysOnly(keysOnly_) {}

    bool ReachesMenu(const std::string& scene) {
        if (scene == kMenu) return true;
        if (auto known = memo.find(scene); known != memo.end()) return known->second;
        memo[scene] = false;  // while exploring: a loop back here is no way out
        for (const Way& way : Ways(scene)) {
            const std::optional<std::string> landed = Follow(scene, way);
            if (!landed || *landed == scene) continue;
            if (ReachesMenu(*landed)) {
                memo[scene] = true;
                trail[scene] = *landed;
                return true;
            }
        }
        memo.erase(scene);  // may still be reached through another start later
        return false;
    }
    std::string Trail(std::string scene) const {
        std::string out = scene;
        for (auto it = trail.find(scene); it != trail.end(); it = trail.find(it->second)) out += " -> " + it->second;
        return out;
    }

private:
    struct Run {
        Harness h{RealAssets()};
        explicit Run(const std::string& scene) {
            RegisterAllScenes(h.engine());
            h->LoadSceneNow(scene);
            h.StepSeconds(1.5, kDt);  // start screens, intros and the first level come up
        }
    };

    // Where the way leads from a fresh start of the scene: another scene, or nothing.
    std::optional<std::string> Follow(const std::string& scene, const Way& way) {
        Run run(scene);
        for (const Action& a : way) {
            if (a.key) run.h.PressAndRelease(a.what);
            else if (!run.h.Tap(a.what)) return std::nullopt;
            run.h.StepSeconds(1.2, kDt);
            if (run.h->QuitRequested()) return std::nullopt;
            if (run.h->ActiveSceneName() != scene) return run.h->ActiveSceneName();
        }
        return std::nullopt;
    }

    std::vector<Way> Ways(const std::string& scene) {
        std::vector<Way> ways;
        if (keysOnly) {
            const std::vector<std::string> moves{"",   "Right", "Right Right", "Right Right Right", "Down", "Down Down",
                                                 "Down Down Down", "Left", "Left Left", "Up", "Down Right",
                                                 "Right Down", "Down Down Right", "Right Right Right Right"};
            for (bool pauseFirst : {false, true})
                for (const std::string& m : moves) {
                    Way way;
                    if (pauseFirst) way.push_back({true, "Cancel"});
                    for (size_t at = 0; at < m.size();) {
                        const size_t end = std::min(m.find(' ', at), m.size());
                        way.push_back({true, m.substr(at, end - at)});
                        at = end + 1;
                    }
                    way.push_back({true, "Submit"});
                    ways.push_back(way);
                }
            ways.push_back({{true, "Cancel"}});
            return ways;
        }
        // One tap; and after a tap that opened something (a pause screen, a
        // panel), one more on what it showed.
        Run first(scene);
        const std::vector<std::string> before = TappableButtons(first.h.engine());
        for (const std::string& b : before) ways.push_back({{false, b}});
        for (const std::string& b : before) {
            Run opened(scene);
            if (!opened.h.Tap(b)) continue;
            opened.h.StepSeconds(1.2, kDt);
            if (opened.h->ActiveSceneName() != scene) continue;
            for (const std::string& next : TappableButtons(opened.h.engine()))
                if (std::find(before.begin(), before.end(), next) == before.end())
                    ways.push_back({{false, b}, {false, next}});
        }
        return ways;
    }

    bool keysOnly;
    std::map<std::string, bool> memo;
    std::map<std::string, std::string> trail;
};

}  // namespace

TEST(NoDeadEnd, EveryListedSceneLeadsBackToTheMenuByTapsAlone) {
    Explorer taps(false);
    for (const std::string& scene : PlayerScenes())
        EXPECT_TRUE(taps.ReachesMenu(scene)) << scene << " has no way back to " << kMenu << " by taps";
}

TEST(NoDeadEnd, EveryListedSceneLeadsBackToTheMenuByKeysAlone) {
    Explorer keys(true);
    for (const std::string& scene : PlayerScenes())
        EXPECT_TRUE(keys.ReachesMenu(scene)) << scene << " has no way back to " << kMenu << " by keys";
}

TEST(NoDeadEnd, TheDevelopersShowcaseIsNotListed) {
    const auto names = PlayerScenes();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Nadi_Demo"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), kMenu), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "KipMenu"), 1);
}
