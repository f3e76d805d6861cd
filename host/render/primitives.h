#pragma once
// Built-in meshes, the objects made from them, and terrain from a height field.
//
// Sizes: cube 1 x 1 x 1; sphere diameter 1; capsule and cylinder 2 high and 1 across (along y);
// plane 10 x 10 facing up (+y); quad 1 x 1 facing -z. All centred on the origin.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "host/render/mesh.h"

namespace host {

class GameObject;
class Material;

enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };

struct Primitives {
    // The shared mesh of a primitive (made once per process; renderers copy before changing it).
    static std::shared_ptr<Mesh> mesh(PrimitiveType kind);
    // "cube", "sphere", "capsule", "cylinder", "plane", "quad"; nothing for other names.
    static std::optional<PrimitiveType> byName(std::string_view name);
    // A new object named after the primitive with a MeshFilter and a MeshRenderer using the
    // default material.
    static GameObject& Create(PrimitiveType kind);
    // The light grey lit material new primitives start with.
    static std::shared_ptr<Material> defaultMaterial();
    // What a renderer may draw instead of a shared round primitive (sphere, capsule, cylinder)
    // that stands radiusPixels in radius on screen: a copy with fewer segments around whose
    // silhouette keeps within half a pixel of the full one. Null when the full mesh is needed or
    // the mesh is none of the shared round ones.
    static std::shared_ptr<const Mesh> coarserFor(const Mesh* mesh, float radiusPixels);
};

// A grid of (columns x rows) heights, row-major from the -z edge, spread over size.x by size.z
// and centred on the origin; heights are multiplied by size.y. Texture coordinates run 0..1
// across the whole field; normals follow the slopes.
std::shared_ptr<Mesh> makeTerrainMesh(const std::vector<float>& heights, int columns, int rows, Vector3 size);

} // namespace host
