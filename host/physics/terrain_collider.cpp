/*
 * Supplies Bullet with a height-field shape taken from a field set in code, a list of heights or a
 * noise recipe, in that order of preference. heightField() settles the source once and caches it
 * in field_; buildShape then scales the samples to the terrain's size and shares ownership of them
 * with the collider's state.
 */
#include "host/physics/terrain_collider.h"

#include "host/core/game_object.h"
#include "host/core/log.h"
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include "host/physics/bullet_state.h"

namespace host {

void TerrainCollider::Reflect(TypeBuilder<TerrainCollider>& t) {
    t.inherit<Collider>();
    t.field("width", &TerrainCollider::width);
    t.field("length", &TerrainCollider::length);
    t.field("resolution", &TerrainCollider::resolution);
    t.field("heights", &TerrainCollider::heights);
    // The unsigned seed travels as an int, so -1 is stored as 4294967295.
    t.property<int>(
        "noiseSeed", [](const TerrainCollider& c) { return int(c.noise.seed); },
        [](TerrainCollider& c, int v) { c.noise.seed = uint32_t(v); });
    t.property<float>(
        "noiseAmplitude", [](const TerrainCollider& c) { return c.noise.amplitude; },
        [](TerrainCollider& c, float v) { c.noise.amplitude = v; });
    t.property<float>(
        "noiseFeatureSize", [](const TerrainCollider& c) { return c.noise.featureSize; },
        [](TerrainCollider& c, float v) { c.noise.featureSize = v; });
    t.property<int>(
        "noiseOctaves", [](const TerrainCollider& c) { return c.noise.octaves; },
        [](TerrainCollider& c, int v) { c.noise.octaves = v; });
}

std::shared_ptr<const HeightField> TerrainCollider::heightField() const {
    // Once cached, the field no longer follows edits to width, heights or noise; setHeightField
    // replaces it, and passing null makes the next call build it afresh.
    if (field_) return field_;
    size_t samples = size_t(std::max(resolution, 0)) * size_t(std::max(resolution, 0));
    if (!heights.empty()) {
        HeightField f;
        f.width = width;
        f.length = length;
        f.resolution = resolution;
        f.heights = heights;
        if (!f.valid()) {
            log::warnf("TerrainCollider on '{}': {} heights given, {} expected (resolution {} squared); "
                       "using a flat field",
                       gameObject().name, heights.size(), samples, resolution);
            // Two samples a side is the smallest grid with a cell, so the fallback is one flat
            // square of the same width and length.
            f.resolution = 2;
            f.heights.assign(4, 0.0f);
        }
        field_ = std::make_shared<const HeightField>(std::move(f));
    } else {
        field_ = std::make_shared<const HeightField>(
            makeNoiseHeightField(width, length, std::max(resolution, 2), noise));
    }
    return field_;
}

void TerrainCollider::setHeightField(std::shared_ptr<const HeightField> field) {
    field_ = std::move(field);
    geometryChanged();
}

void TerrainCollider::buildShape(ColliderState& state, const Vector3& scale) const {
    auto field = heightField();
    if (!field || !field->valid()) return;
    float lo = field->minHeight(), hi = field->maxHeight();
    // A flat field at height 0 gets the range 0 to 0.001, which gives its bounds some thickness.
    if (hi - lo < 1e-3f) hi = lo + 1e-3f;
    auto shape = std::make_unique<btHeightfieldTerrainShape>(field->resolution, field->resolution,
                                                             field->heights.data(), lo, hi, 1, false);
    // Bullet spaces samples one unit apart, so scaling stretches them: 33 samples over 100 units
    // make 32 cells of 3.125. The pose then undoes the centring: at scale 1, a width of 100 shifts
    // x by 50, and heights from 2 to 6 shift y by 4.
    float cellX = field->width / float(field->resolution - 1),
          cellZ = field->length / float(field->resolution - 1);
    shape->setLocalScaling(btVector3(cellX * scale.x, scale.y, cellZ * scale.z));
    // Bullet centres the field on its bounds; ours starts at the object's origin.
    state.pose = btTransform(
        btQuaternion::getIdentity(),
        btVector3(field->width * 0.5f * scale.x, (lo + hi) * 0.5f * scale.y, field->length * 0.5f * scale.z));
    state.shape = std::move(shape);
    // Bullet keeps a bare pointer to the samples, so the state must hold the field for as long as
    // the shape exists, even after setHeightField drops it here.
    state.heightData = field;
}

} // namespace host
