// 誰要玩？: a big picture and name for each child; a tap (or Enter) on one
// makes that child's folder the game's and opens the level menu.
#include "app/scenes/WhoPlaysScene.h"

#include <string>

#include "app/SceneRegistry.h"
#include "app/kit/MenuKit.h"
#include "platform/core/Engine.h"
#include "platform/ui/FocusManager.h"
#include "platform/ui/Text.h"
#include "shell/AdmobController.h"
#include "shell/ChildProfiles.h"
#include "shell/HandlingBack.h"

namespace nadi {

namespace {

// Lays the children's cards out in a centred grid of up to three columns, sized from the number of
// profiles. Each card keeps only its index; a click looks the profiles up again, selects that
// child and then loads the menu. Without profiles the page is still built, with no cards.
const Vec2 kCard{250, 250};
constexpr float kGap = 30;
constexpr int kColumns = 3;

void BuildWhoPlays(Node& root) {
    using namespace kit;
    Backdrop(root);
    MusicNode(root);
    SoundNode(root);
    FocusManager* focus = AddFocus(root);
    Label(root, "Title", "誰要玩？", {0.5f, 1}, {0, -70}, {700, 100}, 72, palette::Ink)
        ->Get<Text>()
        ->Edit()
        .bold = true;

    Engine* engine = root.GetEngine();
    const ChildProfiles* profiles = ChildProfiles::Of(*engine);
    const size_t count = profiles ? profiles->Children().size() : 0;
    // Columns stay between 1 and 3 and rows round up: 5 children give 3 columns and (5 + 2) / 3 =
    // 2 rows, a grid of 810 by 530. With none, the lower bounds keep the gap counts from going
    // negative.
    const int columns = std::min<int>(kColumns, std::max<int>(1, int(count)));
    const int rows = (int(count) + kColumns - 1) / kColumns;
    Node* grid = Place(root, "Children", {0.5f, 0.5f}, {0, -40},
                       {float(columns) * kCard.x + float(columns - 1) * kGap, float(rows) * kCard.y + float(std::max(0, rows - 1)) * kGap});
    Node* first = nullptr;
    for (size_t i = 0; i < count; ++i) {
        const ChildProfile& child = profiles->Children()[i];
        const int column = int(i) % kColumns, row = int(i) / kColumns;
        // The card's centre, measured from the grid's top left corner with y pointing up. Child 4
        // is in column 1, row 1, so it sits at (405, -405).
        const Vec2 at{float(column) * (kCard.x + kGap) + kCard.x * 0.5f, -(float(row) * (kCard.y + kGap) + kCard.y * 0.5f)};
        Node* card = MakeButton(*grid, "Child" + std::to_string(i), "", {0, 1}, at, kCard, palette::Cream, [engine, i] {
            // Selecting comes before loading, so the child is already chosen when the menu scene
            // is requested.
            if (ChildProfiles* p = ChildProfiles::Of(*engine)) p->Select(i);
            engine->LoadScene("Nadi_StartMenu");
        });
        Decoration(*Place(*card, "Icon", {0.5f, 1}, {0, -95}, {150, 150}), "Images/" + child.picture);
        Label(*card, "Text", child.name, {0.5f, 0}, {0, 38}, {kCard.x - 20, 56}, 40)
            ->Get<Text>()
            ->Edit()
            .bold = true;
        if (!first) first = card;
    }
    focus->firstSelected = first;
    ServiceNode(root, "Back")->AddComponent<HandlingBack>();  // the back key quits, as in the menu
    AddService<AdmobController>(root, "Admob");
}

}  // namespace

NADI_SCENE(kWhoPlaysScene, BuildWhoPlays, {1280, 720}, false);  // only with two children or more

}  // namespace nadi
