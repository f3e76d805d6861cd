#include "host/render/texture_cache.h"

#include <cstring>

#include "host/render/texture.h"
#include "host/scene/baked_cache.h"

namespace host {

namespace {

// Bump when the painter changes what a recipe paints.
constexpr uint32_t kPainterVersion = 1;

struct Header {
    int32_t width, height;
    int32_t wrap, filter;
};

} // namespace

uint64_t recipeKey(const std::string& recipeText) { return bakedKey(recipeText, kPainterVersion); }

std::shared_ptr<Texture> readCachedTexture(const std::string& name, uint64_t key) {
    auto bytes = readBaked("textures", name, key);
    if (!bytes || bytes->size() < sizeof(Header)) return nullptr;
    Header h{};
    std::memcpy(&h, bytes->data(), sizeof h);
    if (h.width < 1 || h.height < 1 || h.width > 4096 || h.height > 4096) return nullptr;
    auto tex = std::make_shared<Texture>(h.width, h.height);
    auto& px = tex->pixels();
    if (bytes->size() != sizeof h + px.size()) return nullptr;
    std::memcpy(px.data(), bytes->data() + sizeof h, px.size());
    tex->wrapMode = TextureWrap(h.wrap);
    tex->filterMode = TextureFilter(h.filter);
    tex->Apply();
    return tex;
}

void writeCachedTexture(const std::string& name, uint64_t key, const Texture& texture) {
    Header h{texture.width(), texture.height(), int32_t(texture.wrapMode), int32_t(texture.filterMode)};
    std::vector<char> bytes(sizeof h + texture.pixels().size());
    std::memcpy(bytes.data(), &h, sizeof h);
    std::memcpy(bytes.data() + sizeof h, texture.pixels().data(), texture.pixels().size());
    writeBaked("textures", name, key, bytes);
}

} // namespace host
