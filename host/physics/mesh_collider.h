#pragma once
// A fixed collider made of triangles: set in code with setMesh, or from a primitive by name
// (content field "primitive"). Never part of a moving body.
#include <memory>
#include <string>

#include "host/physics/collider.h"
#include "host/physics/collider_mesh.h"

namespace host {

class MeshCollider : public Collider {
public:
    static constexpr const char* typeName = "MeshCollider";
    static void Reflect(TypeBuilder<MeshCollider>& t);

    const std::shared_ptr<const ColliderMesh>& sharedMesh() const { return mesh_; }
    void setMesh(std::shared_ptr<const ColliderMesh> mesh);
    const std::string& primitive() const { return primitive_; }
    // Picks a generated shape by name (see primitiveColliderMesh); "" keeps the current mesh.
    void setPrimitive(const std::string& name);

    void buildShape(ColliderState& state, const Vector3& scale) const override;
    bool isConvex() const override { return false; }

private:
    std::shared_ptr<const ColliderMesh> mesh_;
    std::string primitive_;
};

} // namespace host
