/*
 * Keeps the lists of a world's render components and drives particles and drawing from them.
 * Within a frame, afterLateUpdate advances the particle systems, render draws the cameras and
 * endFrame the GUI. A frame renderer is present from construction on, at first the null one, so
 * the drawing steps test isNull and not the pointer.
 */
#include "host/render/render_world.h"

#include "host/core/time.h"
#include "host/core/world.h"
#include "host/gui/gui_draw_list.h"
#include "host/render/camera.h"
#include "host/render/frame_renderer.h"
#include "host/render/mesh_renderer.h"
#include "host/render/particle_system.h"
#include "host/render/render_settings.h"

namespace host {

RenderWorld::RenderWorld(World& world) : world_(world), renderer_(std::make_unique<NullRenderer>()) {}
// Defined here because the header only forward-declares FrameRenderer, and deleting one through
// unique_ptr needs the full type.
RenderWorld::~RenderWorld() = default;

void RenderWorld::add(Renderer* r) {
    if (r->renderListSlot_ >= 0) return;
    r->renderListSlot_ = int(renderers_.size());
    renderers_.push_back(r);
}

void RenderWorld::remove(Renderer* r) {
    const int slot = r->renderListSlot_;
    if (slot < 0 || size_t(slot) >= renderers_.size() || renderers_[size_t(slot)] != r) return;
    // Leaving a hole keeps the slots of all other renderers valid, so nothing has to be shifted or
    // searched here.
    renderers_[size_t(slot)] = nullptr;
    r->renderListSlot_ = -1;
    rendererHoles_ = true;
}

const std::vector<Renderer*>& RenderWorld::renderers() const {
    if (rendererHoles_) {
        // Removing B from A, B, C leaves A, null, C; the next read closes this to A, C and
        // renumbers C from 2 to 1. Without the renumbering, remove would fail its slot check for C
        // and leave it in the list.
        std::erase(renderers_, nullptr);
        for (size_t i = 0; i < renderers_.size(); ++i)
            renderers_[i]->renderListSlot_ = int(i);
        rendererHoles_ = false;
    }
    return renderers_;
}

RenderWorld& RenderWorld::of(World& world) {
    if (auto* m = world.module<RenderWorld>()) return *m;
    return world.addModule<RenderWorld>(world);
}

const RenderSettings& RenderWorld::settings() const {
    static const RenderSettings defaults;
    for (RenderSettings* s : settings_)
        if (s->isActiveAndEnabled()) return *s;
    return defaults;
}

std::vector<Camera*> RenderWorld::camerasByDepth() const {
    std::vector<Camera*> out;
    for (Camera* c : cameras_)
        if (c->isActiveAndEnabled()) out.push_back(c);
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

void RenderWorld::setRenderer(std::unique_ptr<FrameRenderer> r) {
    renderer_ = r ? std::move(r) : std::make_unique<NullRenderer>();
}

void RenderWorld::afterLateUpdate() {
    const float dt = world_.time().deltaTime;
    // A system may be disabled by nothing here, but copy anyway: simulation must not trip over
    // a list that changes underneath it.
    std::vector<ParticleSystem*> systems = particles_;
    for (ParticleSystem* p : systems)
        p->Simulate(dt);
}

void RenderWorld::render() {
    if (!renderer_->isNull()) renderer_->renderCameras(*this);
}

void RenderWorld::endFrame() {
    if (!renderer_->isNull()) renderer_->renderGui(world_.service<GuiDrawList>());
}

} // namespace host
