// A node's stamp says when anything under it last changed in a way that
// shows: each kind of change stamps the node and those above it, and no
// other; setting what is already there is no change.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "platform/core/Node.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace nadi {
namespace {

// Root holds A and B, and A holds A1 and A2. Members are initialised in the order they are
// declared, so root must stay first and each parent above its children.
struct Tree {
    Node root{"Root"};
    Node* a = root.AddChild("A");
    Node* b = root.AddChild("B");
    Node* a1 = a->AddChild("A1");
    Node* a2 = a->AddChild("A2");
    Image* image = a1->AddComponent<Image>();
    Text* text = a2->AddComponent<Text>();
    FadeGroup* fade = b->AddComponent<FadeGroup>();
    // A known starting word, so that a row can set the same word again and expect no change.
    Tree() { text->SetText("蘋果"); }

    // Names the nodes stamped strictly after the given stamp. A node whose stamp equals it counts
    // as unchanged.
    std::set<std::string> ChangedSince(std::uint64_t stamp) {
        std::set<std::string> changed;
        for (Node* n : {&root, a, b, a1, a2})
            if (n->ChangedAt() > stamp) changed.insert(n->name);
        return changed;
    }
};

TEST(ChangeStamps, EachChangeStampsItsNodeAndThoseAboveAndNothingElse) {
    using Names = std::set<std::string>;
    struct Case {
        const char* what;
        std::function<void(Tree&)> change;
        // The exact set of names: one too many fails the row just as one missing does.
        Names changed;
    };
    // Rows with an empty set write what is already there; a fill of 3 belongs to them because the
    // fill stops at full, where the image starts. Reordering stamps A but not the moved A2, since
    // the order belongs to the parent. A move to another parent stamps the old parent A, the new
    // parent B and Root above both.
    const Case cases[] = {
        {"rect edited", [](Tree& t) { t.a1->EditRect().sizeDelta.x = 5; }, {"A1", "A", "Root"}},
        {"rect set anew",
         [](Tree& t) {
             // SetRect takes a whole rect, so one field of a copy is changed and the copy handed
             // back. The next row hands back equal values.
             RectTransform r = t.a2->rect;
             r.rotation = 10;
             t.a2->SetRect(r);
         },
         {"A2", "A", "Root"}},
        {"rect set as it is", [](Tree& t) { t.a2->SetRect(t.a2->rect); }, {}},
        {"colour", [](Tree& t) { t.image->SetColor(Color(1, 0, 0)); }, {"A1", "A", "Root"}},
        {"colour as it is", [](Tree& t) { t.image->SetColor(Color::White()); }, {}},
        {"button tint", [](Tree& t) { t.image->SetStateTint(Color(0.5f, 0.5f, 0.5f)); }, {"A1", "A", "Root"}},
        {"fill", [](Tree& t) { t.image->SetFillAmount(0.5f); }, {"A1", "A", "Root"}},
        {"fill past the end, as it is", [](Tree& t) { t.image->SetFillAmount(3); }, {}},
        {"image edited", [](Tree& t) { t.image->Edit().preserveAspect = true; }, {"A1", "A", "Root"}},
        {"words", [](Tree& t) { t.text->SetText("企鵝"); }, {"A2", "A", "Root"}},
        {"words as they are", [](Tree& t) { t.text->SetText("蘋果"); }, {}},
        {"text edited", [](Tree& t) { t.text->Edit().bold = true; }, {"A2", "A", "Root"}},
        {"fade", [](Tree& t) { t.fade->SetAlpha(0.5f); }, {"B", "Root"}},
        {"fade as it is", [](Tree& t) { t.fade->SetAlpha(1); }, {}},
        {"hidden", [](Tree& t) { t.a2->Hide(); }, {"A2", "A", "Root"}},
        {"hidden already",
         [](Tree& t) {
             t.a2->Hide();
             t.a2->Hide();
         },
         {"A2", "A", "Root"}},
        {"component switched off", [](Tree& t) { t.text->SetEnabled(false); }, {"A2", "A", "Root"}},
        {"component added", [](Tree& t) { t.b->AddComponent<Image>(); }, {"B", "Root"}},
        {"child added", [](Tree& t) { t.a1->AddChild("New"); }, {"A1", "A", "Root"}},
        {"children reordered", [](Tree& t) { t.a2->SetAsFirstSibling(); }, {"A", "Root"}},
        {"moved to another parent", [](Tree& t) { t.a2->SetParent(t.b); }, {"A", "B", "Root"}},
        {"destroyed", [](Tree& t) { t.a1->Destroy(); }, {"A1", "A", "Root"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new tree for each row, so no stamp is left over from the row before.
        Tree t;
        // Building the tree stamps its nodes too, so the mark is taken afterwards. The check that
        // follows proves nothing counts as changed yet, and whatever shows up later comes from the
        // row's change alone.
        const std::uint64_t planned = Node::TakeChangeStamp();
        EXPECT_EQ(t.ChangedSince(planned), Names{});
        c.change(t);
        EXPECT_EQ(t.ChangedSince(planned), c.changed);
    }
}

TEST(ChangeStamps, ANodeMadeAfterAPlanIsNewerThanItAndAChangeAfterTheNextPlanIsNewerStill) {
    Tree t;
    const std::uint64_t first = Node::TakeChangeStamp();
    Node* late = t.b->AddChild("Late");
    EXPECT_GT(late->ChangedAt(), first);
    EXPECT_GT(t.root.ChangedAt(), first);
    // Taken after Late was added, so that addition is now covered and the root's stamp may equal
    // this one but not pass it.
    const std::uint64_t second = Node::TakeChangeStamp();
    EXPECT_LE(t.root.ChangedAt(), second) << "planned since";
    // The same node changed twice between two plans stamps everything above
    // it both times (the second walk up is not cut short by the first).
    late->EditRect().localScale = {2, 2};
    EXPECT_GT(t.root.ChangedAt(), second);
    // From here only A1 changes. The root must become newer than this mark, while B, in the other
    // branch, keeps the stamp it got from Late.
    const std::uint64_t third = Node::TakeChangeStamp();
    t.a1->EditRect().localScale = {2, 2};
    EXPECT_GT(t.root.ChangedAt(), third);
    EXPECT_LE(t.b->ChangedAt(), third);
}

// The look is read through the component's own fields: a copy reads its
// own look, not the one it was copied from.
TEST(ChangeStamps, ACopiedGraphicKeepsALookOfItsOwn) {
    Tree t;
    t.image->SetColor(Color(1, 0, 0));
    t.image->Edit().sliceLeft = 4;
    t.fade->SetAlpha(0.25f);
    // The clones are made after the edits, so they must start out red, with a slice of 4 and an
    // alpha of 0.25. They come back as a base type, and each cast below must name the type that
    // was cloned.
    auto image = t.image->CloneComponent();
    auto text = t.text->CloneComponent();
    auto fade = t.fade->CloneComponent();
    auto& imageCopy = static_cast<Image&>(*image);
    auto& textCopy = static_cast<Text&>(*text);
    auto& fadeCopy = static_cast<FadeGroup&>(*fade);
    EXPECT_EQ(imageCopy.color, Color(1, 0, 0));
    EXPECT_EQ(imageCopy.sliceLeft, 4);
    EXPECT_EQ(textCopy.text, "蘋果");
    EXPECT_EQ(fadeCopy.alpha, 0.25f);
    // Only the copies are changed from here on; the originals are then read again and must still
    // hold the earlier values.
    imageCopy.SetColor(Color(0, 1, 0));
    imageCopy.Edit().sliceLeft = 8;
    textCopy.SetText("企鵝");
    fadeCopy.SetAlpha(1);
    EXPECT_EQ(t.image->color, Color(1, 0, 0));
    EXPECT_EQ(t.image->sliceLeft, 4);
    EXPECT_EQ(t.text->text, "蘋果");
    EXPECT_EQ(t.fade->alpha, 0.25f);
    EXPECT_EQ(imageCopy.color, Color(0, 1, 0));
    // Compares addresses, not values. A field still tied to the original's look could happen to
    // show an equal colour, but it would not be the one inside the copy's own Look().
    EXPECT_EQ(&imageCopy.color, &imageCopy.Look().color);
    EXPECT_EQ(textCopy.text, "企鵝");
}

}  // namespace
}  // namespace nadi
