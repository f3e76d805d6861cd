#pragma once
// Rendering in a run: component types, asset kinds and the render module.
namespace host {

class World;

struct RenderOptions {
    bool headless = false; // draw nothing, whatever GL context is current
};

// Camera, MeshFilter, MeshRenderer, Light, RenderSettings, ParticleSystem; the texture,
// material and mesh asset kinds. Idempotent.
void registerRenderTypes();
// Adds the render module. Headless runs draw nothing (the null renderer); a window backend
// gives it the OpenGL renderer once it has a context.
void installRender(World& world, const RenderOptions& options);

} // namespace host
