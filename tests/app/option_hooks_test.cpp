// What the options add to a run: the stored window choices where the command line made none,
// and the stored volumes and bindings in force before the first frame of a whole run.
#include <filesystem>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/register_app.h"
#include "host/app/app_hooks.h"
#include "host/app/options.h"
#include "host/app/run.h"
#include "host/audio/audio_module.h"
#include "host/storage/player_prefs.h"
#include "host/storage/settings_store.h"
#include "options/option_values.h"

namespace {

namespace key = game::options::key;

// Exercises the hooks that registerApp installs, once directly on an AppOptions and once through a
// whole headless run. In the first test a store is filled per case and windowChoices merges it
// into the options; in the second a settings file written beforehand must have reached the audio
// module once worldReady has run. Both tests change process-wide state, the PlayerPrefs store or
// the worldReady hook, and put it back at the end.
TEST(OptionHooks, StoredWindowChoicesOpenTheWindowUnlessTheCommandLineChose) {
    app::registerApp();
    ASSERT_TRUE(host::appHooks().windowChoices);
    host::SettingsStore store;
    host::PlayerPrefs::use(&store);
    struct Case {
        const char* what;
        bool stored, sizeGiven, fullscreenGiven;
        int width, height;
        bool fullscreen, vsync;
    };
    // Size and fullscreen are given separately: in the third row 1000 x 600 stays while fullscreen
    // still comes from the store as true.
    const Case cases[] = {
        {"nothing stored: the defaults", false, false, false, 1280, 720, false, true},
        {"stored choices", true, false, false, 1920, 1080, true, false},
        {"--width/--height win over the stored size", true, true, false, 1000, 600, true, false},
        {"--fullscreen wins over the stored window", true, false, true, 1920, 1080, false, false},
    };
    for (const Case& c : cases) {
        // One store serves all cases, so each starts by dropping what the case before it wrote.
        store.DeleteAll();
        if (c.stored) {
            game::options::OptionValues v;
            v.windowWidth = 1920, v.windowHeight = 1080, v.fullscreen = true, v.vsync = false;
            game::options::writeOptions(v);
        }
        host::AppOptions o;
        if (c.sizeGiven) o.width = 1000, o.height = 600, o.windowGiven.size = true;
        if (c.fullscreenGiven) o.windowGiven.fullscreen = true; // given as off, say by a test
        host::appHooks().windowChoices(o);
        EXPECT_EQ(o.width, c.width) << c.what;
        EXPECT_EQ(o.height, c.height) << c.what;
        EXPECT_EQ(o.fullscreen, c.fullscreen) << c.what;
        EXPECT_EQ(o.vsync, c.vsync) << c.what;
    }
    // The store is a local, so PlayerPrefs must let go of its pointer before it is destroyed.
    host::PlayerPrefs::use(nullptr);
}

TEST(OptionHooks, AWholeRunStartsWithTheStoredVolumes) {
    app::registerApp();
    const auto dir =
        std::filesystem::temp_directory_path() / ("rotorfire-option-hooks-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
        // The inner block ends this store's life before the run starts on the same directory.
        host::SettingsStore store(dir / "settings.json");
        store.SetFloat(key::masterVolume, 0.25f);
        store.Save();
    }
    // No volume is negative, so -1 left here means the hook never ran.
    float heard = -1;
    auto& hooks = host::appHooks();
    auto original = hooks.worldReady;
    hooks.worldReady = [&](host::World& world) {
        original(world);
        heard = host::AudioModule::of(world).volumes().master;
    };
    host::AppOptions o;
    o.game = "sandbox";
    o.headless = true;
    o.frames = 2;
    o.dataDir = dir.string();
    EXPECT_EQ(host::runGame(o), 0);
    hooks.worldReady = original;
    EXPECT_FLOAT_EQ(heard, 0.25f);
    std::filesystem::remove_all(dir);
}

} // namespace
