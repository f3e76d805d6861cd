#pragma once
// Shows the ground a TerrainCollider on the same object collides with: on waking it builds the
// collider's height field into the object's MeshFilter, with a vertex tint that reads the
// landscape (sand on the flat valley floor, scrub on gentle slopes, bare rock on steep ones,
// paler dust on the crests). The material's texture adds the grain.
#include "host/core/game_object.h"
#include "host/core/type_registry.h"
#include "host/math/color.h"

namespace host {
class Mesh;
struct HeightField;
} // namespace host

namespace game {

class TerrainSurface : public host::Behaviour {
public:
    static constexpr const char* typeName = "TerrainSurface";
    static void Reflect(host::TypeBuilder<TerrainSurface>& t) {
        t.field("sandColor", &TerrainSurface::sandColor);
        t.field("scrubColor", &TerrainSurface::scrubColor);
        t.field("rockColor", &TerrainSurface::rockColor);
        t.field("crestColor", &TerrainSurface::crestColor);
        t.field("rockSlope", &TerrainSurface::rockSlope);
    }

    host::Color sandColor{1.0f, 0.97f, 0.92f};
    host::Color scrubColor{0.74f, 0.74f, 0.56f};
    host::Color rockColor{0.62f, 0.55f, 0.48f};
    host::Color crestColor{0.9f, 0.86f, 0.78f};
    float rockSlope = 0.55f; // rise over run where bare rock takes over

    void Awake() override;

    // The mesh of a height field laid out as the collider lays it out: from (0, 0) to
    // (width, length) in the object's x-z plane.
    std::shared_ptr<host::Mesh> buildMesh(const host::HeightField& field) const;
};

} // namespace game
