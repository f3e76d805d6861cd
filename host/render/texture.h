#pragma once
// A texture: RGBA8 pixels, row 0 at the bottom. Loaded from PNG files or made from content
// recipes by the render module; the renderer uploads it when `version` changes. A texture read
// from the asset cache lets its pixels go once the renderer holds them, and reads them back from
// the cache when anything asks for them again (another renderer, a new OpenGL context, a read).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/math/color.h"

namespace host {

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Point, Bilinear, Trilinear };

// An allocator whose elements grown without a value are left as they come: storage that is about
// to be written in whole (a picture read from the asset cache) is not cleared first: clearing
// mission 4's textures was 7 % of the work of its first load.
template <class T>
struct UnclearedAllocator : std::allocator<T> {
    using std::allocator<T>::allocator;
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
// RGBA8 bytes, four per pixel.
using PixelBytes = std::vector<uint8_t, UnclearedAllocator<uint8_t>>;

class Texture {
public:
    static constexpr const char* assetKind = "texture";

    Texture() = default;
    Texture(int width, int height, std::string name = {})
        : name(std::move(name)), width_(width), height_(height), pixels_(size_t(width) * height * 4, 0) {}
    // Room for width x height pixels that the caller then writes in whole (a decoder, a cache
    // read): its bytes start undefined instead of clear.
    struct Unfilled {};
    Texture(int width, int height, Unfilled) : width_(width), height_(height) {
        pixels_.resize(size_t(width) * height * 4);
    }
    // Takes pixels read elsewhere; they hold width x height x 4 bytes.
    Texture(int width, int height, PixelBytes pixels)
        : width_(width), height_(height), pixels_(std::move(pixels)) {}

    std::string name;
    TextureWrap wrapMode = TextureWrap::Repeat;
    TextureFilter filterMode = TextureFilter::Bilinear;

    int width() const { return width_; }
    int height() const { return height_; }
    const PixelBytes& pixels() const {
        if (released_) restore();
        return pixels_;
    }
    // Writable pixels are the texture's own from then on: they are no longer let go.
    PixelBytes& pixels() {
        if (released_) restore();
        source_ = nullptr;
        return pixels_;
    }
    // Bumped by Apply (and by the loaders); the renderer re-uploads when it differs from its copy.
    uint64_t version() const { return version_; }

    Color GetPixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
        const uint8_t* p = &pixels()[(size_t(y) * width_ + x) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
    void SetPixel(int x, int y, const Color& c) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        uint8_t* p = &pixels()[(size_t(y) * width_ + x) * 4];
        p[0] = toByte(c.r), p[1] = toByte(c.g), p[2] = toByte(c.b), p[3] = toByte(c.a);
    }
    void Resize(int width, int height) {
        released_ = false, source_ = nullptr;
        width_ = width, height_ = height;
        pixels_.assign(size_t(width) * height * 4, 0);
        ++version_;
    }
    void Apply() { ++version_; }

    // Fills `out` with the texture's pixels as they were loaded; false when they cannot be had.
    using PixelSource = std::function<bool(PixelBytes& out)>;
    // Where the loaded pixels can be read again (set by the loader, for textures it can read back).
    void setPixelSource(PixelSource source) { source_ = std::move(source); }
    // Lets the pixels go when they can be read back; whether they went.
    bool releasePixels() const;
    bool holdsPixels() const { return !released_; }
    // The byte SetPixel stores for a channel value.
    static uint8_t channelByte(float v) { return uint8_t(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); }

private:
    static uint8_t toByte(float v) { return channelByte(v); }
    // Reads the pixels back; a clear picture of the same size (after a warning) when they are gone.
    void restore() const;
    int width_ = 0, height_ = 0;
    // Mutable: letting go of the pixels and reading them back change no pixel.
    mutable PixelBytes pixels_;
    mutable bool released_ = false;
    mutable PixelSource source_; // dropped when it fails, so that the clear picture stays
    uint64_t version_ = 1;
};

} // namespace host
