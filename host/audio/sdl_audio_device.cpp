#include <SDL2/SDL.h>

#include "host/audio/audio_device.h"
#include "host/core/log.h"

namespace host {
namespace {

class SdlAudioDevice : public AudioDevice {
public:
    explicit SdlAudioDevice(AudioMixer& mixer) : mixer_(mixer) {}
    ~SdlAudioDevice() override {
        if (id_ != 0) SDL_CloseAudioDevice(id_); // waits for a running callback to return
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    float outputPeak() const override { return mixer_.lastPeak(); }
    const char* describe() const override { return "SDL audio device"; }

    bool open() {
        SDL_AudioSpec want{}, have{};
        want.freq = AudioMixer::sampleRate;
        want.format = AUDIO_F32SYS;
        want.channels = AudioMixer::outputChannels;
        want.samples = 512;
        want.callback = &SdlAudioDevice::callback;
        want.userdata = this;
        // No allowed changes: SDL converts to whatever the hardware wants, so the callback
        // always fills 48 kHz float stereo.
        id_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (id_ == 0) return false;
        SDL_PauseAudioDevice(id_, 0);
        return true;
    }

private:
    // Runs on SDL's audio thread.
    static void callback(void* self, Uint8* stream, int bytes) {
        auto& dev = *static_cast<SdlAudioDevice*>(self);
        dev.mixer_.render(reinterpret_cast<float*>(stream),
                          bytes / int(sizeof(float) * AudioMixer::outputChannels));
    }

    AudioMixer& mixer_;
    SDL_AudioDeviceID id_ = 0;
};

} // namespace

std::unique_ptr<AudioDevice> openSdlAudioDevice(AudioMixer& mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warnf("audio: no audio output ({}); sounds are mixed silently", SDL_GetError());
        return nullptr;
    }
    auto device = std::make_unique<SdlAudioDevice>(mixer);
    if (!device->open()) {
        log::warnf("audio: cannot open the audio output ({}); sounds are mixed silently", SDL_GetError());
        return nullptr; // the device's destructor balances the subsystem init
    }
    return device;
}

} // namespace host
