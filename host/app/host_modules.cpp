#include "host/app/host_modules.h"

#include "host/anim/anim_install.h"
#include "host/app/options.h"
#include "host/audio/audio_install.h"
#include "host/core/transform.h"
#include "host/core/type_registry.h"
#include "host/core/world.h"
#include "host/gui/gui_install.h"
#include "host/input/input_install.h"
#include "host/physics/physics_install.h"

namespace host {

void registerHostTypes() {
    TypeRegistry::instance().add<Transform>();
    registerInputTypes();
    registerAudioTypes();
    registerAnimTypes();
    registerPhysicsTypes();
    registerGuiTypes();
}

// Input first: the other modules read this frame's input in their own hooks.
void installHostModules(World& world, const AppOptions& options) {
    installInput(world, options);
    installAudio(world, options);
    installPhysics(world, options); // after input: it reads this frame's pointer events
    installAnim(world, options);
    installGui(world, options);
}

} // namespace host
