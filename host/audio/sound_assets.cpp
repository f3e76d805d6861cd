#include "host/audio/sound_assets.h"

#include <atomic>
#include <cstring>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/audio/sound_recipe.h"
#include "host/audio/wav_reader.h"
#include "host/core/parallel.h"
#include "host/scene/baked_cache.h"

namespace host {
namespace {

constexpr uintmax_t maxWavBytes = 64u << 20;

std::shared_ptr<AudioClip> loadWav(const std::string& name, const std::filesystem::path& file,
                                   ContentDiagnostics& diag) {
    std::string label = contentRelative(file);
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec || size > maxWavBytes) {
        diag.report({label, "", ec ? "expected a readable file" : "expected at most 64 MiB of samples"});
        return nullptr;
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WavData wav;
    std::string error;
    if (!decodeWav(bytes, wav, error)) {
        diag.report({label, "", error});
        return nullptr;
    }
    return AudioClip::Create(name, std::move(wav.interleaved), wav.channels, wav.frequency);
}

// Rendered recipes are kept between runs (host/scene/baked_cache.h); bump when the renderer
// changes what a recipe sounds like.
constexpr uint32_t kRendererVersion = 1;

struct CachedSoundHeader {
    int32_t channels, frequency, frames;
};

std::shared_ptr<AudioClip> readCachedSound(const std::string& name, uint64_t key) {
    auto bytes = readBaked("sounds", name, key);
    if (!bytes || bytes->size() < sizeof(CachedSoundHeader)) return nullptr;
    CachedSoundHeader h{};
    std::memcpy(&h, bytes->data(), sizeof h);
    if (h.channels < 1 || h.channels > 2 || h.frequency < 1000 || h.frames < 0) return nullptr;
    const size_t values = size_t(h.frames) * size_t(h.channels);
    if (bytes->size() != sizeof h + values * sizeof(float)) return nullptr;
    std::vector<float> interleaved(values);
    std::memcpy(interleaved.data(), bytes->data() + sizeof h, values * sizeof(float));
    return AudioClip::Create(name, std::move(interleaved), h.channels, h.frequency);
}

void writeCachedSound(const std::string& name, uint64_t key, const AudioClip& clip) {
    CachedSoundHeader h{clip.channels, clip.frequency, clip.samples};
    const size_t values = size_t(clip.samples) * size_t(clip.channels); // the guard frames are made anew
    std::vector<char> bytes(sizeof h + values * sizeof(float));
    std::memcpy(bytes.data(), &h, sizeof h);
    std::memcpy(bytes.data() + sizeof h, clip.data().data(), values * sizeof(float));
    writeBaked("sounds", name, key, bytes);
}

} // namespace

std::shared_ptr<AudioClip> loadSound(const std::string& name, ContentDiagnostics& diag) {
    std::filesystem::path dir = contentRoot() / "sounds";
    bool safe = !name.empty() && name.find("..") == std::string::npos && name.front() != '/';
    if (safe && std::filesystem::exists(dir / (name + ".wav")))
        return loadWav(name, dir / (name + ".wav"), diag);
    std::filesystem::path recipe = dir / (name + ".json");
    if (!safe || !std::filesystem::exists(recipe)) {
        diag.report(
            {contentRelative(recipe), "",
             "expected a sound named '" + name + "' (sounds/" + name + ".wav or sounds/" + name + ".json)"});
        return nullptr;
    }
    auto json = readContentFile(recipe, diag);
    if (!json) return nullptr;
    const uint64_t key = bakedKey(json->dump(), kRendererVersion);
    if (auto cached = readCachedSound(name, key)) return cached;
    const size_t faultsBefore = diag.errors().size();
    auto clip = renderSoundRecipe(name, *json, contentRelative(recipe), diag);
    // Only a clean recipe is kept, so its faults are reported on every load.
    if (clip && diag.errors().size() == faultsBefore) writeCachedSound(name, key, *clip);
    return clip;
}

size_t bakeSoundRecipes(int threads) {
    if (!bakedCacheDir()) return 0;
    namespace fs = std::filesystem;
    const fs::path dir = contentRoot() / "sounds";
    const std::vector<std::string> names = recipeNames(dir, ".wav");
    std::atomic<size_t> rendered{0};
    parallelFor(names.size(), threads, [&](size_t i) {
        const std::string& name = names[i];
        const fs::path recipe = dir / (name + ".json");
        ContentDiagnostics diag;
        diag.setLogging(false); // the load that follows reports any fault
        auto json = readContentFile(recipe, diag);
        if (!json || !diag.errors().empty()) return;
        const uint64_t key = bakedKey(json->dump(), kRendererVersion);
        if (hasBaked("sounds", name, key)) return;
        auto clip = renderSoundRecipe(name, *json, contentRelative(recipe), diag);
        if (clip && diag.errors().empty()) {
            writeCachedSound(name, key, *clip);
            rendered.fetch_add(1);
        }
    });
    return rendered.load();
}

} // namespace host
