/*
 * Finds a sound by name and returns it as a clip, either decoded from a WAV file or rendered from
 * a JSON recipe. Rendering is the slow path, so its result is kept in the baked cache under a key
 * made from the recipe's text and the renderer version. loadSound looks there first and fills it
 * after a render without faults. soundBakeJobs does the same work ahead of time, and both must
 * build the key alike for a load to find what a job has written.
 */
#include "host/audio/sound_assets.h"

#include <cstring>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/audio/sound_recipe.h"
#include "host/audio/wav_reader.h"
#include "host/scene/baked_cache.h"

namespace host {
namespace {

constexpr uintmax_t maxWavBytes = 64u << 20;

std::shared_ptr<AudioClip> loadWav(const std::string& name, const std::filesystem::path& file,
                                   ContentDiagnostics& diag) {
    std::string label = contentRelative(file);
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    // The error code is tested along with the size, before any reading, so an oversized file is
    // never pulled into memory.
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
constexpr uint32_t kRendererVersion = 2; // 2: kept as 16-bit steps

// Written and read back as raw bytes, so the order and types of the fields are the file format.
// Changing them needs a new kRendererVersion, or kept files would be misread.
struct CachedSoundHeader {
    int32_t channels, frequency, frames;
    float scale; // a step's value
};

std::shared_ptr<AudioClip> readCachedSound(const std::string& name, uint64_t key) {
    CachedSoundHeader h{};
    std::vector<int16_t> steps;
    // The header is filled before the callback runs; the callback checks it and returns where the
    // steps go, or null to reject the entry. A rejected entry counts as not cached, and loadSound
    // renders the recipe again.
    const bool ok = readBaked("sounds", name, key, {reinterpret_cast<char*>(&h), sizeof h},
                              [&](std::span<const char>, size_t rest) -> char* {
                                  // Written as !(scale > 0) so that NaN is refused as well as zero
                                  // and negative values.
                                  if (h.channels < 1 || h.channels > 2 || h.frequency < 1000 ||
                                      h.frames < 0 || !(h.scale > 0))
                                      return nullptr;
                                  const size_t values = size_t(h.frames) * size_t(h.channels);
                                  // The remaining size must match exactly: 100 stereo frames are
                                  // 200 values, so 400 bytes. Checking before the resize keeps a
                                  // damaged frame count from causing a huge allocation.
                                  if (rest != values * sizeof(int16_t)) return nullptr;
                                  // Room for the guard frames too, so that the clip keeps this buffer.
                                  steps.reserve(values + size_t(AudioClip::guardFrames) * size_t(h.channels));
                                  steps.resize(values);
                                  return reinterpret_cast<char*>(steps.data());
                              });
    if (!ok) return nullptr;
    return AudioClip::FromSteps(name, std::move(steps), h.scale, h.channels, h.frequency);
}

void writeCachedSound(const std::string& name, uint64_t key, const AudioClip& clip) {
    const CachedSoundHeader h{clip.channels, clip.frequency, clip.samples, clip.scale()};
    // Counting from samples rather than from the size of data() leaves the guard frames out, which
    // is the size readCachedSound expects.
    const size_t values = size_t(clip.samples) * size_t(clip.channels); // the guard frames are made anew
    writeBaked(
        "sounds", name, key,
        {std::span<const char>(reinterpret_cast<const char*>(&h), sizeof h),
         std::span<const char>(reinterpret_cast<const char*>(clip.data().data()), values * sizeof(int16_t))});
}

} // namespace

std::shared_ptr<AudioClip> loadSound(const std::string& name, ContentDiagnostics& diag) {
    std::filesystem::path dir = contentRoot() / "sounds";
    // An empty name, one starting with a slash or one containing ".." anywhere, even "a..b", is
    // reported as not found without a look at the disk. Subfolders such as "ui/click" are allowed.
    bool safe = !name.empty() && name.find("..") == std::string::npos && name.front() != '/';
    // A WAV file wins over a recipe of the same name, and if it fails to load the recipe is not
    // tried.
    if (safe && std::filesystem::exists(dir / (name + ".wav")))
        return loadWav(name, dir / (name + ".wav"), diag);
    std::filesystem::path recipe = dir / (name + ".json");
    if (!safe || !std::filesystem::exists(recipe)) {
        diag.report(
            {contentRelative(recipe), "",
             "expected a sound named '" + name + "' (sounds/" + name + ".wav or sounds/" + name + ".json)"});
        return nullptr;
    }
    // The key is the recipe's text as it stands: a kept sound is found without parsing it.
    auto text = readContentText(recipe, diag);
    if (!text) return nullptr;
    const uint64_t key = bakedKey(*text, kRendererVersion);
    if (auto cached = readCachedSound(name, key)) return cached;
    auto json = parseContentText(*text, contentRelative(recipe), diag);
    if (!json) return nullptr;
    // diag may already hold faults from earlier loads, so only the growth of the count tells
    // whether this recipe had any. A clip rendered in spite of faults is still returned, just not
    // kept.
    const size_t faultsBefore = diag.errors().size();
    auto clip = renderSoundRecipe(name, *json, contentRelative(recipe), diag);
    // Only a clean recipe is kept, so its faults are reported on every load.
    if (clip && diag.errors().size() == faultsBefore) writeCachedSound(name, key, *clip);
    return clip;
}

namespace {

// Roughly what rendering a recipe costs: the frames its layers make, every repeat counted.
double renderCost(const nlohmann::json& recipe) {
    // The recipe has only been parsed at this point, so a missing field or one of the wrong type
    // falls back to the default.
    auto number = [](const nlohmann::json& obj, const char* field, double dflt) {
        auto it = obj.find(field);
        return it != obj.end() && it->is_number() ? it->get<double>() : dflt;
    };
    constexpr double kNanosecondsPerFrame = 30;
    double seconds = 0;
    if (auto layers = recipe.find("layers"); layers != recipe.end() && layers->is_array())
        for (const auto& layer : *layers) {
            if (!layer.is_object()) continue;
            double length = number(layer, "duration", 0);
            // Notes replace the layer's own duration. Each counts its duration, or its rest if it
            // has none.
            if (auto notes = layer.find("notes"); notes != layer.end() && notes->is_array()) {
                length = 0;
                for (const auto& note : *notes)
                    if (note.is_object()) length += number(note, "duration", number(note, "rest", 0));
            }
            seconds += length * number(layer, "repeat", 1);
        }
    // One layer with a 0.5 s note and a 0.25 s rest, repeated 4 times, makes 3 s; at 48000 Hz that
    // is 144000 frames and a cost of 4,320,000.
    return seconds * number(recipe, "sampleRate", 48000) * kNanosecondsPerFrame;
}

} // namespace

// Without a cache directory there is nowhere to keep results, so there are no jobs.
std::vector<BakeJob> soundBakeJobs() {
    if (!bakedCacheDir()) return {};
    namespace fs = std::filesystem;
    const fs::path dir = contentRoot() / "sounds";
    std::vector<BakeJob> jobs;
    for (const std::string& name : recipeNames(dir, ".wav")) {
        const fs::path recipe = dir / (name + ".json");
        ContentDiagnostics diag;
        diag.setLogging(false); // the load that follows reports any fault
        const auto text = readContentText(recipe, diag);
        if (!text) continue;
        const uint64_t key = bakedKey(*text, kRendererVersion);
        if (hasBaked("sounds", name, key)) continue;
        auto json = parseContentText(*text, contentRelative(recipe), diag);
        // A faulty recipe gets no job, since its result would not be kept.
        if (!json || !diag.errors().empty()) continue;
        auto shared = std::make_shared<nlohmann::json>(std::move(*json));
        // The job owns all it needs by value or through the shared recipe, because it runs after
        // this loop has ended. It has its own diagnostics, so jobs on different threads share
        // none. It returns 1 if it wrote a sound and 0 if not.
        jobs.push_back({renderCost(*shared), [name, key, shared, file = contentRelative(recipe)] {
                            ContentDiagnostics diag;
                            diag.setLogging(false);
                            auto clip = renderSoundRecipe(name, *shared, file, diag);
                            if (!clip || !diag.errors().empty()) return size_t(0);
                            writeCachedSound(name, key, *clip);
                            return size_t(1);
                        }});
    }
    return jobs;
}

size_t bakeSoundRecipes(int threads) { return runBakeJobs(soundBakeJobs(), threads); }

} // namespace host
