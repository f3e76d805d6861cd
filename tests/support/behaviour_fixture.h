#pragma once
// Pieces the behaviour tests share: silent stand-in clips and sounds, and a run that keeps its
// settings in memory and captures the trace.
#include <memory>
#include <string>
#include <vector>

#include "host/anim/animation_clip.h"
#include "host/audio/audio_clip.h"
#include "host/core/trace.h"
#include "host/storage/player_prefs.h"
#include "host/storage/settings_store.h"

namespace testsupport {

// An empty clip of the given length, for clip players whose states the test only reads.
inline std::shared_ptr<host::AnimationClip> clip(const std::string& name, float length = 1) {
    auto c = std::make_shared<host::AnimationClip>(name);
    c->length = length;
    return c;
}

// A quiet mono 48 kHz sound of the given length.
inline std::shared_ptr<host::AudioClip> sound(const std::string& name, double seconds = 0.2) {
    return host::AudioClip::Create(name, std::vector<float>(size_t(seconds * 48000), 0.1f), 1, 48000);
}

// Settings in memory and the trace captured for as long as it lives.
struct CapturedRun {
    CapturedRun() {
        host::PlayerPrefs::use(&store);
        host::trace::setCapture(true);
        host::trace::clearCaptured();
    }
    ~CapturedRun() {
        host::trace::setCapture(false);
        host::trace::clearCaptured();
        host::PlayerPrefs::use(nullptr);
    }
    CapturedRun(const CapturedRun&) = delete;
    CapturedRun& operator=(const CapturedRun&) = delete;

    host::SettingsStore store;
};

} // namespace testsupport
