// The splash: its sound rule, and the hand-over to the campaign menu five seconds after it is
// first drawn, however many GUI passes a frame runs.
#include "menus/splash_screen.h"
#include "tests/menus/menu_test_support.h"

namespace {

using game::SplashScreen1;

class SplashTest : public menustest::MenuWorld {
protected:
    // The reference is good only until the hand-over, since loading the menu ends the splash.
    SplashScreen1& makeSplash() { return host::GameObject::Create("Splash").AddComponent<SplashScreen1>(); }
};

// One state of the stored switch and the volume it must lead to.
struct VolumeCase {
    const char* name;
    const char* soundOn; // nullptr: the key is absent
    float volume;
};

class SplashVolumeTest : public SplashTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(SplashVolumeTest, MasterVolumeFollowsTheExactFalseText) {
    const VolumeCase& c = GetParam();
    // An absent key and a stored empty string are separate cases, so null skips the write
    // altogether.
    if (c.soundOn) store.SetString("SoundOn", c.soundOn);
    // Half volume is neither of the two possible results, so a rule that failed to run would leave
    // 0.5 and be noticed.
    host::AudioListener::volume = 0.5f;
    makeSplash();
    frame();
    EXPECT_EQ(host::AudioListener::volume, c.volume);

    // The hand-over applies the rule again, after the store has changed.
    host::AudioListener::volume = 0.5f;
    runFor(5.1);
    ASSERT_EQ(loads, std::vector<int>{1});
    EXPECT_EQ(host::AudioListener::volume, c.volume);
}

// The comparison is exact and case-sensitive: just "False" mutes, while "false", an empty string
// and an absent key all give full volume.
INSTANTIATE_TEST_SUITE_P(Switch, SplashVolumeTest,
                         ::testing::Values(VolumeCase{"absent", nullptr, 1},
                                           VolumeCase{"lower_case_false", "false", 1},
                                           VolumeCase{"False", "False", 0}, VolumeCase{"True", "True", 1},
                                           VolumeCase{"empty", "", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

struct TimingCase {
    const char* name;
    double frameTime;
    int extraPassesPerFrame; // pointer events, each one more GUI pass
};

class SplashTimingTest : public SplashTest, public ::testing::WithParamInterface<TimingCase> {};

// The delay must count from the first GUI pass and be scheduled once, even though a frame with
// pointer events runs several passes.
TEST_P(SplashTimingTest, MenuLoadsFiveSecondsAfterTheFirstGuiPass) {
    const TimingCase& c = GetParam();
    makeSplash();
    double firstPass = -1;
    // The cap ends the loop if no load comes. Even at 144 frames a second, 2000 frames last almost
    // 14 s, well past the five-second delay.
    for (int i = 0; i < 2000 && loads.empty(); ++i) {
        for (int e = 0; e < c.extraPassesPerFrame; ++e) {
            input.mouseMove({float(10 + e), 10});
            if (e % 2)
                input.mouseDown(0);
            else
                input.mouseUp(0);
        }
        world.frame(c.frameTime);
        // The splash has no visible sign of its first pass, so the first pending call marks it.
        // The time is read after the frame that scheduled the call.
        if (firstPass < 0 && world.pendingInvokeCount() > 0) firstPass = world.time().time;
    }
    ASSERT_GE(firstPass, 0) << "the splash never scheduled its hand-over";
    ASSERT_EQ(loads, std::vector<int>{1});
    EXPECT_GE(loadTimes[0] - firstPass, 5.0 - 1e-6);
    // Calls fall due on frame boundaries, so the load may come up to one frame late: at 20 frames
    // a second, between 5.00 and 5.05 s. The small tolerance absorbs rounding in the summed frame
    // times.
    EXPECT_LT(loadTimes[0] - firstPass, 5.0 + c.frameTime + 1e-6);
    // The load ended the splash and the calls it still had pending.
    world.frames(int(6 / c.frameTime), c.frameTime);
    // Six more seconds outlast the delay, so a second call scheduled by a later pass would have
    // loaded the menu again by now.
    EXPECT_EQ(loads.size(), 1u);
    EXPECT_EQ(world.pendingInvokeCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, SplashTimingTest,
                         ::testing::Values(TimingCase{"60fps_one_pass", 1.0 / 60, 0},
                                           TimingCase{"60fps_many_passes", 1.0 / 60, 6},
                                           TimingCase{"20fps_many_passes", 1.0 / 20, 9},
                                           TimingCase{"144fps", 1.0 / 144, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SplashTest, DrawsItsPictureOverTheWholeScreen) {
    auto& splash = makeSplash();
    splash.splashTexture = std::make_shared<host::Texture>(4, 4, "splash picture");
    frames(2);
    const auto& shown = host::GuiModule::of(world).shown().textures;
    // One entry exactly: zero would mean the picture was not drawn, two that it was drawn twice.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "splash picture"), 1);
}

// splashTexture stays unset here. The hand-over must be scheduled whether or not there is a
// picture to draw.
TEST_F(SplashTest, MissingPictureDrawsNothingAndStillHandsOver) {
    makeSplash();
    runFor(5.1);
    EXPECT_EQ(loads, std::vector<int>{1});
}

} // namespace
