#pragma once
// GLSL 3.30 programs of the OpenGL renderer.
#include <epoxy/gl.h>

namespace host::gl {

// Links a program from vertex and fragment sources; 0 (after a log line naming `what`) on failure.
GLuint buildProgram(const char* what, const char* vertex, const char* fragment);

// Meshes: lit, unlit, alpha-blended and additive materials; directional, hemisphere-ambient and
// point lights; distance fog.
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
// The sky behind everything: gradient with a sun, or a panorama texture.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Billboards (particles), already in world space, with fog.
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
// GUI triangles in pixels (top-left origin).
extern const char* const kGuiVertex;
extern const char* const kGuiFragment;
} // namespace host::gl
