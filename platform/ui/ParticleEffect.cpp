/*
 * Runs a burst of particles from start to end. Play replaces the list with newly randomised
 * particles, and Update ages, moves and removes them until the list is empty, which is also how
 * IsPlaying turns false.
 */
#include "platform/ui/ParticleEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"

namespace nadi {

void ParticleEffect::Play() {
    Random& rng = GetEngine().Rng();
    particles.clear();
    for (int i = 0; i < count; ++i) {
        const float angle = rng.Range(0.0f, 6.2831853f);
        const float s = speed * rng.Range(0.5f, 1.0f);
        particles.push_back({{0, 0}, {std::cos(angle) * s, std::sin(angle) * s}, 0, rng.Range(0.0f, 360.0f),
                             rng.Range(-180.0f, 180.0f)});
    }
}

void ParticleEffect::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleEffect::Update() {
    const float dt = GetTime().deltaTime;
    for (auto& p : particles) {
        p.age += dt;
        // Velocity changes before position, so this frame's gravity already counts in the move.
        p.velocity.y += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles, [&](auto& p) { return p.age >= lifetime; });
}

}  // namespace nadi
