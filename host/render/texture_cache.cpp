#include "host/render/texture_cache.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include <unistd.h>

#include "host/render/texture.h"

namespace host {

namespace {

// Bump when the painter changes what a recipe paints.
constexpr uint32_t kPainterVersion = 1;
constexpr char kMagic[4] = {'R', 'F', 'T', 'X'};

struct Header {
    char magic[4];
    uint32_t version;
    uint64_t key;
    int32_t width, height;
    int32_t wrap, filter;
};

struct CacheDir {
    bool set = false;
    std::optional<std::filesystem::path> dir;
};
CacheDir& overrideDir() {
    static CacheDir d;
    return d;
}

std::filesystem::path entryPath(const std::filesystem::path& dir, const std::string& name, uint64_t key) {
    std::string flat;
    for (char c : name)
        flat += (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-') ? c : '.';
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(key));
    return dir / "textures" / (flat + "-" + hex + ".rgba");
}

} // namespace

std::optional<std::filesystem::path> textureCacheDir() {
    if (overrideDir().set) return overrideDir().dir;
    if (const char* env = std::getenv("ROTORFIRE_CACHE_DIR")) {
        if (*env == 0) return std::nullopt;
        return std::filesystem::path(env);
    }
#ifdef ROTORFIRE_CACHE_DIR
    return std::filesystem::path(ROTORFIRE_CACHE_DIR);
#else
    return std::nullopt;
#endif
}

void setTextureCacheDir(std::optional<std::filesystem::path> dir) {
    overrideDir().set = true;
    overrideDir().dir = std::move(dir);
    if (overrideDir().dir && overrideDir().dir->empty()) overrideDir().dir.reset();
}

uint64_t recipeKey(const std::string& recipeText) {
    uint64_t h = 1469598103934665603ull ^ kPainterVersion;
    for (unsigned char c : recipeText)
        h = (h ^ c) * 1099511628211ull;
    return h;
}

std::shared_ptr<Texture> readCachedTexture(const std::string& name, uint64_t key) {
    auto dir = textureCacheDir();
    if (!dir) return nullptr;
    std::ifstream in(entryPath(*dir, name, key), std::ios::binary);
    if (!in) return nullptr;
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return nullptr;
    if (std::memcmp(h.magic, kMagic, 4) != 0 || h.version != kPainterVersion || h.key != key || h.width < 1 ||
        h.height < 1 || h.width > 4096 || h.height > 4096)
        return nullptr;
    auto tex = std::make_shared<Texture>(h.width, h.height);
    auto& px = tex->pixels();
    if (!in.read(reinterpret_cast<char*>(px.data()), std::streamsize(px.size()))) return nullptr;
    tex->wrapMode = TextureWrap(h.wrap);
    tex->filterMode = TextureFilter(h.filter);
    tex->Apply();
    return tex;
}

void writeCachedTexture(const std::string& name, uint64_t key, const Texture& texture) {
    auto dir = textureCacheDir();
    if (!dir) return;
    auto file = entryPath(*dir, name, key);
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return;
    // Written aside and renamed into place, so a reader never sees half an entry.
    auto temp = file;
    temp += ".tmp" + std::to_string(::getpid());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return;
        Header h{};
        std::memcpy(h.magic, kMagic, 4);
        h.version = kPainterVersion;
        h.key = key;
        h.width = texture.width(), h.height = texture.height();
        h.wrap = int32_t(texture.wrapMode), h.filter = int32_t(texture.filterMode);
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(texture.pixels().data()),
                  std::streamsize(texture.pixels().size()));
        if (!out) {
            out.close();
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) std::filesystem::remove(temp, ec);
}

} // namespace host
