/*
 * Makes the audio components and the sound asset kind known to the registries, then gives the
 * World's audio module the SDL output if a device is wanted.
 */
#include "host/audio/audio_install.h"

#include "host/audio/audio_module.h"
#include "host/audio/sound_assets.h"
#include "host/core/type_registry.h"
#include "host/scene/assets.h"

namespace host {

void registerAudioTypes() {
    auto& registry = TypeRegistry::instance();
    registry.add<AudioSource>();
    registry.add<AudioListener>();
    registerAssetKind({AudioClip::assetKind, typeid(AudioClip),
                       [](const std::string& name, ContentDiagnostics& diag) -> std::shared_ptr<void> {
                           // The typed pointer converts to shared_ptr<void> and still destroys the
                           // clip as an AudioClip.
                           return loadSound(name, diag);
                       }});
}

void installAudio(World& world, const AudioOptions& options) {
    registerAudioTypes();
    AudioModule& audio = AudioModule::of(world);
    if (options.device) {
        audio.useDevice(openSdlAudioDevice(audio.mixer()));
    }
}

} // namespace host
