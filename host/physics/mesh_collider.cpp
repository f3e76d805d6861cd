/*
 * Turns a shared triangle mesh into a static Bullet shape. setPrimitive looks up a generated mesh
 * and passes it to setMesh, which announces the change through geometryChanged; buildShape then
 * has the current mesh to copy, scaled, into the ColliderState.
 */
#include "host/physics/mesh_collider.h"

#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/physics/bullet_state.h"

namespace host {

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
    t.inherit<Collider>();
    t.property<std::string>(
        "primitive", [](const MeshCollider& c) { return c.primitive(); },
        [](MeshCollider& c, const std::string& v) { c.setPrimitive(v); });
}

void MeshCollider::setMesh(std::shared_ptr<const ColliderMesh> mesh) {
    mesh_ = std::move(mesh);
    geometryChanged();
}

void MeshCollider::setPrimitive(const std::string& name) {
    // Stored before the lookup, so an unknown name still reads back from primitive() while the
    // previous mesh stays in use.
    primitive_ = name;
    if (name.empty()) return;
    auto mesh = primitiveColliderMesh(name);
    if (!mesh) {
        log::warnf("MeshCollider: no primitive shape named '{}' (cube, plane, quad, sphere)", name);
        return;
    }
    setMesh(std::move(mesh));
}

void MeshCollider::buildShape(ColliderState& state, const Vector3& scale) const {
    if (!mesh_ || mesh_->triangleCount() == 0) return; // nothing to collide with
    auto triangles = std::make_unique<btTriangleMesh>(true, false);
    const auto& v = mesh_->vertices;
    const auto& ix = mesh_->indices;
    int skipped = 0;
    // The bound i + 2 leaves out an incomplete triangle at the end: 7 indices give two triangles.
    for (size_t i = 0; i + 2 < ix.size(); i += 3) {
        if (ix[i] >= v.size() || ix[i + 1] >= v.size() || ix[i + 2] >= v.size()) {
            ++skipped;
            continue;
        }
        triangles->addTriangle(toBt(Vector3::Scale(v[ix[i]], scale)),
                               toBt(Vector3::Scale(v[ix[i + 1]], scale)),
                               toBt(Vector3::Scale(v[ix[i + 2]], scale)), false);
    }
    if (skipped > 0)
        log::warnf("MeshCollider on '{}': {} triangles name vertices that do not exist; left out",
                   gameObject().name, skipped);
    // With no usable triangle the state gets no shape, as for an empty mesh.
    if (triangles->getNumTriangles() == 0) return;
    state.shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
    // The Bullet shape keeps a plain pointer to the triangle data, so the state must own both.
    // Moving the unique_ptr leaves the data at the same address.
    state.meshData = std::move(triangles);
    state.pose.setIdentity();
}

} // namespace host
