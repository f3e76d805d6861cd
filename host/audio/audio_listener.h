#pragma once
// The ears of the scene, usually on the main camera. With several enabled listeners the one
// enabled last hears; with none, positional sounds are heard as if at the listener.
#include "host/core/component.h"
#include "host/core/type_registry.h"

namespace host {

class AudioListener : public Behaviour {
public:
    static constexpr const char* typeName = "AudioListener";
    static void Reflect(TypeBuilder<AudioListener>&) {}
    static void ResetStatics() {
        volume = 1;
        pause = false;
    }

    // Master volume of everything heard, 0..1 (values outside are clamped when mixed).
    static inline float volume = 1;
    // Holds every sound where it is while true.
    static inline bool pause = false;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace host
