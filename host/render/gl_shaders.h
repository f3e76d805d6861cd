#pragma once
// GLSL 3.30 programs of the OpenGL renderer.
#include <string>

#include <epoxy/gl.h>

namespace host::gl {

// Links a program from vertex and fragment sources; 0 (after a log line naming `what`) on failure.
GLuint buildProgram(const char* what, const char* vertex, const char* fragment);

// Meshes: lit, unlit, alpha-blended and additive materials; directional, hemisphere-ambient and
// point lights; distance fog. One program per combination of these flags, so that the software
// driver runs no branch a material does not need.
enum MeshVariant : unsigned {
    kMeshLit = 1,
    kMeshAdditive = 2,
    kMeshCutout = 4, // opaque materials whose texture has holes (alpha below one half)
    kMeshPointLights = 8,
    kMeshFogLinear = 16, // fog mode in two bits: 1 linear, 2 exponential, 3 exponential squared
    kMeshFogMask = 48,
    // Lit, with the sun and the ambient worked out per corner and no highlight: for flat-faced
    // meshes where the highlight cannot show (see mesh_shading.h), the same picture.
    kMeshVertexLit = 64,
    kMeshUntextured = 128, // the material has no texture: nothing to sample
    kMeshVariantCount = 256,
};
GLuint buildMeshProgram(unsigned variantFlags);
std::string meshVariantDefines(unsigned variantFlags);
extern const char* const kMeshVertex; // without the version line: see meshVariantDefines
extern const char* const kMeshFragment;
// Links sources that carry no version line, after the version line and the given #defines.
GLuint buildVariant(const char* what, const char* vertex, const char* fragment, const std::string& defines);
// The sky behind everything: gradient (with a sun when SUN is 1), or a panorama texture when
// PANORAMA is 1. Built with buildVariant.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Billboards (particles), already in world space, with fog (FOG 0 none, 1 linear, 2 exponential,
// 3 exponential squared). Built with buildVariant.
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
// GUI triangles in pixels (top-left origin).
extern const char* const kGuiVertex;
extern const char* const kGuiFragment;
extern const char* const kGuiFlatFragment;
extern const char* const kGuiCoverVertex;
extern const char* const kGuiCoverFragment;
// A picture laid over a rectangle of the viewport.
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;
} // namespace host::gl
