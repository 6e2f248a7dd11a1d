// The music keeper, the sound switches and the button sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "app/kit/MenuKit.h"
#include "platform/fakes/Harness.h"
#include "platform/ui/AudioSource.h"
#include "shell/ButtonSound.h"
#include "shell/MusicKeeper.h"
#include "shell/SoundSwitch.h"

using namespace nadi;

// ---- music keeper ----------------------------------------------------------

TEST(MusicKeeper, TheFirstMusicNodeOfTheRunPlaysOnThroughLaterScenes) {
    Harness h;
    h->RegisterScene("Menu", [](Node& root) { kit::MusicNode(root); });
    // Another game's keeper: the rule holds across the variants.
    h->RegisterScene("Quiz", [](Node& root) {
        Node* music = root.AddChild("Music");
        // The same tag as the menu's music, but a different keeper type and clip. Since the source
        // plays on awake, this copy would be heard if it were not removed in time.
        music->tag = "Music";
        music->AddComponent<ZarGlobalMusic>();
        auto* source = music->AddComponent<AudioSource>();
        source->clip = kit::LoadClip(*music, "Sounds/quiz_music");
        source->playOnAwake = true;
    });
    h->RegisterScene("Plain", [](Node& root) { root.AddChild("Nothing"); });

    h->LoadSceneNow("Menu");
    h.Step();
    Handle<Node> first = h->FindWithTag("Music");
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->IsPersistent());
    ASSERT_EQ(h.audio->played.size(), 1u);
    // Holding on to the voice proves that the same playback runs on. A keeper that stopped and
    // restarted its music would pass the node checks but not this one.
    const VoiceId voice = h.audio->played[0].voice;

    for (const char* next : {"Menu", "Quiz", "Plain", "Menu"}) {
        SCOPED_TRACE(next);
        h->LoadScene(next);
        h.StepFrames(2);
        const auto tagged = h->FindAllWithTag("Music");
        ASSERT_EQ(tagged.size(), 1u);
        EXPECT_EQ(tagged[0], first.Get());
        EXPECT_TRUE(h.audio->IsPlaying(voice));
    }
    // Not even a frame of a second copy was heard.
    EXPECT_EQ(h.audio->played.size(), 1u);
}

// A newcomer leaves when any keeper with the tag, itself included, has an instanceTime of 0 or
// less. With 1 kept and 0 arriving it is the newcomer's own value that sends it away; with -1 kept
// and 1 arriving it is the older one's. Only 1 and 1 leave two nodes.
TEST(MusicKeeper, OnlyKeepersAboveZeroAreNotCountedAsOlderCopies) {
    struct Case {
        float keptTime, arrivingTime;
        bool arrivingStays;
    };
    // The arriving node counts itself too, so one keeper at 0 on either side is enough.
    const Case cases[] = {{0, 0, false}, {1, 0, false}, {0, 1, false}, {1, 1, true}, {-1, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.keptTime << " / " << c.arrivingTime);
        Harness h;
        // The returned builder holds the time by value, because it runs only when its scene is
        // loaded, after this call has returned.
        const auto music = [](float instanceTime) {
            return [instanceTime](Node& root) { kit::MusicNode(root)->Get<MusicKeeper>()->instanceTime = instanceTime; };
        };
        h->RegisterScene("First", music(c.keptTime));
        h->RegisterScene("Next", music(c.arrivingTime));
        h->LoadSceneNow("First");
        h.Step();
        h->LoadScene("Next");
        h.StepFrames(2);
        const auto tagged = h->FindAllWithTag("Music");
        EXPECT_EQ(tagged.size(), c.arrivingStays ? 2u : 1u);
        for (Node* node : tagged) EXPECT_TRUE(node->IsPersistent());
    }
}

// ---- sound switch ----------------------------------------------------------

namespace {

struct SwitchScene {
    Handle<Node> sound;
    Handle<Node> button;
};

// A "Sound" source at `volume` and a sound switch button built by the menu kit.
SwitchScene LoadSwitchFixture(Harness& h, float volume) {
    SwitchScene s;
    h->LoadFixture("Fixture", [&](Node& root) {
        s.sound = kit::SoundNode(root);
        s.sound->Get<AudioSource>()->volume = volume;
        s.button = kit::SoundSwitch(root, "SoundSwitch", {0.5f, 0.5f}, {0, 0}, 100);
    });
    // The switch reads the stored value and applies it when it starts, so the frame has to run
    // before callers look at volume or alpha.
    h.Step();
    return s;
}

float Alpha(const SwitchScene& s) { return s.button->Get<Image>()->color.a; }

}  // namespace

