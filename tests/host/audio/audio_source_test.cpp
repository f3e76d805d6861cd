/*
 * Starts sounds on audio sources inside a live World and checks what comes out: the traced sound
 * events, the playing flag, the playback time, the mixer's peak level and its count of busy
 * voices. The fixture supplies the world, a half-second clip and an empty trace, and the tests
 * move time on by hand in steps of 1/60 s. Expected times are therefore frame counts times that
 * step, with end-of-clip checks placed on either side of the exact frame.
 */
#include <gtest/gtest.h>

#include "host/audio/audio_install.h"
#include "host/audio/audio_module.h"
#include "host/core/trace.h"
#include "host/core/world.h"
#include "tests/host/audio/audio_test_support.h"

namespace {

using host::AudioListener;
using host::AudioSource;
using host::GameObject;

constexpr double frame = 1.0 / 60;

class AudioSourceTest : public testing::Test {
protected:
    void SetUp() override {
        host::registerAudioTypes();
        host::trace::setCapture(true);
        host::trace::clearCaptured();
    }
    void TearDown() override {
        host::trace::clearCaptured();
        host::trace::setCapture(false);
    }
    AudioSource& sourceOn(const char* name) { return GameObject::Create(name).AddComponent<AudioSource>(); }

    host::World world;
    // Half a second is exactly 30 frames at 1/60 s, so the tests look after 29 and 31 frames,
    // where rounding cannot decide the result.
    std::shared_ptr<host::AudioClip> halfSecond = audiotest::sine("beep", 0.5);
};

TEST_F(AudioSourceTest, OneShotAtVolumeScaleTwoIsTracedWithItsVolume) {
    auto& gun = sourceOn("Gun");
    gun.volume = 0.8f;
    gun.PlayOneShot(halfSecond, 2);
    world.frame(frame);

    auto sounds = host::trace::capturedOf("sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["clip"], "beep");
    EXPECT_EQ(sounds[0]["object"], "Gun");
    // 0.8 * 2 = 1.6: the traced volume is the plain product and is not clamped to 1.
    EXPECT_FLOAT_EQ(sounds[0]["volume"].get<float>(), 1.6f);
    EXPECT_TRUE(sounds[0]["oneShot"].get<bool>());
    EXPECT_FALSE(gun.isPlaying()) << "a one-shot is not the source's own clip";
    EXPECT_GT(host::AudioModule::of(world).outputPeak(), 0.0f);
}

TEST_F(AudioSourceTest, ClipAtPointMakesATemporaryObjectThatGoesAfterTheClipsLength) {
    AudioSource::PlayClipAtPoint(halfSecond, {3, 0, 4}, 0.7f);
    auto sounds = host::trace::capturedOf("sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["object"], "One shot audio");
    EXPECT_FLOAT_EQ(sounds[0]["volume"].get<float>(), 0.7f);

    auto temp = GameObject::Find("One shot audio");
    ASSERT_TRUE(temp);
    EXPECT_EQ(temp->transform().position(), host::Vector3(3, 0, 4));
    EXPECT_FLOAT_EQ(temp->GetComponent<AudioSource>()->spatialBlend, 1.0f);

    world.frames(29, frame); // 0.483 s: still sounding
    EXPECT_TRUE(GameObject::Find("One shot audio"));
    EXPECT_TRUE(temp->GetComponent<AudioSource>()->isPlaying());
    world.frames(2, frame); // past 0.5 s
    EXPECT_FALSE(GameObject::Find("One shot audio"));
    EXPECT_FALSE(temp);
}

TEST_F(AudioSourceTest, OnceClipStopsAtItsEndAndLoopKeepsGoing) {
    auto& once = sourceOn("Once");
    auto& looped = sourceOn("Looped");
    once.clip = looped.clip = halfSecond;
    looped.loop = true;
    once.Play();
    looped.Play();
    world.frames(29, frame);
    EXPECT_TRUE(once.isPlaying());
    EXPECT_NEAR(once.time(), 29 * frame, 1e-4);
    world.frames(2, frame);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_TRUE(looped.isPlaying());
    // 31 frames are 0.5167 s, so one pass of 0.5 s leaves 0.0167 s, a single frame into the second
    // pass.
    EXPECT_NEAR(looped.time(), 31 * frame - 0.5, 1e-4) << "a loop wraps its time";
}

TEST_F(AudioSourceTest, PitchSpeedsPlaybackUp) {
    auto& s = sourceOn("Fast");
    s.clip = halfSecond;
    s.pitch = 2;
    s.Play();
    world.frames(14, frame);
    EXPECT_TRUE(s.isPlaying());
    world.frames(2, frame); // 16 frames at double speed = 0.533 s of clip
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTimeAndPlayStartsOver) {
    auto& s = sourceOn("Radio");
    s.clip = halfSecond;
    s.Play();
    world.frames(6, frame);
    s.Pause();
    EXPECT_FALSE(s.isPlaying());
    // A full second is twice the clip's length, so a time still at 0.1 s (6 frames) shows that the
    // pause really held it.
    world.frames(60, frame);
    EXPECT_NEAR(s.time(), 0.1, 1e-4);
    EXPECT_EQ(host::AudioModule::of(world).outputPeak(), 0.0f) << "a paused source is silent";
    s.UnPause();
    world.frame(frame);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_NEAR(s.time(), 0.1 + frame, 1e-4);
    s.Play();
    EXPECT_EQ(s.time(), 0.0f);
    // UnPause resumes the same sound and adds no event; the two come from the two Play calls.
    EXPECT_EQ(host::trace::capturedOf("sound").size(), 2u) << "each Play is a sound that starts";
}

TEST_F(AudioSourceTest, StopEndsTheClipButNotTheOneShots) {
    auto& s = sourceOn("Heli");
    s.clip = audiotest::sine("rotor", 2.0);
    s.loop = true;
    s.Play();
    s.PlayOneShot(halfSecond);
    world.frame(frame);
    s.Stop();
    world.frame(frame);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_GT(host::AudioModule::of(world).outputPeak(), 0.0f) << "the one-shot still sounds";
    // The one-shot has had 2 frames already, and 30 more make 0.533 s, past its 0.5 s. Silence
    // then also proves that the looping clip did not come back.
    world.frames(30, frame);
    EXPECT_EQ(host::AudioModule::of(world).outputPeak(), 0.0f);
}

TEST_F(AudioSourceTest, DisablingOrDeactivatingStopsEverything) {
    auto& a = sourceOn("A");
    auto& b = sourceOn("B");
    a.clip = b.clip = halfSecond;
    a.Play();
    b.Play();
    // Unlike Stop, deactivating must cut one-shots too, so b carries both kinds of sound.
    b.PlayOneShot(halfSecond);
    a.setEnabled(false);
    b.gameObject().SetActive(false);
    world.frame(frame);
    EXPECT_FALSE(a.isPlaying());
    EXPECT_FALSE(b.isPlaying());
    EXPECT_EQ(host::AudioModule::of(world).outputPeak(), 0.0f);
    a.Play(); // a disabled source refuses to play
    EXPECT_FALSE(a.isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenEnabled) {
    auto& go = GameObject::Create("Ambience");
    // The object is off while the clip is assigned; switching it on is then what starts playback,
    // with no call to Play.
    go.SetActive(false);
    auto& s = go.AddComponent<AudioSource>();
    s.clip = halfSecond;
    EXPECT_FALSE(s.isPlaying());
    go.SetActive(true);
    EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, VoicesAndClipsAreLetGoOnceTheMixerHasStopped) {
    auto& module = host::AudioModule::of(world);
    // The weak pointer watches the clip without keeping it alive, and the inner block drops the
    // test's own reference, so only the audio side can still hold it.
    std::weak_ptr<host::AudioClip> watch;
    {
        auto shortClip = audiotest::sine("tick", 0.05);
        watch = shortClip;
        sourceOn("Ticker").PlayOneShot(shortClip);
    }
    EXPECT_EQ(module.busyVoices(), 1);
    world.frames(5, frame);
    EXPECT_EQ(module.busyVoices(), 0);
    EXPECT_TRUE(watch.expired()) << "the mixer no longer reads the clip, so it is freed";
}

TEST_F(AudioSourceTest, DestroyedSourceFallsSilentAtOnce) {
    auto& s = sourceOn("Doomed");
    s.clip = halfSecond;
    s.Play();
    world.frame(frame);
    host::Destroy(&s.gameObject());
    world.frame(frame);
    EXPECT_EQ(host::AudioModule::of(world).outputPeak(), 0.0f);
}

TEST_F(AudioSourceTest, MoreSoundsThanVoicesStillKeepTime) {
    auto& s = sourceOn("Crowd");
    for (int i = 0; i < host::AudioMixer::maxVoices + 10; ++i)
        s.PlayOneShot(halfSecond, 0.01f);
    world.frame(frame);
    EXPECT_EQ(host::AudioModule::of(world).busyVoices(), host::AudioMixer::maxVoices);
    // 41 frames are 0.683 s. If the ten sounds without a voice waited for a free one and then
    // played in full, they would last until about 1 s, so zero here shows that their time ran on
    // unheard.
    world.frames(40, frame);
    EXPECT_EQ(host::AudioModule::of(world).busyVoices(), 0);
}

TEST_F(AudioSourceTest, NewWorldPutsTheMasterVolumeBack) {
    AudioListener::volume = 0.25f;
    AudioListener::pause = true;
    host::World fresh;
    EXPECT_EQ(AudioListener::volume, 1.0f);
    EXPECT_FALSE(AudioListener::pause);
    world.makeCurrent();
}

} // namespace
