// Getting every asset of the game's content ready: textures (painted or from the cache),
// sounds (rendered from recipes), clips, animators, materials, skins and templates.
#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include <benchmark/benchmark.h>

#include "game/register_types.h"
#include "host/app/host_modules.h"
#include "host/audio/sound_assets.h"
#include "host/audio/sound_recipe.h"
#include "host/core/log.h"
#include "host/core/type_registry.h"
#include "host/core/world.h"
#include "host/render/texture_assets.h"
#include "host/render/texture_cache.h"
#include "host/scene/assets.h"
#include "host/scene/baked_cache.h"
#include "host/scene/content_file.h"
#include "host/scene/scene_loader.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
    const char* dir;
    const char* kind; // asset kind, or "" for templates
};
constexpr Folder kFolders[] = {{"textures", "texture"},   {"sounds", "sound"},       {"clips", "clip"},
                               {"animators", "animator"}, {"materials", "material"}, {"skins", "skin"},
                               {"templates", ""}};

std::vector<std::pair<const char*, std::string>> everyAsset() {
    std::vector<std::pair<const char*, std::string>> out;
    for (const auto& f : kFolders) {
        std::error_code ec;
        const fs::path base = host::contentRoot() / f.dir;
        for (auto& e : fs::recursive_directory_iterator(base, ec)) {
            auto ext = e.path().extension();
            if (ext != ".json" && ext != ".png" && ext != ".wav") continue;
            if (e.path().filename() == "README.md") continue;
            out.emplace_back(f.kind, fs::relative(e.path(), base).replace_extension().generic_string());
        }
    }
    return out;
}

// Milliseconds spent per asset kind in the last loadAll.
std::map<std::string, double>& kindTimes() {
    static std::map<std::string, double> times;
    return times;
}

size_t loadAll(const std::vector<std::pair<const char*, std::string>>& assets) {
    host::World world;
    host::ContentDiagnostics diag;
    diag.setLogging(false);
    auto& registry = world.service<host::AssetRegistry>();
    size_t ready = 0;
    kindTimes().clear();
    for (const auto& [kind, name] : assets) {
        const auto started = std::chrono::steady_clock::now();
        if (*kind == 0)
            ready += registry.templateRoot(world, name, diag) != nullptr;
        else if (host::findAssetKind(kind))
            ready += registry.get(kind, name, diag) != nullptr;
        kindTimes()[*kind ? kind : "template"] +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    }
    return ready;
}

void setUp() {
    host::log::setEcho(false);
    host::registerHostTypes();
    game::registerTypes(host::TypeRegistry::instance());
}

// Every asset, with painted textures read back from the cache (a second and later run).
void AllAssetsCached(benchmark::State& state) {
    setUp();
    const auto assets = everyAsset();
    loadAll(assets); // fills the cache
    size_t ready = 0;
    double aheadMs = 0; // what a windowed start spends finding that nothing is left to make
    for (auto _ : state) {
        state.PauseTiming();
        const auto started = std::chrono::steady_clock::now();
        host::bakeRecipesAhead(4);
        aheadMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        state.ResumeTiming();
        ready = loadAll(assets);
    }
    state.counters["ahead_ms"] = aheadMs / double(state.iterations());
    state.counters["assets"] = double(assets.size());
    state.counters["ready"] = double(ready);
    for (const auto& [kind, ms] : kindTimes())
        state.counters[kind + "_ms"] = ms;
}
BENCHMARK(AllAssetsCached)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same on a first run with an empty cache, as a windowed start does it: the recipe textures
// and sounds are painted and rendered on a few threads first, then every asset is loaded.
void AllAssetsFirstRun(benchmark::State& state) {
    setUp();
    const auto assets = everyAsset();
    const auto cache = fs::temp_directory_path() / "rotorfire-bench-empty-cache";
    const int threads = int(state.range(0));
    double bakeMs = 0, loadMs = 0; // making ahead, then loading every asset
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(cache);
        host::setBakedCacheDir(cache);
        state.ResumeTiming();
        const auto started = std::chrono::steady_clock::now();
        if (threads > 0) host::bakeRecipesAhead(threads);
        const auto baked = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(loadAll(assets));
        bakeMs += std::chrono::duration<double, std::milli>(baked - started).count();
        loadMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - baked).count();
    }
    state.counters["bake_ms"] = bakeMs / double(state.iterations());
    state.counters["load_ms"] = loadMs / double(state.iterations());
    state.SetLabel(threads > 0 ? "goal <= 300 ms" : "one by one, as the loads ask");
    host::resetBakedCacheDir();
    fs::remove_all(cache);
}
// 0: no baking ahead; 4: the windowed start's thread pool.
BENCHMARK(AllAssetsFirstRun)->Arg(0)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// Every recipe painted or rendered alone on one thread: the sum is the work a first run shares
// among its threads, the dearest one a floor that no number of threads goes below.
void EveryRecipeAlone(benchmark::State& state) {
    setUp();
    struct Recipe {
        bool sound;
        std::string name;
        nlohmann::json json;
    };
    std::vector<Recipe> recipes;
    for (bool sound : {false, true}) {
        const fs::path dir = host::contentRoot() / (sound ? "sounds" : "textures");
        for (const auto& name : host::recipeNames(dir, sound ? ".wav" : ".png")) {
            host::ContentDiagnostics diag;
            diag.setLogging(false);
            if (auto json = host::readContentFile(dir / (name + ".json"), diag))
                recipes.push_back({sound, name, std::move(*json)});
        }
    }
    double textureMs = 0, soundMs = 0, dearestMs = 0;
    std::string dearest;
    for (auto _ : state) {
        textureMs = soundMs = dearestMs = 0;
        for (const auto& r : recipes) {
            host::ContentDiagnostics diag;
            diag.setLogging(false);
            const auto started = std::chrono::steady_clock::now();
            if (r.sound)
                benchmark::DoNotOptimize(host::renderSoundRecipe(r.name, r.json, r.name, diag));
            else
                benchmark::DoNotOptimize(host::paintTextureRecipe(r.json, r.name, diag));
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
            (r.sound ? soundMs : textureMs) += ms;
            if (ms > dearestMs) dearestMs = ms, dearest = r.name;
        }
    }
    state.counters["textures_ms"] = textureMs;
    state.counters["sounds_ms"] = soundMs;
    state.counters["dearest_ms"] = dearestMs;
    state.SetLabel("dearest: " + dearest);
}
BENCHMARK(EveryRecipeAlone)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
