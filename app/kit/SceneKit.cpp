/*
 * Builds scenes in code from small functions that add a child node, set its rectangle, attach
 * components and return the result for the caller to adjust further. The larger helpers are made
 * of the smaller ones: MakeButton and Screen use Place and AddImage, and each picture here is
 * fetched through LoadPicture. OnClickCall and NavigateOnClick work on a node that already has its
 * Button. The clips at the end are short animations written as pairs of time and value, with times
 * scaled to the requested length.
 */
#include "app/kit/SceneKit.h"

#include "shell/SayFocusedWord.h"
#include "shell/SceneNavigation.h"

#include "platform/core/Catalogue.h"
#include "platform/services/IResources.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/FocusScope.h"

namespace nadi::kit {

// Null for an empty path, which is how Backdrop and Screen ask for a plain colour, and also for a
// node that has no engine, since the resources are reached through it.
Picture LoadPicture(Node& anyNode, std::string_view path) {
    if (path.empty() || !anyNode.GetEngine()) return nullptr;
    return anyNode.GetEngine()->Resources().LoadPicture(path);
}

ClipRef LoadClip(Node& anyNode, std::string_view path) {
    if (path.empty() || !anyNode.GetEngine()) return nullptr;
    return anyNode.GetEngine()->Resources().LoadClip(path);
}

Node* Place(Node& parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot) {
    Node* n = parent.AddChild(std::move(name));
    n->EditRect().Place(anchor, position, size, pivot);
    return n;
}

Node* Fill(Node& parent, std::string name, float margin) {
    Node* n = parent.AddChild(std::move(name));
    n->EditRect().Stretch(margin, margin, margin, margin);
    return n;
}

Image* AddImage(Node& node, std::string_view picturePath, Color color) {
    auto* img = node.AddComponent<Image>();
    img->SetPicture(LoadPicture(node, picturePath));
    img->SetColor(color);
    return img;
}

// Sliced with a border of 16, so the corners keep their shape when the panel is stretched to the
// node's size.
Image* AddPanel(Node& node, Color color) {
    Image* img = AddImage(node, "UI/panel", color);
    img->Edit().type = Image::Type::Sliced;
    img->SetSlices(16);
    return img;
}

Text* AddText(Node& node, std::string text, float fontSize, Color color, Alignment alignment) {
    auto* t = node.AddComponent<Text>();
    t->SetText(Shown(text));  // the child sees the catalogue's form of a scene's text
    t->Edit().fontSize = fontSize;
    t->SetColor(color);
    t->Edit().alignment = alignment;
    return t;
}

Node* Backdrop(Node& root, Color color) {
    Node* n = Fill(root, "Background");
    AddImage(*n, {}, color);
    return n;
}

Node* Label(Node& parent, std::string name, std::string text, Vec2 anchor, Vec2 position, Vec2 size,
            float fontSize, Color color) {
    Node* n = Place(parent, std::move(name), anchor, position, size);
    AddText(*n, std::move(text), fontSize, color);
    return n;
}

// The children are named Icon and Text, and callers look them up by these names, as the puzzle's
// popup does to move its labels. Each exists only when its path or label is not empty. Without
// onClick the button has no listener yet, and OnClickCall can add one later.
Node* MakeButton(Node& parent, std::string name, std::string label, Vec2 anchor, Vec2 position, Vec2 size,
                 Color color, std::function<void()> onClick, std::string_view iconPath) {
    Node* n = Place(parent, std::move(name), anchor, position, size);
    Image* bg = AddImage(*n, "UI/button", color);
    bg->Edit().type = Image::Type::Sliced;
    bg->SetSlices(20);
    auto* b = n->AddComponent<Button>();
    if (onClick) b->AddListener(std::move(onClick));
    if (!iconPath.empty()) {
        Node* icon = n->AddChild("Icon");
        // An icon alone is centred; beside a label it sits 12 units from the left edge. For a 560
        // x 130 button the side is 78 and the centre lies at 78 * 0.5 + 12 = 51, so the icon
        // covers 12 to 90.
        const float side = std::min(size.x, size.y) * 0.6f;
        icon->EditRect().Place({label.empty() ? 0.5f : 0.0f, 0.5f}, {label.empty() ? 0 : side * 0.5f + 12, 0},
                               {side, side});
        Decoration(*icon, iconPath);
    }
    if (!label.empty()) {
        Node* t = n->AddChild("Text");
        t->EditRect().Stretch(8, 4, 8, 4);
        // Half the button's height, capped at 44: a height of 60 gives 30, a height of 130 gives
        // 44.
        AddText(*t, std::move(label), std::min(44.0f, size.y * 0.5f), palette::Ink);
    }
    return n;
}

// Returns the full-size shade, not the card, so hiding the result hides both. Content for the card
// goes under the child named Card.
Node* Screen(Node& root, std::string name, Vec2 cardSize, Color card) {
    Node* screen = Fill(root, std::move(name));
    AddImage(*screen, {}, palette::Shade);  // also catches taps meant for what lies beneath
    screen->AddComponent<FocusScope>();     // and keeps the arrow keys on its own buttons
    Node* c = Place(*screen, "Card", {0.5f, 0.5f}, {0, 0}, cardSize);
    AddPanel(*c, card);
    return screen;
}

// Does nothing on a node without a Button. The operation is given by name, so the compiler does
// not notice when the target's operation is renamed.
void OnClickCall(Node& buttonNode, Component& target, std::string operation) {
    if (auto* button = buttonNode.Get<Button>()) button->AddCall(target, std::move(operation));
}

// The SceneNavigation is put on the button's own node, and each call adds another one. It is
// returned so the caller can set more on it.
SceneNavigation* NavigateOnClick(Node& button, std::string scene, float delay, std::string operation) {
    auto* nav = button.AddComponent<SceneNavigation>();
    nav->levelName = std::move(scene);
    nav->soundLoad = LoadClip(button, "Sounds/load");
    nav->loadDelay = delay;
    OnClickCall(button, *nav, std::move(operation));
    return nav;
}

// Not a raycast target, so a tap on an icon reaches the button beneath it.
Image* Decoration(Node& node, std::string_view picturePath, Color color) {
    Image* image = AddImage(node, picturePath, color);
    image->Edit().preserveAspect = true;
    image->raycastTarget = false;
    return image;
}

Node* ServiceNode(Node& root, std::string name) {
    Node* n = root.AddChild(std::move(name));
    n->EditRect().sizeDelta = {0, 0};
    return n;
}

Node* SoundNode(Node& root, std::string tag) {
    Node* n = ServiceNode(root, "Sound");
    n->tag = std::move(tag);
    n->AddComponent<AudioSource>();
    return n;
}

FocusManager* AddFocus(Node& root) {
    FocusManager* focus = AddService<FocusManager>(root, "EventSystem");
    // The word on each button the keys land on is said, for a child who cannot read it.
    focus->GetNode().AddComponent<SayFocusedWord>();
    return focus;
}

namespace clips {

// Swells to 1.25 at 40% of the length and ends at normal size: for 0.5 the peak comes at 0.2.
ClipPtr Pop(std::string name, float length) {
    auto c = std::make_shared<AnimationClip>();
    c->name = std::move(name);
    c->Track(AnimProperty::Scale, {{0, 1}, {length * 0.4f, 1.25f}, {length, 1}});
    return c;
}

ClipPtr Shake(std::string name, float length) {
    auto c = std::make_shared<AnimationClip>();
    c->name = std::move(name);
    // Six equal steps with swings that weaken from 12 to 9 to 4, ending upright. A length of 0.6
    // puts a key every 0.1.
    const float s = length / 6;
    c->Track(AnimProperty::Rotation, {{0, 0}, {s, 12}, {2 * s, -12}, {3 * s, 9}, {4 * s, -9}, {5 * s, 4}, {length, 0}});
    return c;
}

ClipPtr FadeOut(std::string name, float length) {
    auto c = std::make_shared<AnimationClip>();
    c->name = std::move(name);
    c->Track(AnimProperty::Alpha, {{0, 1}, {length, 0}});
    return c;
}

// Ends at scale 0 after a small swell, and does not restore the size.
ClipPtr ShrinkAway(std::string name, float length) {
    auto c = std::make_shared<AnimationClip>();
    c->name = std::move(name);
    c->Track(AnimProperty::Scale, {{0, 1}, {length * 0.3f, 1.1f}, {length, 0}});
    return c;
}

ClipPtr Pulse(std::string name, float length, bool loop) {
    auto c = std::make_shared<AnimationClip>();
    c->name = std::move(name);
    c->loop = loop;
    // Two beats per length; the first and last keys are both 1, so a looping clip repeats without
    // a jump.
    c->Track(AnimProperty::Scale, {{0, 1}, {length * 0.25f, 1.15f}, {length * 0.5f, 1}, {length * 0.75f, 1.15f}, {length, 1}});
    return c;
}

ClipPtr RiseAndFade(std::string name, float rise, float length, float startY) {
    auto c = std::make_shared<AnimationClip>();
    c->name = std::move(name);
    c->Track(AnimProperty::Active, {{0, 1}, {length, 1}});
    // These are positions, not offsets from where the node stands: startY 100 and rise 80 move it
    // from 100 to 180. Alpha stays full for the first 60% so the content can be read before it
    // fades.
    c->Track(AnimProperty::PositionY, {{0, startY}, {length, startY + rise}});
    c->Track(AnimProperty::Alpha, {{0, 1}, {length * 0.6f, 1}, {length, 0}});
    return c;
}

}  // namespace clips
}  // namespace nadi::kit
