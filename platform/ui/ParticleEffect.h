#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/services/Assets.h"

namespace nadi {

// A burst of small pictures flying out from the node's centre (stars on a
// right answer). Simulated on scaled time; drawn by the renderer.
class ParticleEffect : public Component {
    NADI_COMPONENT(ParticleEffect)
public:
    DrawRole DeclaredRole() const override { return DrawRole::Particles; }
    struct Particle {
        Vec2 position;  // relative to the node's pivot, in the node's space
        Vec2 velocity;
        float age = 0;
        float rotation = 0;
        float spin = 0;
    };
    Picture picture;
    Color color = Color::White();
    int count = 16;
    float lifetime = 0.8f;
    float speed = 300;
    float size = 24;
    float gravity = -400;
    bool playOnEnable = false;

    void Play();
    void Stop() { particles.clear(); }
    bool IsPlaying() const { return !particles.empty(); }
    const std::vector<Particle>& Particles() const { return particles; }

    void OnEnable() override;
    void Update() override;
    bool WantsFrames() const override { return IsPlaying(); }

private:
    std::vector<Particle> particles;
};

}  // namespace nadi
