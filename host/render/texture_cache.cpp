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

uint64_t pictureKey(const std::vector<unsigned char>& fileBytes) {
    // Change the version when the decoder changes the pixels it gives.
    return bakedKey(std::string(fileBytes.begin(), fileBytes.end()), 0x70000001u);
}

namespace {

// An entry's header and pixels; false when it is not there, damaged or not a picture.
bool readEntry(const std::string& name, uint64_t key, Header& h, PixelBytes& pixels) {
    return readBaked("textures", name, key, {reinterpret_cast<char*>(&h), sizeof h},
                     [&](std::span<const char>, size_t rest) -> char* {
                         if (h.width < 1 || h.height < 1 || h.width > 4096 || h.height > 4096 || h.wrap < 0 ||
                             h.wrap > int32_t(TextureWrap::Clamp) || h.filter < 0 ||
                             h.filter > int32_t(TextureFilter::Trilinear))
                             return nullptr;
                         const size_t bytes = size_t(h.width) * size_t(h.height) * 4;
                         if (rest != bytes) return nullptr;
                         pixels.resize(bytes); // not cleared: the read fills every byte
                         return reinterpret_cast<char*>(pixels.data());
                     });
}

} // namespace

std::shared_ptr<Texture> readCachedTexture(const std::string& name, uint64_t key) {
    Header h{};
    PixelBytes pixels;
    if (!readEntry(name, key, h, pixels)) return nullptr;
    auto tex = std::make_shared<Texture>(h.width, h.height, std::move(pixels));
    tex->wrapMode = TextureWrap(h.wrap);
    tex->filterMode = TextureFilter(h.filter);
    tex->Apply();
    // Uploaded, the texture may let its pixels go: this entry gives them back.
    tex->setPixelSource([name, key, width = h.width, height = h.height](PixelBytes& out) {
        Header again{};
        return readEntry(name, key, again, out) && again.width == width && again.height == height;
    });
    return tex;
}

void writeCachedTexture(const std::string& name, uint64_t key, const Texture& texture) {
    const Header h{texture.width(), texture.height(), int32_t(texture.wrapMode), int32_t(texture.filterMode)};
    const auto& px = texture.pixels();
    writeBaked("textures", name, key,
               {std::span<const char>(reinterpret_cast<const char*>(&h), sizeof h),
                std::span<const char>(reinterpret_cast<const char*>(px.data()), px.size())});
}

} // namespace host
