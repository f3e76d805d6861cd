#pragma once
// A fixed height-field collider. Content sets either "heights" (resolution² values, rows of
// increasing z) or a noise recipe ("noiseSeed", "noiseAmplitude", "noiseFeatureSize",
// "noiseOctaves"); code may set the field directly with setHeightField.
#include <memory>
#include <vector>

#include "host/physics/collider.h"
#include "host/physics/height_field.h"

namespace host {

class TerrainCollider : public Collider {
public:
    static constexpr const char* typeName = "TerrainCollider";
    static void Reflect(TypeBuilder<TerrainCollider>& t);

    // The field in use (built from the fields on first use when none was set in code).
    std::shared_ptr<const HeightField> heightField() const;
    void setHeightField(std::shared_ptr<const HeightField> field);

    float width = 100;
    float length = 100;
    int resolution = 33;
    std::vector<float> heights;
    HeightNoise noise;

    void buildShape(ColliderState& state, const Vector3& scale) const override;
    bool isConvex() const override { return false; }

private:
    mutable std::shared_ptr<const HeightField> field_;
};

} // namespace host
