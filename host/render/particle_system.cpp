/*
 * Reads particle settings from JSON and simulates a particle system on the CPU. Enabling registers
 * the system with the world's RenderWorld; after that Simulate drives it: living particles age and
 * move first, then the time that has passed is turned into new ones through Emit and spawn, so a
 * newborn first moves on the next step. Playing state and particles are separate: stopping ends
 * emission while Simulate still ages what is in flight. colorAt, sizeAt and worldPosition derive a
 * particle's current look without changing it.
 */
#include "host/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "host/core/game_object.h"
#include "host/core/world.h"
#include "host/math/mathf.h"
#include "host/render/render_world.h"

namespace host {

bool FieldCodec<ParticleRange>::read(ParticleRange& out, const nlohmann::json& j, FieldContext& ctx,
                                     const std::string& path) {
    if (j.is_number()) return out = ParticleRange(j.get<float>()), true;
    if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number())
        return out = ParticleRange(j[0].get<float>(), j[1].get<float>()), true;
    ctx.expected(path, "a number or a range [min, max], found " + jsonKind(j));
    return false;
}

bool FieldCodec<ParticleBurst>::read(ParticleBurst& out, const nlohmann::json& j, FieldContext& ctx,
                                     const std::string& path) {
    // The contains checks must come first, since indexing a const json object with a missing key
    // is undefined. A count of 30 passes, 30.0 does not.
    if (j.is_object() && j.contains("time") && j.contains("count") && j["time"].is_number() &&
        j["count"].is_number_integer()) {
        out.time = j["time"].get<float>(), out.count = j["count"].get<int>();
        return true;
    }
    ctx.expected(path, "a burst {\"time\": seconds, \"count\": particles}, found " + jsonKind(j));
    return false;
}

namespace {
// Each system's stream follows the run's seed (the global stream as it stands, read without
// drawing from it) and the system's own object, so that --seed governs the particles too and a
// run is the same however many runs the process made before.
uint32_t seedFor(ObjectId id) {
    const RandomState s = Random::state();
    uint32_t h = 0x5eedu ^ (id.index * 0x9e3779b9u); // slots, unlike generations, start afresh in each World
    for (uint32_t word : s.s)
        h = (h ^ word) * 0x01000193u;
    return h;
}
// A fixed value takes nothing from the stream, so turning a field into a true range shifts every
// later draw of the system.
float draw(RandomStream& r, const ParticleRange& range) {
    return range.min == range.max ? range.min : r.Range(range.min, range.max);
}
} // namespace

void ParticleSystem::OnEnable() {
    RenderWorld::of(gameObject().world()).add(this);
    awakePlayDue_ = true; // decided at the first step, once code or content has set playOnAwake
}
void ParticleSystem::OnDisable() { RenderWorld::of(gameObject().world()).remove(this); }
void ParticleSystem::onRemoved() { RenderWorld::of(gameObject().world()).remove(this); }

// Does nothing while playing_ is set, which includes the tail of a one-shot whose last particles
// are still alive; call Stop first to restart. Particles in flight are kept.
void ParticleSystem::Play() {
    awakePlayDue_ = false;
    if (playing_) return;
    playing_ = true;
    time_ = 0, emitCarry_ = 0, fresh_ = true;
}

void ParticleSystem::Stop() {
    // Without this, a Stop before the first step would be undone by playOnAwake.
    awakePlayDue_ = false;
    playing_ = false;
}

void ParticleSystem::Clear() { particles_.clear(); }

bool ParticleSystem::emittingAt(float t) const {
    float active = t - startDelay;
    return playing_ && active >= 0 && (looping || active < duration);
}

bool ParticleSystem::isEmitting() const { return emittingAt(time_); }

// Works on a stopped system too; a count of zero or less adds nothing.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        spawn();
}

