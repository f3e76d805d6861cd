/*
 * Builds the player's input map in layers and hands it, with the stored volumes, to the world's
 * modules. Each apply call asks for the options again, so calling it after a change is enough;
 * only the content's map is cached.
 */
#include "options/apply_options.h"

#include <optional>

#include "host/audio/audio_module.h"
#include "host/core/world.h"
#include "host/input/input_module.h"
#include "host/scene/content_file.h"
#include "options/key_bindings.h"
#include "options/option_values.h"

namespace game::options {

namespace {
struct ContentInputMap {
    std::optional<host::InputMap> map;
};
} // namespace

const host::InputMap& contentInputMap(host::World& world) {
    auto& cached = world.service<ContentInputMap>();
    // The optional tells a map not yet loaded from one that loaded with faults, so loading happens
    // once per world.
    if (!cached.map) {
        host::ContentDiagnostics diag; // the input module reports the map's faults itself
        cached.map = host::InputMap::load(diag);
    }
    return *cached.map;
}

host::InputMap playerInputMap(host::World& world) {
    // Takes a copy, so bindings and look settings never build up in the cached map.
    host::InputMap map = contentInputMap(world);
    applyStoredBindings(map);
    const OptionValues v = readOptions();
    applyLook(map, v.mouseSensitivity, v.invertY);
    return map;
}

void applyVolumes(host::World& world) {
    const OptionValues v = readOptions();
    host::AudioModule::of(world).setVolumes({v.masterVolume, v.effectsVolume, v.musicVolume});
}

void applyInput(host::World& world) { host::InputModule::of(world).setMap(playerInputMap(world)); }

void applyOptions(host::World& world) {
    applyVolumes(world);
    applyInput(world);
}

} // namespace game::options
