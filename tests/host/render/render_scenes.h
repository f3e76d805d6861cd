/*
 * Builders for small scenes, each returning a reference to the object or component a test goes on
 * to adjust. They take no world for the objects they create, so a World has to exist first; only
 * the material lookup needs one passed in. The crate scene is put together from the camera, sun
 * and material helpers and registers the render types itself. A test that calls the smaller
 * helpers alone registers them beforehand.
 */
#pragma once
// Small scenes the render tests draw, built in code.
#include "host/core/game_object.h"
#include "host/core/world.h"
#include "host/render/camera.h"
#include "host/render/light.h"
#include "host/render/material.h"
#include "host/render/mesh_renderer.h"
#include "host/render/particle_system.h"
#include "host/render/primitives.h"
#include "host/render/render_install.h"
#include "host/render/render_settings.h"
#include "host/render/render_world.h"
#include "host/scene/assets.h"

namespace rendertest {

// The diagnostics end with the call, so a caller learns of a failed lookup only from the pointer
// it gets back.
inline std::shared_ptr<host::Material> contentMaterial(host::World& world, const std::string& name) {
    host::ContentDiagnostics diag;
    return world.service<host::AssetRegistry>().get<host::Material>(name, diag);
}

inline host::Camera& addCamera(host::Vector3 position, host::Vector3 lookAt, float fov = 60) {
    host::GameObject& go = host::GameObject::Create("Main Camera");
    go.tag = "MainCamera";
    go.transform().setPosition(position);
    // LookAt turns the object from where it stands, so the position has to be set before it.
    go.transform().LookAt(lookAt);
    auto& cam = go.AddComponent<host::Camera>();
    cam.fieldOfView = fov;
    return cam;
}

inline host::Light& addSun(host::Vector3 euler = {50, -30, 0}) {
    host::GameObject& go = host::GameObject::Create("Sun");
    go.transform().setEulerAngles(euler);
    auto& light = go.AddComponent<host::Light>();
    light.intensity = 1.1f;
    return light;
}

// A thick, slow cloud of big soft puffs rising at `at`: many layers over the same pixels, which
// the renderer draws at half size.
inline host::ParticleSystem& addThickSmoke(host::Vector3 at) {
    host::GameObject& smoke = host::GameObject::Create("Smoke");
    smoke.transform().setPosition(at);
    auto& ps = smoke.AddComponent<host::ParticleSystem>();
    ps.startSize = {1.5f, 2.5f};
    ps.startSpeed = {0.2f, 0.6f};
    ps.startColor = host::Color(0.35f, 0.33f, 0.3f, 0.35f);
    // 200 a second living 3 seconds would make 600 puffs; maxParticles holds them at 400, reached
    // after about 2 seconds.
    ps.emissionRate = 200;
    ps.startLifetime = {3, 3};
    ps.maxParticles = 400;
    return ps;
}

// A textured crate on a grass field under the default sky, seen from the south-west.
inline host::GameObject& buildCrateScene(host::World& world) {
    host::registerRenderTypes();
    addCamera({-3.2f, 2.4f, -4.2f}, {0, 0.6f, 0});
    addSun({50, 60, 0});
    auto& settings = host::GameObject::Create("Render Settings").AddComponent<host::RenderSettings>();
    settings.fog = true;
    settings.fogDensity = 0.012f;
    // Fog in the horizon's colour lets the far edge of the ground fade into the sky without a
    // seam.
    settings.fogColor = settings.skyHorizonColor;
    host::GameObject& ground = host::Primitives::Create(host::PrimitiveType::Plane);
    ground.transform().setLocalScale({40, 1, 40});
    ground.GetComponent<host::MeshRenderer>()->setSharedMaterial(contentMaterial(world, "grass"));
    host::GameObject& crate = host::Primitives::Create(host::PrimitiveType::Cube);
    crate.name = "Crate";
    // Half of the 1.2 scale below, so the cube stands on the ground at y = 0 instead of sinking
    // into it.
    crate.transform().setPosition({0, 0.6f, 0});
    crate.transform().setLocalScale({1.2f, 1.2f, 1.2f});
    crate.transform().setEulerAngles({0, 25, 0});
    crate.GetComponent<host::MeshRenderer>()->setSharedMaterial(contentMaterial(world, "crate"));
    return crate;
}

} // namespace rendertest