void ParticleSystem::spawn() {
    // Particles over the cap are dropped, not owed: the caller has already taken them off
    // emitCarry_.
    if (int(particles_.size()) >= std::max(0, maxParticles)) return;
    if (!seeded_) random_.InitState(seedFor(id())), seeded_ = true;
    Vector3 pos, dir;
    switch (shape) {
    case ParticleShape::Sphere:
        pos = random_.insideUnitSphere() * shapeRadius;
        // Too near the centre a position gives no reliable direction, so one is drawn; a
        // shapeRadius of 0 always ends here.
        dir = pos.sqrMagnitude() > 1e-8f ? pos.normalized() : random_.onUnitSphere();
        break;
    case ParticleShape::Cone: {
        Vector2 disc = random_.insideUnitCircle();
        pos = Vector3(disc.x, disc.y, 0) * shapeRadius;
        // The clamp keeps the tangent finite. At 45 degrees spread is 1, so a rim point (1, 0)
        // leaves along (1, 0, 1), 45 degrees off forward.
        float spread = std::tan(Mathf::Clamp(shapeAngle, 0.0f, 89.0f) * Mathf::Deg2Rad);
        // Particles leave the rim at the full angle and the centre straight ahead.
        dir = Vector3(disc.x * spread, disc.y * spread, 1).normalized();
        break;
    }
    case ParticleShape::Box:
        pos = Vector3(random_.Range(-0.5f, 0.5f) * shapeBox.x, random_.Range(-0.5f, 0.5f) * shapeBox.y,
                      random_.Range(-0.5f, 0.5f) * shapeBox.z);
        dir = Vector3::forward();
        break;
    }
    Particle p;
    float speed = draw(random_, startSpeed);
    // World particles are placed once, at birth, and ignore later moves of the object; local ones
    // follow it through worldPosition.
    if (simulationSpace == SimulationSpace::World) {
        p.position = transform().TransformPoint(pos);
        p.velocity = transform().TransformDirection(dir) * speed;
    } else {
        p.position = pos, p.velocity = dir * speed;
    }
    // The floor keeps the age / lifetime divisions in colorAt and sizeAt defined.
    p.lifetime = std::max(0.001f, draw(random_, startLifetime));
    p.size = draw(random_, startSize);
    p.rotation = draw(random_, startRotation);
    p.spin = draw(random_, angularVelocity);
    p.color = startColorAlt.a > 0 ? Color::Lerp(startColor, startColorAlt, random_.value()) : startColor;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (awakePlayDue_) {
        awakePlayDue_ = false;
        if (playOnAwake) Play();
    }
    if (dt < 0) dt = 0;
    const float fall = 9.81f * gravityModifier * dt;
    // Clamped so that strong drag stops a particle instead of reversing it: drag 20 at dt 0.1
    // would give -1.
    const float keep = std::max(0.0f, 1 - drag * dt);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put, because that particle has not been
            // stepped yet. Order in the list is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity.y -= fall;
        p.velocity *= keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }
    if (!playing_) return;

    // Time inside the delay does not count: with a delay of 1, a step from 0.9 to 1.1 emits for
    // 0.1 seconds.
    float before = std::max(0.0f, time_ - startDelay);
    time_ += dt;
    float now = time_ - startDelay;
    if (now >= 0) {
        float end = looping ? now : std::min(now, duration);
        if (end > before || fresh_) {
            emitCarry_ += emissionRate * std::max(0.0f, end - before);
            // The fraction is carried over: at 10 a second and steps of 0.0625, the first step
            // owes 0.625 and emits none, the second owes 1.25, emits one and keeps 0.25.
            int n = int(emitCarry_);
            emitCarry_ -= float(n);
            Emit(n);
            if (duration > 0) {
                int firstCycle = int(std::floor(before / duration)),
                    lastCycle = int(std::floor(end / duration));
                // When end reaches duration the division gives cycle 1, which would fire a time 0
                // burst again.
                if (!looping) firstCycle = lastCycle = 0;
                for (int k = firstCycle; k <= lastCycle; ++k)
                    for (const auto& b : bursts) {
                        float at = k * duration + b.time;
                        // Steps cover (before, end], so a burst on a boundary fires once; the
                        // first step also includes its start. Looping with duration 5, a step from
                        // 4.9 to 5.1 fires the time 0 burst of cycle 1, at 5.
                        bool after = fresh_ && k == 0 ? at >= before : at > before;
                        if (after && at <= end) Emit(b.count);
                    }
            }
            fresh_ = false;
        }
        // Checked after emission, so particles born in the final step keep the system playing.
        if (!looping && now >= duration && particles_.empty()) playing_ = false;
    }
}

Color ParticleSystem::colorAt(const Particle& p) const {
    Color c = p.color;
    // The guard also protects size() - 1 from wrapping. With three colours, a quarter of the life
    // gives t = 0.5, halfway between the first two; at the end i and j both stop at the last.
    if (!colorOverLifetime.empty()) {
        float t = Mathf::Clamp01(p.age / p.lifetime) * float(colorOverLifetime.size() - 1);
        size_t i = std::min(size_t(t), colorOverLifetime.size() - 1);
        size_t j = std::min(i + 1, colorOverLifetime.size() - 1);
        c = c * Color::Lerp(colorOverLifetime[i], colorOverLifetime[j], t - float(i));
    }
    return c;
}

float ParticleSystem::sizeAt(const Particle& p) const {
    float s = p.size;
    if (!sizeOverLifetime.empty()) {
        float t = Mathf::Clamp01(p.age / p.lifetime) * float(sizeOverLifetime.size() - 1);
        size_t i = std::min(size_t(t), sizeOverLifetime.size() - 1);
        size_t j = std::min(i + 1, sizeOverLifetime.size() - 1);
        s *= Mathf::LerpUnclamped(sizeOverLifetime[i], sizeOverLifetime[j], t - float(i));
    }
    return s;
}

Vector3 ParticleSystem::worldPosition(const Particle& p) const {
    return simulationSpace == SimulationSpace::World ? p.position : transform().TransformPoint(p.position);
}

} // namespace host
