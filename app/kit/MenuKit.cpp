#include "app/kit/MenuKit.h"

#include "platform/ui/Animation.h"
#include "platform/ui/AudioSource.h"
#include "shell/ButtonSound.h"
#include "shell/LockIcon.h"
#include "shell/LockedLevelHint.h"
#include "shell/MusicKeeper.h"
#include "shell/SoundSwitch.h"

namespace nadi::kit {

Node* LevelButton(Node& parent, int level, std::string label, bool open, std::string scene, Vec2 anchor,
                  Vec2 position, Vec2 size, std::string unlockedBy) {
    Node* n = MakeButton(parent, "Button" + std::to_string(level), {}, anchor, position, size, palette::Sun);
    n->Get<Button>()->interactable = open;

    // The label comes first among the children: the level menu writes into
    // the first text label it finds.
    Node* text = n->AddChild("Text");
    text->EditRect().Stretch(10, 34, 10, 10);
    AddText(*text, std::move(label), 34, palette::Ink);
    text->Get<Text>()->Edit().zhuyin = text->Get<Text>()->Edit().keepWhole = true;

    Node* number = Place(*n, "Number", {0.5f, 0}, {0, 22}, {size.x - 20, 32});
    AddText(*number, std::to_string(level), 26, palette::Ink);

    Node* padlock = Place(*n, "Lock", {0.5f, 0.5f}, {0, 12}, {56, 56});
    Decoration(*padlock, "UI/lock");
    padlock->SetActive(!open);

    // Where the padlock was, for a moment after a tap on the locked button.
    // Three short lines: the level to play, the score, what is missing.
    Node* hint = Place(*n, "Hint", {0.5f, 0.5f}, {0, 16}, {size.x - 12, 92});
    Text* hintText = AddText(*hint, "", 24, palette::Ink);
    hintText->Edit().bold = true;
    hint->SetActive(false);

    auto* shake = n->AddComponent<Animation>();
    shake->AddClip(clips::Shake("Shake", 0.4f));

    // Last, so it lies on top and takes the taps (and the focus) the locked
    // button refuses.
    Node* cover = Fill(*n, "LockedCover");
    AddImage(*cover, {}, Color(1, 1, 1, 0));
    cover->AddComponent<Button>();
    cover->SetActive(!open);
    auto* tapHint = cover->AddComponent<LockedLevelHint>();
    tapHint->levelButton = n;
    tapHint->hint = hintText;
    tapHint->previousScene = std::move(unlockedBy);
    OnClickCall(*cover, *tapHint, "Show");

    auto* lock = n->AddComponent<LockIcon>();
    lock->icon = padlock;
    lock->cover = cover;

    NavigateOnClick(*n, std::move(scene), 0.5f);
    return n;
}

Node* MusicNode(Node& root, std::string_view clipPath) {
    Node* n = ServiceNode(root, "Music");
    n->tag = "Music";
    // The keeper comes before the source: a copy that removes itself silences
    // its source before it would start.
    n->AddComponent<MusicKeeper>();
    auto* source = n->AddComponent<AudioSource>();
    source->clip = LoadClip(*n, clipPath);
    source->loop = true;
    source->playOnAwake = true;
    return n;
}

Node* SoundSwitch(Node& parent, std::string name, Vec2 anchor, Vec2 position, float side) {
    Node* back = Place(parent, name + "Back", anchor, position, {side, side});
    Decoration(*back, "UI/circle", palette::Ocean)->Edit().preserveAspect = false;

    // The switch sits on its icon, which takes the taps.
    Node* n = Place(*back, std::move(name), {0.5f, 0.5f}, {0, 0}, {side * 0.65f, side * 0.65f});
    Image* icon = AddImage(*n, "UI/sound_on");
    icon->Edit().preserveAspect = true;
    n->AddComponent<Button>();

    auto* effects = n->AddComponent<nadi::SoundSwitch>();
    effects->iconOn = icon->picture;
    effects->iconOff = LoadPicture(*n, "UI/sound_off");
    auto* music = n->AddComponent<ToggleMusic>();
    music->soundObjectTag = "Music";
    music->iconOn = effects->iconOn;
    music->iconOff = effects->iconOff;
    OnClickCall(*n, *effects, "ToggleSound");
    OnClickCall(*n, *music, "ToggleSound");

    auto* click = n->AddComponent<ButtonSound>();
    click->sound = LoadClip(*n, "Sounds/click");
    return n;
}

}  // namespace nadi::kit
