#pragma once
// The render module of a World: the cameras, renderers, lights, particle systems and render
// settings that are enabled, the particle simulation (after LateUpdate, headless too) and the
// frame renderer that draws them (cameras in the render step, the GUI list at the end of the frame).
#include <algorithm>
#include <memory>
#include <vector>

#include "host/core/module.h"

namespace host {

class World;
class Camera;
class Renderer;
class Light;
class ParticleSystem;
class RenderSettings;
class FrameRenderer;

class RenderWorld : public WorldModule {
public:
    explicit RenderWorld(World& world);
    ~RenderWorld() override;
    static RenderWorld& of(World& world);

    World& world() const { return world_; }

    // Enabled components on active objects, in the order they were enabled.
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<Renderer*>& renderers() const;
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
    // The first enabled RenderSettings, else the defaults.
    const RenderSettings& settings() const;
    // Cameras sorted by depth (ties keep their order).
    std::vector<Camera*> camerasByDepth() const;

    void add(Camera* c) { addOnce(cameras_, c); }
    void remove(Camera* c) { std::erase(cameras_, c); }
    // Each renderer knows its place in the list, so that a scene of thousands is enabled and
    // switched off without a search per renderer.
    void add(Renderer* r);
    void remove(Renderer* r);
    void add(Light* l) { addOnce(lights_, l); }
    void remove(Light* l) { std::erase(lights_, l); }
    void add(ParticleSystem* p) { addOnce(particles_, p); }
    void remove(ParticleSystem* p) { std::erase(particles_, p); }
    void add(RenderSettings* s) { addOnce(settings_, s); }
    void remove(RenderSettings* s) { std::erase(settings_, s); }

    FrameRenderer& renderer() const { return *renderer_; }
    void setRenderer(std::unique_ptr<FrameRenderer> r);

    void afterLateUpdate() override;
    void render() override;
    void endFrame() override;

private:
    template <class T>
    static void addOnce(std::vector<T*>& v, T* x) {
        if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
    }
    World& world_;
    std::vector<Camera*> cameras_;
    // Removed renderers leave a hole, closed up (order kept) when the list is next read.
    mutable std::vector<Renderer*> renderers_;
    mutable bool rendererHoles_ = false;
    std::vector<Light*> lights_;
    std::vector<ParticleSystem*> particles_;
    std::vector<RenderSettings*> settings_;
    std::unique_ptr<FrameRenderer> renderer_;
};

} // namespace host
