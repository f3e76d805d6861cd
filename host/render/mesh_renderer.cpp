/*
 * Gives objects private copies of shared meshes and materials on demand and finds the world box of
 * a drawn mesh. A flag beside each pointer decides: while it is false, mesh(), material() or
 * materials() first swaps the shared asset for a copy, and later calls return that same copy.
 * Setting a shared asset clears the flag. Enabling a renderer lists it in its world's RenderWorld;
 * disabling or removal takes it out.
 */
#include "host/render/mesh_renderer.h"

#include <cmath>

#include "host/core/game_object.h"
#include "host/core/world.h"
#include "host/render/render_world.h"

namespace host {

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!ownCopy_) {
        mesh_ = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
        // The check keeps a copy of a copy from gaining the suffix twice; an unnamed mesh stays
        // unnamed.
        if (!mesh_->name.empty() && mesh_->name.find(" (Instance)") == std::string::npos)
            mesh_->name += " (Instance)";
        ownCopy_ = true;
    }
    return mesh_;
}

void Renderer::setSharedMaterial(std::shared_ptr<Material> m) {
    if (slots_.empty()) slots_.emplace_back();
    slots_[0] = {std::move(m), false};
}

std::vector<std::shared_ptr<Material>> Renderer::sharedMaterials() const {
    std::vector<std::shared_ptr<Material>> out;
    for (const auto& s : slots_)
        out.push_back(s.material);
    return out;
}

void Renderer::setSharedMaterials(const std::vector<std::shared_ptr<Material>>& m) {
    slots_.clear();
    for (const auto& x : m)
        slots_.push_back({x, false});
}

std::shared_ptr<Material> Renderer::ownCopy(Slot& s) {
    if (!s.own) {
        s.material = s.material ? std::make_shared<Material>(*s.material) : std::make_shared<Material>();
        if (s.material->name.find(" (Instance)") == std::string::npos) s.material->name += " (Instance)";
        s.own = true;
    }
    return s.material;
}

std::shared_ptr<Material> Renderer::material() {
    if (slots_.empty()) slots_.emplace_back();
    return ownCopy(slots_[0]);
}

void Renderer::setMaterial(std::shared_ptr<Material> m) {
    if (slots_.empty()) slots_.emplace_back();
    // Marked as own, so material() hands back this very object without copying it.
    slots_[0] = {std::move(m), true};
}

std::vector<std::shared_ptr<Material>> Renderer::materials() {
    std::vector<std::shared_ptr<Material>> out;
    for (auto& s : slots_)
        out.push_back(ownCopy(s));
    return out;
}

void Renderer::setMaterials(const std::vector<std::shared_ptr<Material>>& m) {
    slots_.clear();
    for (const auto& x : m)
        slots_.push_back({x, true});
}

void Renderer::OnEnable() { RenderWorld::of(gameObject().world()).add(this); }
void Renderer::OnDisable() { RenderWorld::of(gameObject().world()).remove(this); }
void Renderer::onRemoved() { RenderWorld::of(gameObject().world()).remove(this); }

// The returned pointer owns nothing and is good only while the filter or another holder keeps the
// mesh.
const Mesh* MeshRenderer::drawnMesh() const {
    auto f = GetComponent<MeshFilter>();
    return f ? f->sharedMesh().get() : nullptr;
}

Bounds transformBounds(const Bounds& b, const Matrix4x4& m) {
    Vector3 c = m.MultiplyPoint3x4(b.center);
    Vector3 e;
    // Absolute values keep the terms from cancelling, so the box covers every corner: a quarter
    // turn about y takes extents (1, 2, 3) to (3, 2, 1).
    for (int i = 0; i < 3; ++i)
        e[i] = std::abs(m(i, 0)) * b.extents.x + std::abs(m(i, 1)) * b.extents.y +
               std::abs(m(i, 2)) * b.extents.z;
    Bounds out;
    out.center = c, out.extents = e;
    return out;
}

Bounds MeshRenderer::bounds() const {
    const Mesh* m = drawnMesh();
    Bounds local = m ? m->bounds() : Bounds();
    return transformBounds(local, transform().localToWorldMatrix());
}

} // namespace host
