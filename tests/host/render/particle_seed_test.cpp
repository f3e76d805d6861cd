// Particle streams follow the run's seed: the same seed gives the same particles in every World
// of the process, another seed other particles.
#include <vector>

#include <gtest/gtest.h>

#include "host/core/game_object.h"
#include "host/core/world.h"
#include "host/math/random.h"
#include "host/render/particle_system.h"

namespace {

using namespace host;

std::vector<float> emitted(uint32_t seed) {
    World world;
    Random::InitState(seed);
    auto& ps = GameObject::Create("Fx").AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.emissionRate = 0;
    ps.shape = ParticleShape::Sphere;
    ps.shapeRadius = 1;
    ps.Emit(4);
    std::vector<float> out;
    for (const auto& p : ps.particles())
        out.insert(out.end(), {p.position.x, p.position.y, p.position.z, p.velocity.x});
    return out;
}

TEST(ParticleSeed, TheRunsSeedDecidesTheParticles) {
    const auto first = emitted(1);
    ASSERT_EQ(first.size(), 16u);
    EXPECT_EQ(emitted(1), first) << "a later World with the same seed";
    EXPECT_NE(emitted(2), first) << "another seed";
}

} // namespace
