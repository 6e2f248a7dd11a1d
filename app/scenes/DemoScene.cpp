// The demonstration scene: one of everything the game draws (pictures, a
// turned picture, a fill bar, a radial fill, a nine-slice panel, a faded
// group, a particle burst, Chinese labels) and a grid of word buttons to tap
// or to walk with the arrow keys. Each tap plays the click, bursts stars over
// the button and shows the word.
#include "app/SceneRegistry.h"
#include "app/kit/SceneKit.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/FadeGroup.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/ParticleEffect.h"
#include "platform/ui/PointerHandler.h"

namespace nadi {

namespace {

// A picture that follows the finger, to show dragging.
class DemoSticker : public Component, public PointerHandler {
    NADI_COMPONENT(DemoSticker)
public:
    void OnDrag(const PointerEventData& e) override { GetNode().SetWorldPosition(GetNode().WorldPosition() + e.delta); }
};

const char* const kWords[] = {"蘋果", "香蕉", "西瓜", "葡萄", "草莓", "鳳梨", "貓", "狗", "兔子", "熊貓", "大象", "獅子"};

Node* Picture(Node& parent, std::string name, std::string_view path, Vec2 position, float side) {
    Node* n = kit::Place(parent, std::move(name), {0.5f, 0.5f}, position, {side, side});
    Image* img = kit::AddImage(*n, path);
    img->Edit().preserveAspect = true;
    return n;
}

void BuildGallery(Node& root) {
    using namespace kit;
    Node* gallery = Place(root, "Gallery", {0, 0.5f}, {210, -30}, {340, 560});
    AddPanel(*gallery, palette::Cream);  // nine-sliced: the corners keep their radius at any size

    Picture(*gallery, "Apple", "Images/蘋果", {-80, 195}, 110);
    Picture(*gallery, "Banana", "Images/香蕉", {80, 195}, 110);
    Node* rocket = Picture(*gallery, "Rocket", "Images/火箭", {-80, 60}, 110);
    rocket->EditRect().rotation = 25;

    // A radial fill that goes round and round.
    Node* dial = Place(*gallery, "Dial", {0.5f, 0.5f}, {80, 60}, {110, 110});
    AddImage(*dial, "UI/circle", palette::Locked);
    Node* dialFill = Fill(*dial, "Fill", 8);
    Image* radial = AddImage(*dialFill, "UI/circle", palette::Grass);
    radial->Edit().type = Image::Type::Filled;
    radial->Edit().fillMethod = Image::FillMethod::Radial360;
    radial->Edit().fillOrigin = 2;  // from the top, like a clock
    radial->SetFillAmount(0.75f);
    auto round = std::make_shared<AnimationClip>();
    round->name = "Round";
    round->loop = true;
    round->Track(AnimProperty::FillAmount, {{0, 0}, {4, 1}});
    auto* anim = dialFill->AddComponent<Animation>();
    anim->AddClip(round);
    anim->playAutomatically = true;

    Label(*gallery, "BarLabel", "進度", {0.5f, 0.5f}, {0, -30}, {280, 40}, 30);
    Node* bar = Place(*gallery, "Bar", {0.5f, 0.5f}, {0, -75}, {280, 36});
    Image* track = AddImage(*bar, "UI/bar", palette::Locked);
    track->Edit().type = Image::Type::Sliced;
    track->SetSlices(8);
    Node* barFill = Fill(*bar, "Fill", 4);
    Image* fill = AddImage(*barFill, {}, palette::Sun);
    fill->Edit().type = Image::Type::Filled;
    fill->Edit().fillMethod = Image::FillMethod::Horizontal;
    fill->SetFillAmount(0.7f);

    Node* faded = Place(*gallery, "Faded", {0.5f, 0.5f}, {0, -190}, {280, 110});
    auto* group = faded->AddComponent<FadeGroup>();
    group->SetAlpha(0.5f);
    Picture(*faded, "Melon", "Images/西瓜", {-80, 0}, 96);
    Label(*faded, "Text", "半透明", {0.5f, 0.5f}, {55, 0}, {160, 60}, 34);
}

void BuildDemo(Node& root) {
    using namespace kit;
    Backdrop(root);
    Node* sound = SoundNode(root);
    FocusManager* focus = AddFocus(root);

    Node* title = Label(root, "Title", "歡迎來到 nadi", {0.5f, 1}, {0, -60}, {900, 90}, 56);
    title->Get<Text>()->Edit().bold = true;
    auto* titleStates = title->AddComponent<Animator>();
    titleStates->AddState("Idle", clips::Pulse("TitleIdle", 2.0f, true));
    titleStates->AddState("Cheer", clips::Pop("TitleCheer", 0.4f), "Idle");
    titleStates->defaultState = "Idle";

    BuildGallery(root);

    Node* board = Place(root, "Board", {0.5f, 0.5f}, {200, -30}, {800, 560});
    AddPanel(*board, Color(1, 1, 1, 0.85f));
    Node* chosen = Label(*board, "Chosen", "點一個詞", {0.5f, 1}, {0, -55}, {600, 70}, 44);
    Node* grid = Place(*board, "Grid", {0.5f, 0.5f}, {0, -40}, {756, 394});
    auto* layout = grid->AddComponent<GridLayout>();
    layout->cellSize = {180, 122};
    layout->spacing = {12, 14};
    layout->constraint = GridLayout::Constraint::FixedColumnCount;
    layout->constraintCount = 4;

    // Drawn last, over everything.
    Node* burst = Place(root, "Burst", {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto* stars = burst->AddComponent<ParticleEffect>();
    stars->picture = LoadPicture(root, "UI/star");
    stars->color = palette::Sun;
    stars->count = 18;

    Node* sticker = Place(root, "Balloon", {1, 1}, {-60, -62}, {80, 80});
    AddImage(*sticker, "Images/氣球")->Edit().preserveAspect = true;
    sticker->AddComponent<DemoSticker>();

    const ClipRef click = LoadClip(root, "Sounds/click");
    Node* first = nullptr;
    for (const char* word : kWords) {
        const std::string w = word;
        Node* button = MakeButton(*grid, "Word", w, {0.5f, 0.5f}, {0, 0}, layout->cellSize, palette::Cream, {},
                                  "Images/" + w);
        if (Node* label = button->Child("Text")) {
            label->EditRect().Stretch(84, 4, 8, 4);  // beside the icon, not over it
            label->Get<Text>()->Edit().fontSize = 40;
        }
        auto* b = button->Get<Button>();
        b->colors.selected = Color(0.62f, 0.85f, 1.0f, 1);  // plain to see from across the room
        Handle<Node> self(button), label(chosen), effect(burst), heading(title);
        b->AddListener([self, label, effect, heading, click, w] {
            Node* me = self.Get();
            if (!me) return;
            if (Node* s = me->GetEngine()->FindWithTag("Sound"))
                if (auto* source = s->Get<AudioSource>()) source->PlayOneShot(click);
            if (Node* l = label.Get()) l->Get<Text>()->SetText(w);
            if (Node* e = effect.Get()) {
                e->SetWorldPosition(me->WorldCenter());
                e->Get<ParticleEffect>()->Play();
            }
            if (Node* h = heading.Get()) h->Get<Animator>()->Play("Cheer");
        });
        if (!first) first = button;
    }
    focus->firstSelected = Handle<Node>(first);
    focus->SetSelected(first);
    (void)sound;
}

}  // namespace

// The developer's showcase of every kind of drawing: started with
// --scene Nadi_Demo, not listed for players.
NADI_SCENE("Nadi_Demo", BuildDemo, {1280, 720}, false);

}  // namespace nadi
