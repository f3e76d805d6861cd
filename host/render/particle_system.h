#pragma once
// Particles: emitted at a rate and in bursts from a shape, moved by their speed, gravity and
// drag, coloured and sized over their lifetime, drawn as camera-facing billboards. Simulated
// every frame after LateUpdate on scaled time, headless too.
//
// Ranges in content are a number or [min, max] (each particle draws its value between them).
// Bursts: [{"time": 0, "count": 30}, ...]. Colour and size over lifetime: lists of values spread
// evenly over the life (empty: constant). Shapes emit from a sphere (outwards), a cone (around
// the object's forward axis, `shapeAngle` degrees off it) or a box (along forward).
#include <memory>
#include <utility>
#include <vector>

#include "host/core/component.h"
#include "host/core/type_registry.h"
#include "host/math/color.h"
#include "host/math/random.h"
#include "host/render/material.h"
#include "host/render/texture.h"

namespace host {

struct ParticleRange {
    float min = 0, max = 0;
    ParticleRange() = default;
    ParticleRange(float v) : min(v), max(v) {}
    ParticleRange(float lo, float hi) : min(lo), max(hi) {}
};

struct ParticleBurst {
    float time = 0;
    int count = 10;
};

template <>
struct FieldCodec<ParticleRange> : PlainCopy<ParticleRange> {
    static bool read(ParticleRange& out, const nlohmann::json& j, FieldContext& ctx, const std::string& path);
};
template <>
struct FieldCodec<ParticleBurst> : PlainCopy<ParticleBurst> {
    static bool read(ParticleBurst& out, const nlohmann::json& j, FieldContext& ctx, const std::string& path);
};

enum class ParticleShape { Sphere, Cone, Box };
enum class SimulationSpace { Local, World };
enum class ParticleBlend { Alpha, Additive };

template <>
struct EnumNames<ParticleShape> {
    static constexpr std::pair<const char*, ParticleShape> values[] = {
        {"Sphere", ParticleShape::Sphere}, {"Cone", ParticleShape::Cone}, {"Box", ParticleShape::Box}};
};
template <>
struct EnumNames<SimulationSpace> {
    static constexpr std::pair<const char*, SimulationSpace> values[] = {{"Local", SimulationSpace::Local},
                                                                         {"World", SimulationSpace::World}};
};
template <>
struct EnumNames<ParticleBlend> {
    static constexpr std::pair<const char*, ParticleBlend> values[] = {{"Alpha", ParticleBlend::Alpha},
                                                                       {"Additive", ParticleBlend::Additive}};
};

struct Particle {
    Vector3 position; // in the simulation space
    Vector3 velocity;
    float age = 0, lifetime = 1;
    float size = 1, rotation = 0, spin = 0;
    Color color;
};

class ParticleSystem : public Behaviour {
public:
    static constexpr const char* typeName = "ParticleSystem";
    static void Reflect(TypeBuilder<ParticleSystem>& t) {
        t.field("duration", &ParticleSystem::duration);
        t.field("looping", &ParticleSystem::looping);
        t.field("playOnAwake", &ParticleSystem::playOnAwake);
        t.field("startDelay", &ParticleSystem::startDelay);
        t.field("startLifetime", &ParticleSystem::startLifetime);
        t.field("startSpeed", &ParticleSystem::startSpeed);
        t.field("startSize", &ParticleSystem::startSize);
        t.field("startRotation", &ParticleSystem::startRotation);
        t.field("angularVelocity", &ParticleSystem::angularVelocity);
        t.field("startColor", &ParticleSystem::startColor);
        t.field("startColorAlt", &ParticleSystem::startColorAlt);
        t.field("gravityModifier", &ParticleSystem::gravityModifier);
        t.field("drag", &ParticleSystem::drag);
        t.field("emissionRate", &ParticleSystem::emissionRate);
        t.field("bursts", &ParticleSystem::bursts);
        t.field("shape", &ParticleSystem::shape);
        t.field("shapeRadius", &ParticleSystem::shapeRadius);
        t.field("shapeAngle", &ParticleSystem::shapeAngle);
        t.field("shapeBox", &ParticleSystem::shapeBox);
        t.field("simulationSpace", &ParticleSystem::simulationSpace);
        t.field("maxParticles", &ParticleSystem::maxParticles);
        t.field("colorOverLifetime", &ParticleSystem::colorOverLifetime);
        t.field("sizeOverLifetime", &ParticleSystem::sizeOverLifetime);
        t.field("blend", &ParticleSystem::blend);
        t.field("texture", &ParticleSystem::texture);
        t.field("material", &ParticleSystem::material);
        t.method("Play", &ParticleSystem::Play);
        t.method("Stop", &ParticleSystem::Stop);
        t.method("Clear", &ParticleSystem::Clear);
        t.method("Emit", &ParticleSystem::Emit);
    }

    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    float startDelay = 0;
    ParticleRange startLifetime{5};
    ParticleRange startSpeed{5};
    ParticleRange startSize{1};
    ParticleRange startRotation{0};   // degrees
    ParticleRange angularVelocity{0}; // degrees per second
    Color startColor = Color::white();
    Color startColorAlt = Color::clear(); // alpha 0: every particle takes startColor
    float gravityModifier = 0;            // times 9.81 m/s² downwards
    float drag = 0;                       // fraction of speed lost per second
    float emissionRate = 10;              // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1;
    float shapeAngle = 25;
    Vector3 shapeBox{1, 1, 1};
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;
    std::vector<Color> colorOverLifetime;
    std::vector<float> sizeOverLifetime;
    ParticleBlend blend = ParticleBlend::Alpha;
    std::shared_ptr<Texture> texture;   // none: a soft round spot
    std::shared_ptr<Material> material; // overrides blend and texture when set

    void Play();
    // Stops emitting; the particles in flight live out their lives.
    void Stop();
    void Clear();
    void Emit(int count);
    // Playing until stopped, or until a one-shot system has finished and its particles are gone.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const;
    int particleCount() const { return int(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }
    // Advances the system by dt seconds (the render module calls it every frame).
    void Simulate(float dt);
    // A particle's colour and size multipliers at its age.
    Color colorAt(const Particle& p) const;
    float sizeAt(const Particle& p) const;
    // A particle's position in world space.
    Vector3 worldPosition(const Particle& p) const;

    void OnEnable() override;
    void OnDisable() override;
    void onRemoved() override;

private:
    void spawn();
    bool emittingAt(float t) const;

    std::vector<Particle> particles_;
    RandomStream random_{0};
    bool seeded_ = false;
    bool playing_ = false;
    float time_ = 0;      // since Play, including the start delay
    float emitCarry_ = 0; // fractional particles owed by the rate
    bool fresh_ = false;  // no step since Play: bursts at time 0 are due
    bool awakePlayDue_ = false;
};

} // namespace host
