/*
 * Checks the loudness and timing of mixed sound at two levels. The first fixture drives the whole
 * path: sources and listeners in a World, stepped by frames, with the null device's last buffer
 * read back as one peak per ear. The second sends commands straight to an AudioMixer and renders
 * blocks of a chosen length, so that single samples can be checked. Clips of one constant value
 * make an expected level a plain product of sample and gains. Changes are heard only once a frame
 * or block is rendered, so the tests change, step, then read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "host/audio/audio_install.h"
#include "host/audio/audio_module.h"
#include "host/core/world.h"
#include "tests/host/audio/audio_test_support.h"

namespace {

using host::AudioListener;
using host::AudioMixer;
using host::AudioSource;
using host::GameObject;
using host::MixCommand;

constexpr double frame = 1.0 / 60;

// What the mixer put out in the last frame, per channel.
struct Levels {
    float left = 0, right = 0;
};

class MixedOutputTest : public testing::Test {
protected:
    void SetUp() override { host::registerAudioTypes(); }

    Levels levels() {
        // The cast is not checked at run time, so this holds only while the world's device is the
        // null one.
        auto& out = static_cast<host::NullAudioDevice&>(host::AudioModule::of(world).device()).lastOutput();
        Levels l;
        // Samples alternate left and right. Peaks are of absolute values, so a negative sample
        // counts as loud as a positive one.
        for (size_t i = 0; i + 1 < out.size(); i += 2) {
            l.left = std::max(l.left, std::fabs(out[i]));
            l.right = std::max(l.right, std::fabs(out[i + 1]));
        }
        return l;
    }
    // Loops a two-second clip, so the sound cannot run out during a test and its level depends on
    // the gains alone.
    AudioSource& constantSource(const char* name, float value = 0.5f) {
        auto& s = GameObject::Create(name).AddComponent<AudioSource>();
        s.clip = audiotest::constant("hum", 2.0, value);
        s.loop = true;
        s.Play();
        return s;
    }

    host::World world;
};

TEST_F(MixedOutputTest, MuteSilencesTheOutputAndUnmuteBringsItBack) {
    auto& s = constantSource("Enemybulletsound");
    s.PlayOneShot(audiotest::constant("shot", 1.0, 0.25f));
    world.frames(2, frame);
    // The loop's 0.5 and the one-shot's 0.25 add up.
    EXPECT_NEAR(levels().left, 0.75f, 1e-5);
    s.mute = true;
    // Two frames after each change: gains ramp within a block, so the first frame can still begin
    // at the old level, and a peak would catch it. The second holds the new level throughout.
    world.frames(2, frame);
    EXPECT_EQ(host::AudioModule::of(world).outputPeak(), 0.0f) << "mute also silences one-shots";
    EXPECT_TRUE(s.isPlaying()) << "a muted source keeps playing";
    s.mute = false;
    world.frames(2, frame);
    // The one-shot lasts a second and only six frames, 0.1 s, have passed, so it is still part of
    // the sum.
    EXPECT_NEAR(levels().left, 0.75f, 1e-5);
}

TEST_F(MixedOutputTest, MasterVolumeScalesAndSilencesEverything) {
    constantSource("A", 0.4f);
    constantSource("B", 0.4f);
    world.frames(2, frame);
    EXPECT_NEAR(levels().right, 0.8f, 1e-5);
    AudioListener::volume = 0.5f;
    world.frames(2, frame);
    EXPECT_NEAR(levels().right, 0.4f, 1e-5);
    AudioListener::volume = 0;
    world.frames(2, frame);
    EXPECT_EQ(host::AudioModule::of(world).outputPeak(), 0.0f);
    // Held to 1, this gives 0.4 + 0.4 = 0.8 again, where a factor of 7 would give 5.6.
    AudioListener::volume = 7; // out of range: heard as full volume, not louder
    world.frames(2, frame);
    EXPECT_NEAR(levels().right, 0.8f, 1e-5);
}

TEST_F(MixedOutputTest, ListenerPauseHoldsEverySound) {
    auto& s = constantSource("Menu music");
    s.loop = false;
    world.frames(6, frame);
    AudioListener::pause = true;
    world.frames(30, frame);
    EXPECT_EQ(host::AudioModule::of(world).outputPeak(), 0.0f);
    // Six frames of 1/60 s make 0.1 s. Had the clock run on through the 30 paused frames, it would
    // read 0.6.
    EXPECT_NEAR(s.time(), 0.1, 1e-4);
    AudioListener::pause = false;
    world.frame(frame);
    EXPECT_GT(host::AudioModule::of(world).outputPeak(), 0.0f);
}

TEST_F(MixedOutputTest, DistanceAttenuatesByInverseDistanceBetweenMinAndMax) {
    auto& ear = GameObject::Create("Main Camera");
    ear.AddComponent<AudioListener>();
    auto& s = constantSource("Tower", 0.8f);
    s.spatialBlend = 1;
    s.minDistance = 2;
    s.maxDistance = 16;
    struct Case {
        float distance;
        float expected;
    };
    // The gain is minDistance over distance, with the distance held between 2 and 16. At 4 that is
    // 0.8 * 2 / 4 = 0.4. At 1 it counts as 2 and stays 0.8, and at 100 it counts as 16 and stays
    // 0.1.
    for (Case c :
         {Case{1, 0.8f}, Case{2, 0.8f}, Case{4, 0.4f}, Case{8, 0.2f}, Case{16, 0.1f}, Case{100, 0.1f}}) {
        s.transform().setPosition({0, 0, c.distance}); // straight ahead: both ears alike
        world.frames(2, frame);
        EXPECT_NEAR(levels().left, c.expected, 1e-4) << "at " << c.distance;
        EXPECT_NEAR(levels().right, c.expected, 1e-4) << "at " << c.distance;
    }
    s.spatialBlend = 0.5f; // halfway between heard-everywhere and positional
    s.transform().setPosition({0, 0, 8});
    world.frames(2, frame);
    // Half of the unattenuated 0.8 plus half of the 0.2 heard at distance 8 gives 0.5.
    EXPECT_NEAR(levels().left, 0.5f * (0.8f + 0.2f), 1e-4);
}

TEST_F(MixedOutputTest, PanFollowsTheListenersRightAxis) {
    auto& ear = GameObject::Create("Main Camera");
    ear.AddComponent<AudioListener>();
    auto& s = constantSource("Rifleman", 0.5f);
    s.spatialBlend = 1;
    s.transform().setPosition({0.5f, 0, 0}); // to the right, inside the minimum distance
    world.frames(2, frame);
    EXPECT_NEAR(levels().right, 0.5f, 1e-4);
    EXPECT_NEAR(levels().left, 0.0f, 1e-4);
    // The source stays where it is; half a turn about the vertical axis points the listener's
    // right the other way, so the ears swap.
    ear.transform().setRotation(host::Quaternion::Euler(0, 180, 0)); // turned around: now on the left
    world.frames(2, frame);
    EXPECT_NEAR(levels().left, 0.5f, 1e-4);
    EXPECT_NEAR(levels().right, 0.0f, 1e-4);
}

TEST_F(MixedOutputTest, LastEnabledListenerHears) {
    auto& heli = GameObject::Create("Heli");
    auto& heliEar = heli.AddComponent<AudioListener>();
    auto& camera = GameObject::Create("MainCamAudListnr");
    camera.transform().setPosition({100, 0, 0});
    auto& cameraEar = camera.AddComponent<AudioListener>();
    auto& s = constantSource("Near heli", 0.5f);
    s.spatialBlend = 1;
    world.frames(2, frame);
    // The camera's listener was added last, so it wins while enabled. The source lies to its left,
    // so the left ear gets the whole 0.5 / 100 = 0.005.
    EXPECT_NEAR(levels().left, 0.5f / 100, 1e-4) << "heard from the camera, 100 units away";
    cameraEar.setEnabled(false);
    world.frames(2, frame);
    EXPECT_NEAR(levels().left, 0.5f, 1e-4) << "back to the helicopter's listener";
    (void)heliEar;
}

// ---- the mixer on its own

class MixerTest : public testing::Test {
protected:
    // The command carries a bare pointer into the clip's samples, so the caller must keep the clip
    // alive while the voice plays. The step is how many clip frames are read per output frame: 0.5
    // plays at half speed, 2 at double.
    MixCommand start(int voice, const host::AudioClip& clip, double step, float gain, bool loop = false) {
        MixCommand c;
        c.type = MixCommand::Start;
        c.voice = uint16_t(voice);
        c.data = clip.data().data();
        c.scale = clip.scale();
        c.frames = uint32_t(clip.samples);
        c.channels = uint16_t(clip.channels);
        c.step = step;
        c.gainLeft = c.gainRight = gain;
        c.loop = loop;
        return c;
    }
    // Two floats per frame, left then right, so frame k starts at index 2 * k.
    std::vector<float> render(int frames) {
        std::vector<float> out(size_t(frames) * 2);
        mixer.render(out.data(), frames);
        return out;
    }
    AudioMixer mixer;
};

TEST_F(MixerTest, PitchResamplesWithLinearInterpolation) {
    std::vector<float> ramp(100);
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = float(i) / 100;
    auto clip = host::AudioClip::Create("ramp", ramp, 1, 48000);
    // At step 0.5, output frame 3 reads clip position 1.5, midway between 0.01 and 0.02, which
    // gives 0.015 = 0.005 * 3.
    mixer.send(start(0, *clip, 0.5, 1));
    auto out = render(10);
    // Within one of the clip's 16-bit steps of the ramp.
    for (int k = 0; k < 10; ++k)
        EXPECT_NEAR(out[size_t(2 * k)], 0.005f * float(k), clip->scale()) << k;
}

TEST_F(MixerTest, DoublePitchEndsInHalfTheFrames) {
    auto clip = audiotest::constant("c", 0.1, 0.5f); // 4800 frames
    mixer.send(start(3, *clip, 2.0, 1));
    // 2400 output frames at step 2 use up exactly the clip's 4800. The voice still counts as
    // active afterwards and is dropped by the next render, which gives silence.
    render(2400);
    EXPECT_EQ(mixer.activeVoices(), 1);
    EXPECT_NEAR(mixer.lastPeak(), 0.5f, 1e-6);
    auto tail = render(16);
    EXPECT_EQ(mixer.activeVoices(), 0);
    EXPECT_EQ(*std::max_element(tail.begin(), tail.end()), 0.0f);
}

TEST_F(MixerTest, LoopWrapsAcrossBlocksWithoutAGap) {
    auto clip = audiotest::constant("c", 0.01, 0.3f); // 480 frames, a block is longer
    mixer.send(start(0, *clip, 1.0, 1, true));
    auto out = render(2000);
    EXPECT_EQ(mixer.activeVoices(), 1);
    // 2000 frames pass the end of the 480-frame clip four times. The minimum is checked because a
    // single low sample at a seam would pull it below 0.3.
    EXPECT_NEAR(*std::min_element(out.begin(), out.end()), 0.3f, 1e-6);
}

TEST_F(MixerTest, StereoClipsKeepTheirChannelsAndGainsRampWithinABlock) {
    std::vector<float> lr(2000);
    for (size_t i = 0; i < lr.size(); i += 2)
        lr[i] = 0.2f, lr[i + 1] = -0.6f;
    auto clip = host::AudioClip::Create("lr", lr, 2, 48000);
    mixer.send(start(0, *clip, 1.0, 1));
    auto out = render(100);
    const float step = clip->scale(); // the clip's 16-bit step
    EXPECT_NEAR(out[0], 0.2f, step);
    EXPECT_NEAR(out[1], -0.6f, step);
    // The type stays at its default, so the command changes the gains of the running voice 0
    // without starting it again.
    MixCommand quieter;
    quieter.voice = 0;
    quieter.gainLeft = quieter.gainRight = 0;
    mixer.send(quieter);
    out = render(100);
    EXPECT_NEAR(out[0], 0.2f, step) << "the new gain is reached by the end of the block";
    // The gain falls from 1 to 0 over the 100 frames, so halfway the left channel is at 0.2 * 0.5
    // = 0.1.
    EXPECT_NEAR(out[2 * 50], 0.1f, 0.01f);
    EXPECT_LT(std::fabs(out[2 * 99]), 0.01f);
}

TEST_F(MixerTest, AppliedCommandsCountEverythingTheMixerHasTaken) {
    auto clip = audiotest::constant("c", 0.1, 0.5f);
    mixer.send(start(0, *clip, 1, 1));
    MixCommand stop;
    stop.type = MixCommand::Stop;
    stop.voice = 0;
    mixer.send(stop);
    // Sending only queues a command; the next render takes it, which is why the count is still 0
    // here and 2 afterwards. Both are applied before any sound is mixed.
    EXPECT_EQ(mixer.appliedCommands(), 0u);
    render(64);
    EXPECT_EQ(mixer.appliedCommands(), 2u);
    EXPECT_EQ(mixer.activeVoices(), 0);
    EXPECT_EQ(mixer.lastPeak(), 0.0f) << "a voice stopped in the same batch is never heard";
}

} // namespace
