#include "host/audio/audio_install.h"

#include <mutex>

#include "host/audio/audio_module.h"
#include "host/audio/sound_assets.h"
#include "host/core/parallel.h"
#include "host/core/type_registry.h"
#include "host/scene/assets.h"

namespace host {

void registerAudioTypes() {
    auto& registry = TypeRegistry::instance();
    registry.add<AudioSource>();
    registry.add<AudioListener>();
    registerAssetKind({AudioClip::assetKind, typeid(AudioClip),
                       [](const std::string& name, ContentDiagnostics& diag) -> std::shared_ptr<void> {
                           return loadSound(name, diag);
                       }});
}

void installAudio(World& world, const AudioOptions& options) {
    registerAudioTypes();
    AudioModule& audio = AudioModule::of(world);
    if (options.device) {
        audio.useDevice(openSdlAudioDevice(audio.mixer()));
        // A first start renders every sound recipe at once on a few threads rather than one by
        // one as scenes ask for them; later starts find them all in the cache.
        static std::once_flag baked;
        std::call_once(baked, [] { bakeSoundRecipes(loadingThreads()); });
    }
}

} // namespace host
