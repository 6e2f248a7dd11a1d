// A child who cannot read yet, in the real scenes: what it needs to go on is
// said aloud where a word is the way forward, and the keys keep to the row
// they are in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SceneRegistry.h"
#include "platform/fakes/Harness.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/TimedGameController.h"
#include "tests/RealAssets.h"

using namespace nadi;
using nadi::test::RealAssets;

namespace {

struct Scene {
    Harness h{RealAssets()};
    explicit Scene(const char* name) {
        RegisterAllScenes(h.engine());
        EXPECT_TRUE(h->LoadSceneNow(name));
        h.StepSeconds(1);
    }
    std::string LastSaid() const {
        const auto said = h.speech->Queued();
        return said.empty() ? std::string() : said.back();
    }
    std::string TextAt(const char* path) {
        Node* n = h->Find(path);
        return n && n->Get<Text>() ? n->Get<Text>()->text : std::string();
    }
};

}  // namespace

// What to do, and what to find, is heard: the intruder game says its task as
// it opens, and a tap on the find game's target says the target again.
TEST(PreReader, TheTaskAndTheTargetAreSaid) {
    {
        Scene lum("Nadi_Game2");
        EXPECT_EQ(lum.LastSaid(), "找出不一樣的那一個！");
    }
    Scene kip("Nadi_Game1");
    Node* card = kip.h->Find("ObjectIcon");
    ASSERT_TRUE(card && card->Child("Icon"));
    const std::string target = card->Child("Icon")->Get<Image>()->PictureName();
    ASSERT_FALSE(target.empty());
    const size_t before = kip.h.speech->Queued().size();
    ASSERT_TRUE(kip.h.Tap(card));
    ASSERT_EQ(kip.h.speech->Queued().size(), before + 1);
    EXPECT_EQ(kip.LastSaid(), target);
}

// The end card says its title and its line about the next level as it opens.
TEST(PreReader, TheEndCardIsSaid) {
    Scene kip("Nadi_Game1");
    auto* game = kip.h->Find("GameController")->Get<TimedGameController>();
    kip.h.StepSeconds(game->TimeLeft() + 3);
    ASSERT_TRUE(game->IsGameOver());
    const std::string title = kip.TextAt("GameOverCanvas/Card/TextTitle");
    const std::string next = kip.TextAt("GameOverCanvas/Card/TextNextLevel");
    ASSERT_FALSE(title.empty());
    EXPECT_EQ(kip.LastSaid(), next.empty() ? title : title + "，" + next);
}

// Along the menu's bottom row the arrows stay in the row (sound, 更多遊戲,
// 離開) instead of jumping up into the grid of levels.
TEST(PreReader, TheMenusBottomRowKeepsTheArrows) {
    Scene menu("Nadi_StartMenu");
    FocusManager* focus = menu.h->CurrentFocus();
    Node& root = menu.h->SceneRoot();
    focus->SetSelected(root.Child("ButtonExtra"));
    menu.h.PressAndRelease("Right");  // shows the ring
    menu.h.PressAndRelease("Right");
    EXPECT_EQ(focus->Selected(), root.Child("ButtonQuit"));
    menu.h.PressAndRelease("Left");
    EXPECT_EQ(focus->Selected(), root.Child("ButtonExtra"));
    menu.h.PressAndRelease("Left");
    EXPECT_EQ(focus->Selected(), menu.h->Find("SoundSwitch"));
}
