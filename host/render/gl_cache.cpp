/*
 * Keeps one OpenGL copy per mesh and texture, keyed by the asset's address, and uploads again only
 * when the asset at that address or its version has changed. Lookups return references into the
 * maps, which last until sweep or abandon drops the entry. Uploads, sweep and the destructor call
 * OpenGL, so the context that made the names must be current; after abandon the destructor finds
 * nothing to delete.
 */
#include "host/render/gl_cache.h"

#include "host/render/mesh_shading.h"

#include <algorithm>
#include <vector>

namespace host::gl {

GpuCache::~GpuCache() {
    for (auto& [k, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [k, t] : textures_)
        glDeleteTextures(1, &t.name);
}

const GpuMesh& GpuCache::mesh(const std::shared_ptr<const Mesh>& m) {
    GpuMesh& g = meshes_[m.get()];
    // A new mesh can land on a dead one's address, so the key alone proves nothing; the expired
    // weak pointer then locks to null and forces an upload. The mesh itself must not be null.
    if (g.source.lock() == m && g.version == m->version()) return g;
    // A changed mesh keeps its names and only has their contents replaced.
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    g.source = m, g.version = m->version();
    // Interleaved: position 3, normal 3, uv 2, colour 4 floats.
    const auto& v = m->vertices();
    const auto& n = m->normals();
    const auto& uv = m->uv();
    const auto& c = m->colors();
    std::vector<float> data;
    data.reserve(v.size() * 12);
    for (size_t i = 0; i < v.size(); ++i) {
        // Attribute arrays may be shorter than the vertex array; the missing entries get an up
        // normal, zero uv and white.
        Vector3 normal = i < n.size() ? n[i] : Vector3::up();
        Vector2 t = i < uv.size() ? uv[i] : Vector2::zero();
        Color col = i < c.size() ? c[i] : Color::white();
        data.insert(data.end(), {v[i].x, v[i].y, v[i].z, normal.x, normal.y, normal.z, t.x, t.y, col.r, col.g,
                                 col.b, col.a});
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), GL_STATIC_DRAW);
    const GLsizei stride = 12 * sizeof(float);
    // Floats per attribute, at locations 0 to 3: the byte offsets come to 0, 12, 24 and 32 in a
    // 48-byte vertex.
    const int sizes[4] = {3, 3, 2, 4};
    size_t offset = 0;
    for (int a = 0; a < 4; ++a) {
        glEnableVertexAttribArray(GLuint(a));
        glVertexAttribPointer(GLuint(a), sizes[a], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset));
        offset += size_t(sizes[a]) * sizeof(float);
    }
    // The vertex array records this binding, so it must be made while that array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    const auto& tris = m->triangles();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(tris.size() * sizeof(int)), tris.data(), GL_STATIC_DRAW);
    g.indexCount = GLsizei(tris.size());
    // Worked out with each upload, so that these stay in step with the vertices drawn.
    g.flatNormals = flatFaceNormals(*m);
    g.uvPerUnit = uvPerUnitLength(*m);
    glBindVertexArray(0);
    return g;
}

void uploadTexture(const Texture& t) {
    const bool point = t.filterMode == TextureFilter::Point;
    const GLint wrap = t.wrapMode == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    point                                      ? GL_NEAREST
                    : t.filterMode == TextureFilter::Trilinear ? GL_LINEAR_MIPMAP_LINEAR
                                                               : GL_LINEAR_MIPMAP_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Without a size or with too few bytes (a 2 x 2 texture needs 16), a single white texel goes
    // up instead, so OpenGL does not read past the pixels.
    const bool empty =
        t.width() <= 0 || t.height() <= 0 || t.pixels().size() < size_t(t.width()) * t.height() * 4;
    static const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, empty ? 1 : t.width(), empty ? 1 : t.height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, empty ? white : t.pixels().data());
    // The minifying filters chosen above for other textures read mipmaps, which must be built from
    // the level just uploaded.
    if (!point) glGenerateMipmap(GL_TEXTURE_2D);
}

const GpuTexture& GpuCache::textureEntry(const std::shared_ptr<const Texture>& t) {
    GpuTexture& g = textures_[t.get()];
    if (g.source.lock() == t && g.version == t->version()) {
        t->releasePixels(); // read back since it went up (for a GUI picture's cells, say)
        return g;
    }
    if (!g.name) glGenTextures(1, &g.name);
    g.source = t, g.version = t->version();
    glBindTexture(GL_TEXTURE_2D, g.name);
    // Must come before the pixels are released below, as must the scan for holes.
    uploadTexture(*t);
    // Filtering and mipmaps only average texels, so no sample is below half opaque unless a texel is.
    const auto& px = t->pixels();
    const bool complete = px.size() >= size_t(std::max(0, t->width())) * size_t(std::max(0, t->height())) * 4;
    g.hasHoles = false;
    if (complete && t->width() > 0 && t->height() > 0)
        for (size_t i = 3; i < px.size() && !g.hasHoles; i += 4)
            g.hasHoles = px[i] < 128;
    // OpenGL has its own copy now; a texture that can read its pixels back lets ours go.
    t->releasePixels();
    return g;
}

// Deletes the OpenGL names before erasing an entry, which holds the only record of them. Run it
// while no reference to an expired asset's entry is in use, as erasing leaves that reference
// dangling.
void GpuCache::sweep() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.source.expired()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            glDeleteTextures(1, &it->second.name);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace host::gl
