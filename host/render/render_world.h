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
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
    // The first enabled RenderSettings, else the defaults.
    const RenderSettings& settings() const;
    // Cameras sorted by depth (ties keep their order).
    std::vector<Camera*> camerasByDepth() const;

    void add(Camera* c) { addOnce(cameras_, c); }
    void remove(Camera* c) { std::erase(cameras_, c); }
    void add(Renderer* r) { addOnce(renderers_, r); }
    void remove(Renderer* r) { std::erase(renderers_, r); }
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
    std::vector<Renderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<ParticleSystem*> particles_;
    std::vector<RenderSettings*> settings_;
    std::unique_ptr<FrameRenderer> renderer_;
};

} // namespace host
