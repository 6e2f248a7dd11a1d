/*
 * Plays clips, animator states and sounds on small fixture scenes, moves time on by stepping the
 * harness and compares the result with values that can be worked out by hand. Grow supplies the
 * clip shared by the animation tests, one second long. Sounds end up in the harness's fake audio
 * service, whose record of what was played is what the audio test reads.
 */
#include <gtest/gtest.h>

#include "platform/fakes/Harness.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Animator.h"
#include "platform/ui/AudioSource.h"
#include "platform/ui/Image.h"

using namespace nadi;

namespace {
ClipPtr Grow() {
    auto c = std::make_shared<AnimationClip>();
    c->name = "Grow";
    c->Track(AnimProperty::Scale, {{0, 1}, {1, 2}});
    // The last argument names the child this track drives. The scale track above names none and
    // drives the node that holds the Animation.
    c->Track(AnimProperty::Alpha, {{0, 1}, {1, 0}}, "Child");
    return c;
}
}  // namespace

TEST(Animation, PlaysOnScaledTimeHoldsTheLastPoseAndRunsBackwards) {
    Harness h;
    h->LoadFixture("S", [](Node& root) {
        Node* n = root.AddChild("N");
        n->AddChild("Child")->AddComponent<Image>();
        n->AddComponent<Animation>()->AddClip(Grow());
    });
    Node* n = h->Find("N");
    auto* anim = n->Get<Animation>();
    EXPECT_FLOAT_EQ(anim->ClipLength("Grow"), 1);
    ASSERT_TRUE(anim->Play());
    h.StepSeconds(0.5);
    // Scale rises from 1 to 2 over one second, so half a second gives 1.5. On this ramp the
    // tolerance of 0.02 equals 0.02 s.
    EXPECT_NEAR(n->rect.localScale.x, 1.5f, 0.02f);
    h->SetTimeScale(0);
    h.StepSeconds(1);
    EXPECT_NEAR(n->rect.localScale.x, 1.5f, 0.02f);
    h->SetTimeScale(1);
    // More than the half second still to play, so the clip ends and the exact values of its last
    // keys must stay in place.
    h.StepSeconds(2);
    EXPECT_FLOAT_EQ(n->rect.localScale.x, 2);
    EXPECT_FLOAT_EQ(n->Child("Child")->Get<Image>()->color.a, 0);
    EXPECT_FALSE(anim->IsPlaying());
    anim->SetSpeed("Grow", -1);
    // Backward play has to start from the end, and Play must keep the time set here. A quarter
    // second later the clip stands at 0.75, which is scale 1.75.
    anim->SetTime("Grow", anim->ClipLength("Grow"));
    anim->Play("Grow");
    h.StepSeconds(0.25);
    EXPECT_NEAR(n->rect.localScale.x, 1.75f, 0.02f);
    // Sample applies the pose at once, with no frame stepped.
    anim->Sample("Grow", 0);
    EXPECT_FLOAT_EQ(n->rect.localScale.x, 1);
    EXPECT_FALSE(anim->Play("Missing"));
}

TEST(Animation, QueuedClipFollowsAndAnimatorReportsItsState) {
    Harness h;
    h->LoadFixture("S", [](Node& root) {
        Node* n = root.AddChild("N");
        auto* a = n->AddComponent<Animation>();
        a->AddClip(Grow());
        auto shrink = std::make_shared<AnimationClip>();
        shrink->name = "Shrink";
        shrink->Track(AnimProperty::Scale, {{0, 2}, {0.5f, 0}});
        a->AddClip(shrink);
        auto* animator = n->AddComponent<Animator>();
        // A state may have no clip. Idle leaves the scale to the Animation on the same node.
        animator->AddState("Idle", nullptr);
        animator->AddState("ObjectHide", shrink);
        animator->defaultState = "Idle";
    });
    Node* n = h->Find("N");
    n->Get<Animation>()->Play("Grow");
    n->Get<Animation>()->PlayQueued("Shrink");
    // Grow takes 1 s and the queued Shrink 0.5 s, so 1.6 s outlasts both and the scale rests at
    // Shrink's last key, 0.
    h.StepSeconds(1.6);
    EXPECT_FLOAT_EQ(n->rect.localScale.x, 0);
    auto* animator = n->Get<Animator>();
    EXPECT_EQ(animator->CurrentState(), "Idle");
    animator->Play("ObjectHide");
    EXPECT_EQ(animator->CurrentState(), "ObjectHide");
}

TEST(Audio, SourcesPlayLoopAndOneShotsThroughTheService) {
    Harness h;
    h->LoadFixture("S", [](Node& root) { root.AddChild("Music")->AddComponent<AudioSource>(); });
    auto* src = h->Find("Music")->Get<AudioSource>();
    src->clip = h.resources->LoadClip("Sounds/music");
    src->loop = true;
    src->volume = 0.5f;
    src->Play();
    src->PlayOneShot(h.resources->LoadClip("Sounds/click"));
    src->PlayOneShot(h.resources->LoadClip("Sounds/click"));
    // One entry for each sound started, in order: the music first, then the two clicks.
    ASSERT_EQ(h.audio->played.size(), 3u);
    EXPECT_TRUE(h.audio->played[0].loop);
    EXPECT_FLOAT_EQ(h.audio->played[0].volume, 0.5f);
    EXPECT_EQ(h.audio->CountOf("click"), 2);
    h.StepSeconds(5);
    EXPECT_TRUE(src->IsPlaying());
    src->Stop();
    EXPECT_FALSE(src->IsPlaying());
}
