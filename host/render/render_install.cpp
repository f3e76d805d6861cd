/*
 * Prepares a world for rendering: it registers the render component types and three asset kinds,
 * makes sure the world has its render module, and may give that module the OpenGL renderer. The
 * asset loaders take a name and return a shared_ptr<void>, so textures, materials and meshes fit
 * one signature. Mesh names pick one of the shared primitives instead of loading anything.
 */
#include "host/render/render_install.h"

#include <SDL2/SDL_video.h>

#include "host/core/type_registry.h"
#include "host/core/world.h"
#include "host/render/camera.h"
#include "host/render/gl_renderer.h"
#include "host/render/light.h"
#include "host/render/material.h"
#include "host/render/mesh_renderer.h"
#include "host/render/particle_system.h"
#include "host/render/primitives.h"
#include "host/render/render_settings.h"
#include "host/render/render_world.h"
#include "host/render/texture_assets.h"
#include "host/scene/assets.h"

namespace host {

void registerRenderTypes() {
    auto& reg = TypeRegistry::instance();
    reg.add<Camera>();
    reg.add<MeshFilter>();
    reg.add<MeshRenderer>();
    reg.add<Light>();
    reg.add<RenderSettings>();
    reg.add<ParticleSystem>();
    registerAssetKind({"texture", typeid(Texture), [](const std::string& name, ContentDiagnostics& diag) {
                           return std::static_pointer_cast<void>(loadTexture(name, diag));
                       }});
    registerAssetKind({"material", typeid(Material), [](const std::string& name, ContentDiagnostics& diag) {
                           return std::static_pointer_cast<void>(loadMaterial(name, diag));
                       }});
    registerAssetKind({"mesh", typeid(Mesh), [](const std::string& name, ContentDiagnostics& diag) {
                           // Yields the cached mesh itself, so two references to "cube" share one
                           // object. An unknown name is reported and gives null.
                           if (auto kind = Primitives::byName(name))
                               return std::static_pointer_cast<void>(Primitives::mesh(*kind));
                           diag.report({"", "",
                                        "expected a mesh: cube, sphere, capsule, cylinder, plane or quad, "
                                        "found \"" +
                                            name + "\""});
                           return std::shared_ptr<void>();
                       }});
}

void installRender(World& world, const RenderOptions& options) {
    registerRenderTypes();
    RenderWorld& rw = RenderWorld::of(world);
    // SDL returns null when no context is current, and the module then keeps the renderer it has.
    // The isNull test means a repeated call does not replace a real renderer set earlier.
    if (!options.headless && SDL_GL_GetCurrentContext() && rw.renderer().isNull())
        rw.setRenderer(makeGlRenderer());
}

} // namespace host
