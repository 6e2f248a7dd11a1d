// A screen that covers the game keeps the arrows and "Submit" on its own
// buttons; with two such screens the one on top has them.
#include <gtest/gtest.h>

#include "platform/fakes/Harness.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Image.h"

using namespace nadi;

namespace {

Node* AddButton(Node& parent, const char* name, Vec2 pos, int* clicks) {
    Node* n = parent.AddChild(name);
    n->EditRect().Place({0.5f, 0.5f}, pos, {100, 60});
    n->AddComponent<Image>();
    n->AddComponent<Button>()->AddListener([clicks] { ++*clicks; });
    return n;
}

struct Screens {
    Harness h;
    int game = 0, card = 0, panel = 0;
    Screens() {
        h->LoadFixture("S", [this](Node& root) {
            AddButton(root, "GameLeft", {-400, 0}, &game);
            AddButton(root, "GameRight", {400, 0}, &game);
            Node* cardNode = root.AddChild("Card");
            cardNode->EditRect().Stretch();
            cardNode->AddComponent<FocusScope>();
            AddButton(*cardNode, "CardA", {-100, 0}, &card);
            AddButton(*cardNode, "CardB", {100, 0}, &card);
            // Earlier in the tree but kept across loads: drawn over the scene.
            Node* panelNode = root.AddChild("Panel");
            panelNode->EditRect().Stretch();
            panelNode->AddComponent<FocusScope>();
            AddButton(*panelNode, "PanelClose", {0, 200}, &panel);
            panelNode->SetActive(false);
            root.AddChild("EventSystem")->AddComponent<FocusManager>();
        });
        h.Step();
    }
    Node* Focused() { return h->CurrentFocus()->SelectedUsable(); }
};

}  // namespace

TEST(FocusScope, TheArrowsAndSubmitStayOnTheScreenOnTop) {
    Screens s;
    FocusManager* focus = s.h->CurrentFocus();
    focus->SetSelected(s.h->Find("GameLeft"));  // left over from play under the card
    EXPECT_EQ(s.Focused(), nullptr);
    s.h.PressAndRelease("Submit");
    EXPECT_EQ(s.game, 0);  // the hidden control under the card does not act

    for (const char* arrow : {"Left", "Left", "Left", "Right", "Right", "Right", "Up", "Down"}) {
        s.h.PressAndRelease(arrow);
        ASSERT_NE(s.Focused(), nullptr) << arrow;
        EXPECT_TRUE(s.Focused()->IsDescendantOf(s.h->Find("Card"))) << arrow;
    }

    // A panel kept over everything takes over, and gives the card back when it closes.
    Node* panel = s.h->SceneRoot().Child("Panel");
    panel->DontDestroyOnLoad();
    panel->SetActive(true);
    s.h.PressAndRelease("Left");
    EXPECT_EQ(s.Focused(), s.h->Find("PanelClose"));
    s.h.PressAndRelease("Submit");
    EXPECT_EQ(s.panel, 1);
    panel->SetActive(false);
    s.h.PressAndRelease("Left");
    EXPECT_TRUE(s.Focused()->IsDescendantOf(s.h->Find("Card")));

    // Without a covering screen the whole scene is open again.
    s.h->Find("Card")->SetActive(false);
    focus->SetSelected(s.h->Find("GameLeft"));
    s.h.PressAndRelease("Right");
    EXPECT_EQ(s.Focused(), s.h->Find("GameRight"));
    EXPECT_EQ(s.card, 0);
}
