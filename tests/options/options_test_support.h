#pragma once
// A headless World for the options: an 800 x 600 screen, the input, GUI and audio modules, and
// a settings store kept in a file of a temporary directory, so that a test can "restart" the
// game by making a new World and store over the same file.
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "host/audio/audio_install.h"
#include "host/audio/audio_listener.h"
#include "host/audio/audio_module.h"
#include "host/core/log.h"
#include "host/core/screen.h"
#include "host/core/time.h"
#include "host/core/type_registry.h"
#include "host/core/world.h"
#include "host/gui/gui_install.h"
#include "host/gui/gui_module.h"
#include "host/input/input.h"
#include "host/input/input_module.h"
#include "host/input/scripted_input.h"
#include "host/render/render_install.h"
#include "host/storage/player_prefs.h"
#include "host/storage/settings_store.h"
#include "options/apply_options.h"
#include "options/options_types.h"

namespace optionstest {

// One run of the game: a World and its settings store over `file`.
struct GameRun {
    explicit GameRun(const std::filesystem::path& file) : store(file) {
        host::PlayerPrefs::use(&store);
        host::Screen::setSize(800, 600);
        host::InputModule::of(world);
        host::GuiModule::of(world);
        host::AudioModule::of(world);
        game::options::applyOptions(world); // what the app does when a run starts
    }
    ~GameRun() {
        store.flush();
        host::PlayerPrefs::use(nullptr);
    }
    void frame() { world.frame(1.0 / 60); }
    void tap(host::KeyCode key) {
        input.pressKey(key);
        frame();
        input.releaseKey(key);
        frame();
    }

    host::World world;
    host::SettingsStore store;
    host::ScriptedInput input{world};
};

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        host::registerGuiTypes();
        host::registerAudioTypes();
        host::registerRenderTypes();
        game::registerOptionsTypes(host::TypeRegistry::instance());
        dir = std::filesystem::temp_directory_path() /
              ("rotorfire-options-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        host::log::setCapture(true);
        host::log::clearCaptured();
        run = std::make_unique<GameRun>(dir / "settings.json");
    }
    void TearDown() override {
        run.reset();
        host::log::setCapture(false);
        std::filesystem::remove_all(dir);
    }
    // Ends this run (saving its settings) and starts the next over the same file.
    void restart() {
        run.reset();
        run = std::make_unique<GameRun>(dir / "settings.json");
    }
    bool logged(const std::string& part) const {
        for (const auto& l : host::log::captured())
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path dir;
    std::unique_ptr<GameRun> run;
};

} // namespace optionstest
