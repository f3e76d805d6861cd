/*
 * Puts the host together: component types go into the process-wide registry, recipe textures and
 * sounds are baked ahead, and the modules are installed into a World. The order of the installs
 * matters, because modules read what earlier ones prepared in the same frame. AppOptions is cut
 * into the small option sets that the modules and the window take.
 */
#include "host/app/host_modules.h"

#include <mutex>

#include "host/anim/anim_install.h"
#include "host/app/options.h"
#include "host/audio/audio_install.h"
#include "host/audio/sound_assets.h"
#include "host/core/parallel.h"
#include "host/core/transform.h"
#include "host/core/type_registry.h"
#include "host/core/world.h"
#include "host/gui/gui_install.h"
#include "host/input/input_install.h"
#include "host/kits/ads/ads_install.h"
#include "host/kits/fps/fps_install.h"
#include "host/kits/touch/touch_install.h"
#include "host/kits/waypoints/waypoints_install.h"
#include "host/physics/physics_install.h"
#include "host/physics/pointer_ray.h"
#include "host/render/camera.h"
#include "host/render/render_install.h"
#include "host/render/texture_assets.h"

namespace host {

void registerHostTypes() {
    TypeRegistry::instance().add<Transform>();
    registerInputTypes();
    registerAudioTypes();
    registerAnimTypes();
    registerPhysicsTypes();
    registerGuiTypes();
    registerRenderTypes();
    registerWaypointTypes();
    registerTouchTypes();
    registerFpsTypes();
}

size_t bakeRecipesAhead(int threads) {
    std::vector<BakeJob> jobs = textureBakeJobs(threads);
    // Sound jobs join the texture jobs in one list, so a single run shares the threads between
    // both kinds.
    for (auto& job : soundBakeJobs())
        jobs.push_back(std::move(job));
    return runBakeJobs(std::move(jobs), threads);
}

// Input first: the other modules read this frame's input in their own hooks.
void installHostModules(World& world, const AppOptions& options) {
    if (!options.headless) {
        static std::once_flag baked;
        // The flag is static, so later Worlds in the same process skip the bake. A second thread
        // arriving during it waits until it is done.
        std::call_once(baked, [] { bakeRecipesAhead(loadingThreads()); });
    }
    installInput(world, {.headless = options.headless,
                         .inputScript = options.inputScript,
                         .recordFile = options.recordFile,
                         .touchMouse = options.touchMouse});
    // A headless run still gets the audio module, only without a device.
    installAudio(world, {.device = !options.headless});
    installPhysics(world); // after input: it reads this frame's pointer events
    installAnim(world);
    installGui(world);
    installRender(world, {.headless = options.headless});
    installWaypoints(world);
    // After input: the controls read its touches. A replayed script brings its own tilt, and
    // headless runs have no devices.
    installTouch(world, {.touchMouse = options.touchMouse,
                         .readSensor = !options.headless && options.inputScript.empty()});
    installAds(world);
    installFps(world);
    // Presses on colliders are aimed through the main camera.
    world.service<PointerRaySource>().ray = [](Vector2 screen, Ray& out) {
        // The camera is looked up at each press and not captured, so the ray follows whichever
        // camera is the main one at that moment.
        Ref<Camera> camera = Camera::main();
        // Without a main camera the answer is false and out is left untouched.
        if (!camera) return false;
        out = camera->ScreenPointToRay({screen.x, screen.y, 0});
        return true;
    };
}

WindowOptions windowOptionsOf(const AppOptions& o) {
    // Named initialisers must stand in the order WindowOptions declares its members, so a new
    // field has to be put in its matching place.
    return {.width = o.width,
            .height = o.height,
            .fullscreen = o.fullscreen,
            .vsync = o.vsync,
            .dataDir = o.dataDir,
            .screenshots = o.screenshots};
}

} // namespace host