// The start state is the stored value if there is one, otherwise the source's own volume. A press
// gives 0 only from exactly 1 and gives 1 from anything else, so 0.5 goes to 1 rather than to 0.
TEST(SoundSwitch, StoresAppliesAndDimsItsStateAndTogglesToOnFirst) {
    struct Case {
        const char* name;
        std::optional<float> stored;
        float sourceVolume;
        float startState;
        float afterPress;
    };
    const Case cases[] = {
        {"first start takes the source's volume", std::nullopt, 1, 1, 0},
        {"first start with a quieter source", std::nullopt, 0.5f, 0.5f, 1},
        {"stored off", 0.0f, 1, 0, 1},
        {"a stored in-between value turns on first", 0.5f, 1, 0.5f, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        // Must come before the fixture loads, since the switch looks for a stored value as it
        // starts.
        if (c.stored) h.settings->SetFloat("SoundVolume", *c.stored);
        SwitchScene s = LoadSwitchFixture(h, c.sourceVolume);
        EXPECT_EQ(h.settings->Find("SoundVolume"), c.startState);  // stored at once
        EXPECT_EQ(s.sound->Get<AudioSource>()->volume, c.startState);
        // Alpha does not follow the volume: every state other than 1 is drawn at 0.5, so a volume
        // of 0 still leaves the button visible.
        EXPECT_EQ(Alpha(s), c.startState == 1 ? 1.0f : 0.5f);

        ASSERT_TRUE(h.Tap(s.button.Get()));
        EXPECT_EQ(h.settings->Find("SoundVolume"), c.afterPress);
        EXPECT_EQ(s.sound->Get<AudioSource>()->volume, c.afterPress);
        EXPECT_EQ(Alpha(s), c.afterPress == 1 ? 1.0f : 0.5f);
        EXPECT_EQ(s.button->Get<Image>()->PictureName(), c.afterPress == 1 ? "sound_on" : "sound_off");
    }
}

TEST(SoundSwitch, TheChoiceCarriesIntoTheNextSceneAndMutesTheKeptMusic) {
    Harness h;
    const auto build = [](Node& root) {
        kit::MusicNode(root);
        kit::SoundNode(root);
        kit::SoundSwitch(root, "SoundSwitch", {0.5f, 0.5f}, {0, 0}, 100);
    };
    h->RegisterScene("A", build);
    h->RegisterScene("B", build);
    h->LoadSceneNow("A");
    h.Step();
    ASSERT_TRUE(h.Tap("SoundSwitch"));
    // Taken in scene A and used again in B, so the later check is on the node that was kept and
    // not on a new copy.
    Handle<Node> music = h->FindWithTag("Music");
    EXPECT_EQ(music->Get<AudioSource>()->volume, 0);

    h->LoadScene("B");
    h.StepFrames(2);
    // Scene B builds its own Sound node, so the silence here comes from the stored choice being
    // applied again at start.
    EXPECT_EQ(h->Find("Sound")->Get<AudioSource>()->volume, 0);
    EXPECT_EQ(h->Find("SoundSwitch")->Get<Image>()->color.a, 0.5f);
    ASSERT_TRUE(h.Tap("SoundSwitch"));  // and back on, in the new scene, for the kept music too
    EXPECT_EQ(music->Get<AudioSource>()->volume, 1);
    EXPECT_EQ(h.settings->Find("SoundVolume"), 1.0f);
}

TEST(SoundSwitch, WithNothingToSwitchItStillStoresAndDims) {
    Harness h;
    KipToggleSound* toggle = nullptr;
    h->LoadFixture("Fixture", [&](Node& root) {
        Node* n = kit::Place(root, "Switch", {0.5f, 0.5f}, {0, 0}, {80, 80});
        kit::AddImage(*n, "UI/sound_on", kit::palette::Ocean);
        toggle = n->AddComponent<KipToggleSound>();
        toggle->soundObjectTag = "";
    });
    h.Step();
    // Called directly, as this node has an image but no button to tap. Nothing is stored
    // beforehand, and a press gives 0 only from 1, so the switch must have started as on.
    toggle->ToggleSound();
    EXPECT_EQ(h.settings->Find("SoundVolume"), 0.0f);
    const Color c = toggle->GetNode().Get<Image>()->color;
    EXPECT_EQ(c, Color(kit::palette::Ocean.r, kit::palette::Ocean.g, kit::palette::Ocean.b, 0.5f));  // only dimmed
}

TEST(SoundSwitch, VariantsSwitchTheirOwnTagAndOnlyToggleMusicLacksStartSound) {
    struct Case {
        const char* name;
        std::function<SoundSwitch*(Node&)> add;
        const char* tag;
        bool startSound;
    };
    const Case cases[] = {
        {"KipToggleSound", [](Node& n) { return n.AddComponent<KipToggleSound>(); }, "Sound", true},
        {"LumToggleSound", [](Node& n) { return n.AddComponent<LumToggleSound>(); }, "Sound", true},
        {"DovToggleSound", [](Node& n) { return n.AddComponent<DovToggleSound>(); }, "Sound", true},
        {"VekToggleSound", [](Node& n) { return n.AddComponent<VekToggleSound>(); }, "Sound", true},
        {"ZarToggleSound", [](Node& n) { return n.AddComponent<ZarToggleSound>(); }, "GameController", true},
        {"ToggleMusic", [](Node& n) { return n.AddComponent<ToggleMusic>(); }, "GameController", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Harness h;
        SoundSwitch* sw = nullptr;
        h->LoadFixture("Fixture", [&](Node& root) {
            // Both tagged sources exist in every case, so a variant that looked for the wrong tag
            // would still find a node and be caught by the tag check.
            kit::SoundNode(root);
            Node* controller = kit::SoundNode(root, "GameController");
            // Only the controller's source has this clip, which lets the count below tell whether
            // that source was the one started.
            controller->Get<AudioSource>()->clip = kit::LoadClip(*controller, "Sounds/quiz_music");
            sw = c.add(*root.AddChild("Switch"));
        });
        h.Step();
        EXPECT_STREQ(sw->TypeName(), c.name);
        ASSERT_TRUE(sw->soundObject);
        EXPECT_EQ(sw->soundObject->tag, c.tag);
        EXPECT_EQ(sw->CallOperation("StartSound"), c.startSound);
        // ZarToggleSound gives 1. KipToggleSound gives 0 because it starts the Sound source, and
        // ToggleMusic gives 0 because it has no StartSound to call. The string_view makes this
        // compare the text; two plain char pointers would compare addresses.
        EXPECT_EQ(h.audio->CountOf("quiz_music"), c.startSound && std::string_view(c.tag) == "GameController" ? 1 : 0);
    }
}

// ---- button sounds ---------------------------------------------------------

TEST(ButtonSound, PlaysOnClickAndEachTimeItsNodeIsShown) {
    Harness h;
    Handle<Node> panel;
    h->LoadFixture("Fixture", [&](Node& root) {
        kit::SoundNode(root);
        Node* b = kit::MakeButton(root, "Button", "OK", {0.5f, 0.5f}, {0, 0}, {200, 100});
        b->AddComponent<KipPlaySound>()->sound = kit::LoadClip(*b, "Sounds/click");
        panel = kit::Place(root, "Panel", {0, 0}, {50, 50}, {10, 10});
        auto* opens = panel->AddComponent<KipPlaySound>();
        opens->sound = kit::LoadClip(*panel, "Sounds/select");
        opens->playOnStart = true;
        // Hidden while the scene is still being built, so its sound is not heard at the start and
        // the count of 0 below holds.
        panel->Hide();
    });
    h.Step();
    ASSERT_TRUE(h.Tap("Button"));
    EXPECT_EQ(h.audio->CountOf("click"), 1);
    EXPECT_EQ(h.audio->CountOf("select"), 0);
    for (int i = 0; i < 2; ++i) {
        panel->Show();
        h.Step();
        // Hiding again makes the next Show a real change. Without it the second round would show a
        // panel already on view, and the count could not reach 2.
        panel->Hide();
    }
    EXPECT_EQ(h.audio->CountOf("select"), 2);
}

// The copy is made from a button that already has its click action. If that action were copied
// along and the copy's own start added another, one tap would play twice.
TEST(ButtonSound, ACopyOfAStartedButtonPlaysOncePerClick) {
    Harness h;
    Handle<Node> original;
    h->LoadFixture("Fixture", [&](Node& root) {
        kit::SoundNode(root);
        original = kit::MakeButton(root, "Button", "OK", {0.25f, 0.5f}, {0, 0}, {200, 100});
        original->AddComponent<KipPlaySound>()->sound = kit::LoadClip(*original, "Sounds/click");
    });
    h.Step();  // started: its click action is on the button
    Node* copy = h->Instantiate(*original.Get());
    copy->name = "Copy";
    // Moved off the original, which it would otherwise cover exactly, so that each tap lands on
    // the button it names.
    copy->EditRect().anchoredPosition = {400, 0};
    h.Step();
    ASSERT_TRUE(h.Tap("Copy"));
    EXPECT_EQ(h.audio->CountOf("click"), 1);
    ASSERT_TRUE(h.Tap("Button"));
    EXPECT_EQ(h.audio->CountOf("click"), 2);
}

TEST(ZarPlaySound, PlaysAtStartAtARandomPitchWithinTheRangeThatStaysOnTheSource) {
    Harness h;
    ZarPlaySound* sound = nullptr;
    h->LoadFixture("Fixture", [&](Node& root) {
        Node* controller = kit::SoundNode(root, "GameController");
        sound = controller->AddComponent<ZarPlaySound>();
        sound->sound = kit::LoadClip(*controller, "Sounds/click");
    });
    h.Step();
    ASSERT_EQ(h.audio->CountOf("click"), 1);  // played when the scene started, without a click
    for (int i = 0; i < 300; ++i) sound->PlaySound();
    // Both begin outside the allowed range on the far side, so the first recorded pitch replaces
    // them both.
    float low = 2, high = 0;
    for (auto& p : h.audio->played) {
        low = std::min(low, p.pitch);
        high = std::max(high, p.pitch);
    }
    EXPECT_GE(low, 0.9f);
    EXPECT_LE(high, 1.1f);
    // The range is 0.2 wide and 301 plays are recorded, the one at start and 300 here, so an even
    // spread falls short of 0.15 only by a vanishing chance.
    EXPECT_GT(high - low, 0.15f);  // spread over the range, not one fixed pitch
    // The pitch is set on the source itself and not put back, so the source still has that of the
    // last play.
    EXPECT_EQ(sound->GetNode().Get<AudioSource>()->pitch, h.audio->played.back().pitch);
}
