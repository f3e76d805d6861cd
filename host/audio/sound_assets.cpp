#include "host/audio/sound_assets.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "host/audio/sound_recipe.h"
#include "host/audio/wav_reader.h"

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
    return renderSoundRecipe(name, *json, contentRelative(recipe), diag);
}

} // namespace host
