#pragma once
// What each fuzz target does with one input, shared by the libFuzzer programs (tests/fuzz/
// fuzz_*.cpp) and by the ordinary suite, which replays every input kept under
// tests/fuzz/regressions/<target>/. An entry returns normally for every input: a crash, an
// abort, a sanitizer report or a broken round trip (std::abort) is the finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

#include "host/app/host_modules.h"
#include "host/core/log.h"
#include "host/core/world.h"
#include "host/input/input_map.h"
#include "host/input/input_module.h"
#include "host/scene/content_file.h"
#include "host/scene/project.h"
#include "host/scene/scene_list.h"
#include "host/scene/scene_loader.h"
#include "host/storage/settings_codec.h"

namespace fuzz {

inline std::string_view textOf(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A content folder of the process's own, for the readers that take a file.
inline const std::filesystem::path& scratchRoot() {
    static const std::filesystem::path root = [] {
        auto dir = std::filesystem::temp_directory_path() / ("rotorfire-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "games");
        return dir;
    }();
    return root;
}

inline void quietHost() {
    static const bool done = [] {
        host::log::setEcho(false);
        host::registerHostTypes();
        return true;
    }();
    (void)done;
}

// Every content reader on the same text: scene, template, game list and project file.
inline void content(const uint8_t* data, size_t size) {
    quietHost();
    const std::string text(textOf(data, size));
    host::ContentDiagnostics diag;
    diag.setLogging(false);
    auto json = host::parseContentText(text, "fuzz.json", diag);
    if (!json) return;
    {
        host::World world;
        host::loadSceneJson(world, *json, "fuzz.json", diag);
    }
    {
        host::World world;
        host::loadTemplateJson(world, *json, "fuzz.json", diag);
    }
    const auto previous = host::contentRoot();
    host::setContentRoot(scratchRoot());
    std::ofstream(scratchRoot() / "games" / "fuzz.json", std::ios::trunc) << text;
    std::ofstream(scratchRoot() / "project.json", std::ios::trunc) << text;
    host::loadSceneList("fuzz", diag);
    host::Project::load(diag);
    host::Project::reset();
    host::setContentRoot(previous);
}

// Decoding never throws; whatever decodes encodes and decodes again to the same values.
inline void settings(const uint8_t* data, size_t size) {
    auto decoded = host::decodeSettings(textOf(data, size));
    if (decoded.damage) return;
    auto again = host::decodeSettings(host::encodeSettings(decoded.values));
    if (again.damage || again.values.size() != decoded.values.size()) std::abort();
    for (const auto& [key, value] : decoded.values) {
        auto it = again.values.find(key);
        if (it == again.values.end() || it->second.index() != value.index()) std::abort();
        // Floats are compared by what they print as, so that a NaN equals itself.
        if (host::settingValueJson(it->second) != host::settingValueJson(value)) std::abort();
    }
}

// The text as an input script, played for a few frames.
inline void inputScript(const uint8_t* data, size_t size) {
    quietHost();
    static const std::string file = (scratchRoot() / "script.jsonl").string();
    std::ofstream(file, std::ios::trunc | std::ios::binary)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    host::World world;
    host::log::setCapture(false);
    host::InputModule::of(world).playScript(file);
    world.frames(3, 1.0 / 60);
}

inline void inputMap(const uint8_t* data, size_t size) {
    host::ContentDiagnostics diag;
    diag.setLogging(false);
    auto json = host::parseContentText(std::string(textOf(data, size)), "input_map.json", diag);
    if (json) host::InputMap::fromJson(*json, "input_map.json", diag);
}

} // namespace fuzz
