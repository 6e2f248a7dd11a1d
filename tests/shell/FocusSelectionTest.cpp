// Focus selection: a panel takes the focus when it opens and gives it back.
#include <gtest/gtest.h>

#include <functional>

#include "app/kit/SceneKit.h"
#include "platform/fakes/Harness.h"
#include "shell/FocusSelection.h"

using namespace nadi;

namespace {

// Drives the selection component of a panel through a small scene and reads back which button
// holds the focus. The fixture builds two buttons outside the panel and one inside it, then hides
// the panel; a test gives an outside button the focus, shows the panel, moves the focus on and
// reverts. The pointers and handles in the struct point into the scene of the Harness passed in,
// so they are of use only while that Harness lives. The last test builds its own scene without a
// focus manager and counts error lines instead.
struct FocusScene {
    FocusManager* focus = nullptr;
    Handle<Node> a, b, panel, inPanel;
    KipSelectButton* selection = nullptr;
};

FocusScene LoadFocusFixture(Harness& h, bool withSelectedButton, bool forceSelect = false) {
    FocusScene s;
    h->LoadFixture("Fixture", [&](Node& root) {
        s.focus = kit::AddFocus(root);
        s.a = kit::MakeButton(root, "A", "A", {0.25f, 0.5f}, {0, 0}, {100, 60});
        s.b = kit::MakeButton(root, "B", "B", {0.75f, 0.5f}, {0, 0}, {100, 60});
        s.panel = kit::Place(root, "Panel", {0.5f, 0.8f}, {0, 0}, {300, 100});
        s.inPanel = kit::MakeButton(*s.panel, "Resume", "Resume", {0.5f, 0.5f}, {0, 0}, {200, 60});
        s.selection = s.panel->AddComponent<KipSelectButton>();
        if (withSelectedButton) s.selection->selectedButton = s.inPanel.Get();
        s.selection->forceSelect = forceSelect;
        // Hidden before the first step, so that the Show in a test is the opening being measured
        // and not the loading of the scene.
        s.panel->Hide();
    });
    h.Step();
    return s;
}

}  // namespace

TEST(FocusSelection, OpeningStoresTheFocusAndRevertGivesItBack) {
    for (bool withSelected : {true, false}) {
        SCOPED_TRACE(withSelected ? "with a selected button" : "without one");
        Harness h;
        FocusScene s = LoadFocusFixture(h, withSelected);
        s.focus->SetSelected(s.a.Get());

        // No step follows: storing the old focus and moving to the panel's button must both be
        // done when Show returns.
        s.panel->Show();
        EXPECT_EQ(s.selection->previousButton, s.a.Get());
        EXPECT_EQ(s.focus->Selected(), withSelected ? s.inPanel.Get() : s.a.Get());

        // B is neither the stored button nor the panel's, so ending on A shows that the revert
        // uses previousButton.
        s.focus->SetSelected(s.b.Get());  // the player moves on
        s.selection->RevertSelection();
        EXPECT_EQ(s.focus->Selected(), s.a.Get());
    }
}

TEST(FocusSelection, ForceSelectTakesTheFocusBackWhenItIsLost) {
    Harness h;
    FocusScene s = LoadFocusFixture(h, true, /*forceSelect=*/true);
    s.panel->Show();
    h.Step();
    s.focus->SetSelected(nullptr);  // a tap on empty space
    h.Step();
    EXPECT_EQ(s.focus->Selected(), s.inPanel.Get());
    s.focus->SetSelected(s.b.Get());  // a real choice is left alone
    h.Step();
    EXPECT_EQ(s.focus->Selected(), s.b.Get());
}

TEST(FocusSelection, WithoutAFocusManagerOnlyTheQuizVariantComplains) {
    struct Case {
        const char* name;
        std::function<FocusSelection*(Node&)> add;
        bool complains;
    };
    const Case cases[] = {
        {"KipSelectButton", [](Node& n) { return n.AddComponent<KipSelectButton>(); }, false},
        {"LumSelectButton", [](Node& n) { return n.AddComponent<LumSelectButton>(); }, false},
        {"DovSelectButton", [](Node& n) { return n.AddComponent<DovSelectButton>(); }, false},
        {"VekSelectButton", [](Node& n) { return n.AddComponent<VekSelectButton>(); }, false},
        {"ZarSelectButton", [](Node& n) { return n.AddComponent<ZarSelectButton>(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        FocusSelection* sel = nullptr;
        // The scene gets no kit::AddFocus, while selectedButton and forceSelect are both set, so
        // the component has a reason to want the focus on opening and in later frames.
        h->LoadFixture("Fixture", [&](Node& root) {
            Node* b = kit::MakeButton(root, "B", "B", {0.5f, 0.5f}, {0, 0}, {100, 60});
            sel = c.add(*root.AddChild("Panel"));
            sel->selectedButton = b;
            sel->forceSelect = true;
        });
        // Several frames give a repeated complaint the chance to show in the count. The revert
        // comes before the count too, so it must add no error of its own.
        h.StepFrames(5);
        sel->RevertSelection();
        EXPECT_STREQ(sel->TypeName(), c.name);
        int errors = 0;
        for (auto& line : h.log.Lines()) errors += line.level == LogLevel::Error;
        EXPECT_EQ(errors, c.complains ? 1 : 0);  // said once, not every frame
    }
}
