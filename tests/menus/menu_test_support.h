#pragma once
// A headless World for the menus: an 800 × 600 screen, the input, GUI and audio modules, a
// memory settings store, trace capture, and a scene loader that plays a small scene list
// given by the test (index -> scene JSON) and records every index asked for.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "host/audio/audio_install.h"
#include "host/audio/audio_listener.h"
#include "host/audio/audio_module.h"
#include "host/audio/audio_source.h"
#include "host/core/game_object.h"
#include "host/core/log.h"
#include "host/core/screen.h"
#include "host/core/trace.h"
#include "host/core/world.h"
#include "host/gui/gui_install.h"
#include "host/gui/gui_module.h"
#include "host/input/input_module.h"
#include "host/input/scripted_input.h"
#include "host/math/rect.h"
#include "host/render/render_install.h"
#include "host/scene/scene_loader.h"
#include "host/storage/player_prefs.h"
#include "menus/menus_types.h"

namespace menustest {

inline std::shared_ptr<host::AudioClip> makeClip(const std::string& name, float seconds = 0.2f) {
    return host::AudioClip::Create(name, std::vector<float>(size_t(seconds * 8000), 0.1f), 1, 8000);
}

class MenuWorld : public ::testing::Test {
protected:
    static constexpr int screenW = 800, screenH = 600;
    static constexpr double dt = 1.0 / 60;

    void SetUp() override {
        host::registerGuiTypes();
        host::registerAudioTypes();
        host::registerRenderTypes();
        game::registerMenusTypes(host::TypeRegistry::instance());
        host::TypeRegistry::instance().resetStatics(); // registration above may come after the World
        host::PlayerPrefs::use(&store);
        host::Screen::setSize(screenW, screenH);
        host::InputModule::of(world);
        host::GuiModule::of(world);
        host::AudioModule::of(world);
        host::AudioListener::volume = 1;
        host::trace::setCapture(true);
        host::trace::clearCaptured();
        host::log::setCapture(true);
        host::log::clearCaptured();
        world.setSceneLoader([this](host::World& w, const host::SceneRequest& r) {
            loads.push_back(r.index);
            loadTimes.push_back(w.time().time);
            w.unloadScene();
            w.sceneIndex = r.index;
            auto it = sceneList.find(r.index);
            if (it == sceneList.end()) return true; // an index the test leaves empty
            host::ContentDiagnostics diag;
            bool ok = host::loadSceneJson(w, it->second, "scene " + std::to_string(r.index), diag);
            faults += diag.errors().size();
            return ok;
        });
    }
    void TearDown() override {
        host::trace::setCapture(false);
        host::log::setCapture(false);
        host::PlayerPrefs::use(nullptr);
    }

    void frame() { world.frame(dt); }
    void frames(int n) { world.frames(n, dt); }
    // Runs frames until `seconds` of game time have passed.
    void runFor(double seconds) {
        double end = world.time().time + seconds - 1e-9;
        while (world.time().time < end)
            frame();
    }

    // A click at the centre of a GUI rectangle (top-left origin), pressed and released in
    // consecutive frames, then one more frame for what the click changed.
    void clickAt(const host::Rect& r) {
        host::Vector2 p{r.x + r.width / 2, float(screenH) - (r.y + r.height / 2)};
        input.mouseMove(p).mouseDown(0);
        frame();
        input.mouseUp(0);
        frame();
        frame();
    }
    void tapBack() {
        input.pressKey(host::KeyCode::Escape);
        frame();
        input.releaseKey(host::KeyCode::Escape);
        frame();
    }

    std::vector<nlohmann::json> sounds() const { return host::trace::capturedOf("sound"); }
    std::vector<nlohmann::json> soundsOf(const std::string& clip) const {
        std::vector<nlohmann::json> out;
        for (auto& s : sounds())
            if (s.value("clip", "") == clip) out.push_back(s);
        return out;
    }
    bool logged(const std::string& part, host::LogLevel level) const {
        for (const auto& l : host::log::captured())
            if (l.level == level && l.text.find(part) != std::string::npos) return true;
        return false;
    }

    // An object with a looping background source (not started on enable) and a behaviour T.
    template <class T>
    T& makeMenu(const char* name = "Menu") {
        host::GameObject& go = host::GameObject::Create(name);
        auto& source = go.AddComponent<host::AudioSource>();
        source.clip = makeClip("menu loop", 2);
        source.loop = true;
        source.playOnAwake = false;
        return go.AddComponent<T>();
    }

    host::World world;
    host::SettingsStore store;
    host::ScriptedInput input{world};
    std::map<int, nlohmann::json> sceneList;
    std::vector<int> loads;
    std::vector<double> loadTimes;
    size_t faults = 0;
    std::shared_ptr<host::AudioClip> click = makeClip("click");
};

} // namespace menustest
