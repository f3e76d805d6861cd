#pragma once
// The mesh an object shows (MeshFilter) and how it is drawn (MeshRenderer, a Renderer).
//
// Reading `mesh()` or `material()` gives the object a copy of its own on first use, so that
// changes stay on this object; `sharedMesh()` and `sharedMaterial()` change every user at once.
#include <memory>
#include <vector>

#include "host/core/component.h"
#include "host/core/type_registry.h"
#include "host/math/matrix4x4.h"
#include "host/math/ray.h"
#include "host/render/material.h"
#include "host/render/mesh.h"

namespace host {

class MeshFilter : public Component {
public:
    static constexpr const char* typeName = "MeshFilter";
    static void Reflect(TypeBuilder<MeshFilter>& t) {
        t.property<std::shared_ptr<Mesh>>(
            "mesh", [](const MeshFilter& f) { return f.sharedMesh(); },
            [](MeshFilter& f, const std::shared_ptr<Mesh>& m) { f.setSharedMesh(m); });
    }

    std::shared_ptr<Mesh> sharedMesh() const { return mesh_; }
    void setSharedMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m), ownCopy_ = false; }
    // This object's own mesh (copied from the shared one on first use; a new empty one if none).
    std::shared_ptr<Mesh> mesh();
    void setMesh(std::shared_ptr<Mesh> m) { mesh_ = std::move(m), ownCopy_ = true; }

private:
    std::shared_ptr<Mesh> mesh_;
    bool ownCopy_ = false;
};

class Renderer : public Behaviour {
public:
    static constexpr const char* typeName = "Renderer";
    static void Reflect(TypeBuilder<Renderer>& t) {
        t.property<std::shared_ptr<Material>>(
            "material", [](const Renderer& r) { return r.sharedMaterial(); },
            [](Renderer& r, const std::shared_ptr<Material>& m) { r.setSharedMaterial(m); });
        t.property<std::vector<std::shared_ptr<Material>>>(
            "materials", [](const Renderer& r) { return r.sharedMaterials(); },
            [](Renderer& r, const std::vector<std::shared_ptr<Material>>& m) { r.setSharedMaterials(m); });
    }

    std::shared_ptr<Material> sharedMaterial() const { return slots_.empty() ? nullptr : slots_[0].material; }
    void setSharedMaterial(std::shared_ptr<Material> m);
    std::vector<std::shared_ptr<Material>> sharedMaterials() const;
    void setSharedMaterials(const std::vector<std::shared_ptr<Material>>& m);
    // This renderer's own first material, copied from the shared one on first use.
    std::shared_ptr<Material> material();
    void setMaterial(std::shared_ptr<Material> m);
    std::vector<std::shared_ptr<Material>> materials();
    void setMaterials(const std::vector<std::shared_ptr<Material>>& m);

    // World-space box around what the renderer draws.
    virtual Bounds bounds() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void onRemoved() override;

private:
    friend class RenderWorld;
    int renderListSlot_ = -1; // where RenderWorld lists it while it is enabled
    struct Slot {
        std::shared_ptr<Material> material;
        bool own = false;
    };
    std::shared_ptr<Material> ownCopy(Slot& s);
    std::vector<Slot> slots_;
};

class MeshRenderer : public Renderer {
public:
    static constexpr const char* typeName = "MeshRenderer";
    static void Reflect(TypeBuilder<MeshRenderer>& t) { t.inherit<Renderer>(); }

    Bounds bounds() const override;
    // The mesh of the object's MeshFilter, when it has one.
    const Mesh* drawnMesh() const;
};

// A box around b after the transform m.
Bounds transformBounds(const Bounds& b, const Matrix4x4& m);

} // namespace host
