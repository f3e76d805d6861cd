#pragma once
// GPU copies of meshes and textures, uploaded on first use and again when their version
// changes; copies of assets that no longer exist are let go every so often.
#include <memory>
#include <unordered_map>
#include <vector>

#include <epoxy/gl.h>

#include "host/render/mesh.h"
#include "host/render/texture.h"

namespace host::gl {

struct GpuMesh {
    std::weak_ptr<const Mesh> source;
    uint64_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    // Its face normals when every triangle is flat (see flatFaceNormals); empty when curved.
    std::vector<Vector3> flatNormals;
    float uvPerUnit = 0; // see uvPerUnitLength
};

struct GpuTexture {
    std::weak_ptr<const Texture> source;
    uint64_t version = 0;
    GLuint name = 0;
    bool hasHoles = false; // some texel is less than half opaque: opaque materials cut it out
};

class GpuCache {
public:
    ~GpuCache();
    const GpuMesh& mesh(const std::shared_ptr<const Mesh>& m);
    GLuint texture(const std::shared_ptr<const Texture>& t) { return textureEntry(t).name; }
    const GpuTexture& textureEntry(const std::shared_ptr<const Texture>& t);
    // Releases copies whose asset is gone.
    void sweep();
    // Forgets every copy without touching OpenGL (its context is gone).
    void abandon() { meshes_.clear(), textures_.clear(); }

private:
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const Texture*, GpuTexture> textures_;
};

// Sets filtering and wrapping and uploads the pixels into the bound 2D texture.
void uploadTexture(const Texture& t);

} // namespace host::gl
