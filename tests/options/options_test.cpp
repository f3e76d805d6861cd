// The options: what is stored comes back within range after a restart, volumes reach the
// mixer, sensitivity and invert reach the look, rebound keys reach the input map and survive a
// restart, and reset brings the defaults back; all of it through the screen's own controls.
#include <cmath>

#include "controls/mouse_lock.h"
#include "host/audio/audio_source.h"
#include "host/core/game_object.h"
#include "host/core/world.h"
#include "options/key_bindings.h"
#include "options/option_values.h"
#include "options/options_screen.h"
#include "tests/options/options_test_support.h"

namespace {

using game::options::OptionsScreen;
using game::options::OptionValues;
using game::options::Page;
using host::Input;
using host::KeyCode;
using host::PlayerPrefs;
using optionstest::OptionsTest;
namespace key = game::options::key;

// Drives the options through runs of the game: a test stores values or works the screen's rows,
// then reads the result where it takes effect, in the mixer, the input axes or map, or the stored
// settings. The helpers open a page and find a row by its label. writeOptions() comes before
// applyVolumes() or applyInput(), which are given only the world. After restart() the tests go
// through `run` again and use nothing taken from the earlier run, the screen included.
OptionsScreen& screen() { return *OptionsScreen::instance; }

// Opens the screen at `page` and lets it appear.
OptionsScreen& openAt(optionstest::GameRun& run, Page page) {
    game::options::open(page);
    run.frame();
    return screen();
}

// Moves the focus onto the row with this label.
void focusRow(OptionsScreen& s, const std::string& label) {
    s.moveFocus(-1000, 0);
    // The limit of 200 steps ends the search when no row has the label. The check after it returns
    // only from this helper, so the calling test is marked failed but goes on with the wrong row
    // in focus.
    for (int i = 0; i < 200 && s.rows()[size_t(s.focusRow())].label != label; ++i)
        s.moveFocus(1, 0);
    ASSERT_EQ(s.rows()[size_t(s.focusRow())].label, label);
}

// ---------------------------------------------------------------- stored values

TEST_F(OptionsTest, ValuesComeBackAfterARestart) {
    OptionValues v;
    v.masterVolume = 0.35f;
    v.effectsVolume = 0.6f;
    v.musicVolume = 0.2f;
    v.mouseSensitivity = 2.5f;
    v.invertY = true;
    v.fullscreen = true;
    v.windowWidth = 1920;
    v.windowHeight = 1080;
    v.vsync = false;
    v.renderScale = 0.75f;
    game::options::writeOptions(v);
    restart();
    EXPECT_EQ(game::options::readOptions(), v);
}

TEST_F(OptionsTest, StoredValuesOutOfRangeOrOfTheWrongKindReadWithinRange) {
    struct Case {
        const char* what;
        void (*store)();
        float OptionValues::*field;
        float expected;
    };
    const Case cases[] = {
        {"a volume above 1", [] { PlayerPrefs::SetFloat(key::masterVolume, 7); }, &OptionValues::masterVolume,
         1},
        {"a volume below 0", [] { PlayerPrefs::SetFloat(key::musicVolume, -3); }, &OptionValues::musicVolume,
         0},
        {"a whole number, as --set stores it", [] { PlayerPrefs::SetInt(key::effectsVolume, 0); },
         &OptionValues::effectsVolume, 0},
        {"a text", [] { PlayerPrefs::SetString(key::masterVolume, "loud"); }, &OptionValues::masterVolume, 1},
        {"a sensitivity of nothing", [] { PlayerPrefs::SetFloat(key::mouseSensitivity, 0); },
         &OptionValues::mouseSensitivity, game::options::minSensitivity},
        {"a render scale too large", [] { PlayerPrefs::SetFloat(key::renderScale, 50); },
         &OptionValues::renderScale, game::options::maxRenderScale},
    };
    for (const Case& c : cases) {
        // Clears what the case before stored, so each result comes from its own bad value; a
        // volume of 7, for example, has to come back as 1.
        game::options::resetOptions();
        c.store();
        EXPECT_FLOAT_EQ(game::options::readOptions().*c.field, c.expected) << c.what;
    }
    PlayerPrefs::SetInt(key::windowWidth, 3);
    PlayerPrefs::SetInt(key::windowHeight, 100000);
    EXPECT_EQ(game::options::readOptions().windowWidth, game::options::minWindowWidth);
    EXPECT_EQ(game::options::readOptions().windowHeight, game::options::maxWindowHeight);
}

// ---------------------------------------------------------------- volumes

TEST_F(OptionsTest, VolumesReachTheMixer) {
    struct Case {
        float master, effects, music;
        bool musicSource;
        float heard; // of a constant 0.5 clip, at full volume everywhere
    };
    // The expected peak is 0.5 times the master volume times the volume of the source's own kind.
    // The last case gives 0.5 * 0.5 * 0.5 = 0.125, and the fourth stays at 0.5 because an effects
    // volume of 0.4 does not touch music.
    const Case cases[] = {
        {1, 1, 1, false, 0.5f},   {0.5f, 1, 1, false, 0.25f},     {1, 0.4f, 1, false, 0.2f},
        {1, 0.4f, 1, true, 0.5f}, {1, 1, 0.3f, true, 0.15f},      {1, 1, 0, false, 0.5f},
        {0, 1, 1, true, 0},       {0.5f, 0.5f, 1, false, 0.125f},
    };
    host::GameObject& go = host::GameObject::Create("Speaker");
    auto& source = go.AddComponent<host::AudioSource>();
    // Four seconds of one channel at 48000 samples a second, all at 0.5: with a constant signal
    // the peak follows the gain alone, whatever part of the clip is playing.
    source.clip = host::AudioClip::Create("tone", std::vector<float>(48000 * 4, 0.5f), 1, 48000);
    source.loop = true;
    source.Play();
    run->frame();
    for (const Case& c : cases) {
        source.music = c.musicSource;
        OptionValues v;
        v.masterVolume = c.master, v.effectsVolume = c.effects, v.musicVolume = c.music;
        game::options::writeOptions(v);
        game::options::applyVolumes(run->world);
        run->frame();
        run->frame();
        EXPECT_NEAR(host::AudioModule::of(run->world).outputPeak(), c.heard, 1e-3)
            << "master " << c.master << " effects " << c.effects << " music " << c.music
            << (c.musicSource ? " (music)" : " (effect)");
    }
}

TEST_F(OptionsTest, TheVolumeSliderChangesWhatIsHeardAtOnceAndIsKept) {
    host::GameObject& go = host::GameObject::Create("Speaker");
    auto& source = go.AddComponent<host::AudioSource>();
    source.clip = host::AudioClip::Create("tone", std::vector<float>(48000 * 4, 0.5f), 1, 48000);
    source.loop = true;
    source.Play();
    OptionsScreen& s = openAt(*run, Page::Sound);
    focusRow(s, "Master volume");
    for (int i = 0; i < 10; ++i)
        run->tap(KeyCode::LeftArrow); // ten steps of 5 %
    // From the full volume of 1, ten steps take off 10 * 5 = 50 %, and the tone of 0.5 is then
    // heard at 0.25 with no apply call from the test.
    EXPECT_EQ(s.valueText(s.rows()[size_t(s.focusRow())]), "50 %");
    EXPECT_NEAR(host::AudioModule::of(run->world).outputPeak(), 0.25f, 1e-3);
    restart();
    EXPECT_FLOAT_EQ(host::AudioModule::of(run->world).volumes().master, 0.5f) << "applied when a run starts";
}

// ---------------------------------------------------------------- the look

TEST_F(OptionsTest, SensitivityAndInvertReachTheLookAxes) {
    struct Case {
        float sensitivity;
        bool invert;
        float x, y; // Mouse X and Mouse Y for a motion of (+10, +10) pixels
    };
    // At sensitivity 1 ten pixels give an axis value of 1, so each pixel counts 0.1. Sensitivity
    // scales both axes and invert changes the sign of Y alone: 0.5 inverted gives 0.5 and -0.5.
    const Case cases[] = {{1, false, 1, 1}, {2, false, 2, 2}, {0.5f, true, 0.5f, -0.5f}, {1, true, 1, -1}};
    for (const Case& c : cases) {
        OptionValues v;
        v.mouseSensitivity = c.sensitivity;
        v.invertY = c.invert;
        game::options::writeOptions(v);
        game::options::applyInput(run->world);
        run->input.mouseMoveBy({10, 10});
        run->frame();
        EXPECT_NEAR(Input::GetAxisRaw("Mouse X"), c.x, 1e-4)
            << c.sensitivity << (c.invert ? " inverted" : "");
        EXPECT_NEAR(Input::GetAxisRaw("Mouse Y"), c.y, 1e-4)
            << c.sensitivity << (c.invert ? " inverted" : "");
    }
    // The right stick looks too.
    game::options::applyInput(run->world);
    // Invert is still on from the last case of the table, and the negative result depends on that;
    // a new last case without invert would turn this check round.
    run->input.padConnect(0).padAxis(0, host::PadAxis::RightY, 0.5f);
    run->frame();
    EXPECT_LT(Input::GetAxisRaw("Joystick Look Y"), 0) << "invert flips the stick's vertical look";
}

TEST_F(OptionsTest, TheSniperAimTurnsByTheChosenSensitivityAndDirection) {
    run->input.mouseMove({100, 300}); // inside the look area
    run->frame();
    // Each call makes a new rig, so the turn is measured from a fresh start and not added to the
    // one before. The angles are copied out before the rig is destroyed, and the frame after that
    // lets it go before the next call.
    auto turnFor = [&](float sensitivity, bool invert) {
        OptionValues v;
        v.mouseSensitivity = sensitivity;
        v.invertY = invert;
        game::options::writeOptions(v);
        game::options::applyInput(run->world);
        host::GameObject& rig = host::GameObject::Create("Aim");
        auto& look = rig.AddComponent<game::MouseLock>();
        // The limits are set wide so that the doubled turn is not cut off, which would spoil the
        // comparison with twice the normal one.
        look.maximumY = look.maximumX = 90;
        look.minimumY = look.minimumX = -90;
        run->input.mouseMoveBy({10, 4});
        run->frame();
        std::pair<float, float> turned{look.rotationX, look.rotationY};
        host::Destroy(&rig);
        run->frame();
        return turned;
    };
    const auto normal = turnFor(1, false);
    // Without a real turn on both axes the checks below would pass on zeros, as 2 * 0 = 0 and -0 =
    // 0.
    ASSERT_GT(normal.first, 0);
    ASSERT_GT(normal.second, 0);
    const auto fast = turnFor(2, false);
    EXPECT_NEAR(fast.first, 2 * normal.first, 1e-3);
    EXPECT_NEAR(fast.second, 2 * normal.second, 1e-3);
    const auto inverted = turnFor(1, true);
    EXPECT_NEAR(inverted.first, normal.first, 1e-3);
    EXPECT_NEAR(inverted.second, -normal.second, 1e-3);
}

// ---------------------------------------------------------------- key bindings

TEST_F(OptionsTest, ARebindingReachesTheInputMapAndSurvivesARestart) {
    OptionsScreen& s = openAt(*run, Page::Keys);
    focusRow(s, "Jump");
    run->tap(KeyCode::Return); // wait for a key
    EXPECT_TRUE(s.capturing());
    run->tap(KeyCode::K);
    EXPECT_FALSE(s.capturing());
    EXPECT_EQ(s.valueText(s.rows()[size_t(s.focusRow())], 0), "K");
    game::options::close();
    run->input.pressKey(KeyCode::K);
    run->frame();
    EXPECT_TRUE(Input::GetButton("Jump"));
    // K goes up in the same frame as Space goes down, so only the old key could still hold Jump
    // here.
    run->input.releaseKey(KeyCode::K).pressKey(KeyCode::Space);
    run->frame();
    EXPECT_FALSE(Input::GetButton("Jump")) << "the old key no longer jumps";
    run->input.releaseKey(KeyCode::Space);
    run->frame();

    restart();
    run->input.pressKey(KeyCode::K);
    run->frame();
    EXPECT_TRUE(Input::GetButton("Jump")) << "the binding is kept across runs";
    // K is still held here, so Submit staying up shows that the key went to Jump alone.
    EXPECT_TRUE(Input::GetButton("Submit") == false) << "other inputs keep their keys";
}

TEST_F(OptionsTest, PadAndKeyboardWorkTheScreenAlike) {
    struct Case {
        const char* device;
        KeyCode down, choose, back;
    };
    const Case cases[] = {
        {"keyboard", KeyCode::DownArrow, KeyCode::Return, KeyCode::Escape},
        {"pad", host::keyOfPadButton(host::PadButton::DpadDown), host::keyOfPadButton(host::PadButton::A),
         host::keyOfPadButton(host::PadButton::B)},
    };
    for (const Case& c : cases) {
        // Puts invert back to off. The keyboard case leaves it on, and the pad's single flip would
        // otherwise turn it off and fail.
        game::options::writeOptions({});
        OptionsScreen& s = openAt(*run, Page::Aim);
        ASSERT_EQ(s.rows()[size_t(s.focusRow())].label, "Mouse and stick sensitivity") << c.device;
        run->tap(c.down);
        run->tap(c.choose); // flips invert
        EXPECT_TRUE(game::options::readOptions().invertY) << c.device;
        run->tap(c.back);
        EXPECT_FALSE(game::options::isOpen()) << c.device;
    }
}

TEST_F(OptionsTest, ConflictsAreShownExceptThoseTheGameMeansToShare) {
    OptionsScreen& s = openAt(*run, Page::Keys);
    focusRow(s, "Pause");
    const auto& pauseRow = s.rows()[size_t(s.focusRow())];
    EXPECT_TRUE(s.conflictsOf(pauseRow, 0).empty()) << "Escape is both Pause and Cancel by design";
    focusRow(s, "Jump");
    s.activate();
    s.capture(KeyCode::E);
    const auto clash = s.conflictsOf(s.rows()[size_t(s.focusRow())], 0);
    ASSERT_EQ(clash.size(), 1u);
    EXPECT_EQ(clash[0], "Lean Right");
}

TEST_F(OptionsTest, ResetBringsTheDefaultsBack) {
    OptionsScreen& s = openAt(*run, Page::Keys);
    focusRow(s, "Jump");
    s.activate();
    s.capture(KeyCode::K);
    s.clearFocused(); // and the pad's A goes too
    s.moveFocus(0, 1);
    s.clearFocused();
    s.show(Page::Keys);
    focusRow(s, "Jump");
    EXPECT_EQ(s.valueText(s.rows()[size_t(s.focusRow())], 0), "-");
    while (s.rows()[size_t(s.focusRow())].kind != OptionsScreen::Row::Actions)
        s.moveFocus(1, 0);
    s.activate(); // "RESET TO DEFAULTS" has the focus first
    run->input.pressKey(KeyCode::Space);
    run->frame();
    EXPECT_TRUE(Input::GetButton("Jump"));
    // The reset removes the stored entry rather than writing the default over it, so the game's
    // own key applies again.
    EXPECT_FALSE(PlayerPrefs::HasKey(std::string(key::bindPrefix) + "Jump"));

    // The values go by position: three volumes, the sensitivity of 3, invert, fullscreen, the
    // window size, vsync and render scale. Reordering the struct's members would change what is
    // stored here.
    game::options::writeOptions({0.1f, 0.2f, 0.3f, 3, true, false, 1920, 1080, false, 2});
    s.show(Page::Sound);
    while (s.rows()[size_t(s.focusRow())].kind != OptionsScreen::Row::Actions)
        s.moveFocus(1, 0);
    s.activate();
    const OptionValues after = game::options::readOptions();
    EXPECT_FLOAT_EQ(after.masterVolume, 1);
    EXPECT_FLOAT_EQ(after.musicVolume, 1);
    EXPECT_FLOAT_EQ(after.mouseSensitivity, 3) << "a page's reset leaves the other pages alone";
    EXPECT_FLOAT_EQ(host::AudioModule::of(run->world).volumes().master, 1);
}

TEST_F(OptionsTest, StoredBindingsThatDoNotReadKeepTheGamesKeys) {
    struct Case {
        const char* text;
        bool reads;
    };
    // A stored binding needs all four fields, each once and with a known key name, in whatever
    // order. One bad field refuses the whole text: with altPositive=Nope the good positive=K is
    // dropped as well and Jump stays on Space.
    const Case cases[] = {
        {"positive=K negative=None altPositive=PadY altNegative=None", true},
        {"altNegative=None positive=K altPositive=PadY negative=None", true},
        {"positive=K", false},
        {"positive=K negative=None altPositive=Nope altNegative=None", false},
        {"positive=K positive=J altPositive=PadY altNegative=None", false},
        {"jump please", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // Without this a message logged for an earlier bad text would count for the next case. The
        // message is expected just when the text is refused.
        host::log::clearCaptured();
        PlayerPrefs::SetString(std::string(key::bindPrefix) + "Jump", c.text);
        host::InputMap map = game::options::playerInputMap(run->world);
        const host::AxisBinding* jump = map.keyBinding("Jump");
        ASSERT_NE(jump, nullptr);
        EXPECT_EQ(jump->positive, c.reads ? KeyCode::K : KeyCode::Space) << c.text;
        EXPECT_EQ(logged("options.bind.Jump"), !c.reads) << c.text;
    }
}

// ---------------------------------------------------------------- the overlay

TEST_F(OptionsTest, TheScreenBelowIgnoresTheEscapeThatClosesTheOptions) {
    game::options::open(Page::Sound);
    run->frame();
    EXPECT_TRUE(game::options::capturesInput());
    run->input.pressKey(KeyCode::Escape);
    run->frame();
    EXPECT_FALSE(game::options::isOpen());
    // The screen below can see the same Escape press in this frame, so the options must still
    // claim it; otherwise a single press could close both. The claim ends with the next frame.
    EXPECT_TRUE(game::options::capturesInput()) << "in the frame it closed";
    run->input.releaseKey(KeyCode::Escape);
    run->frame();
    EXPECT_FALSE(game::options::capturesInput());
}

} // namespace
