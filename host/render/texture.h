#pragma once
// A texture: RGBA8 pixels in memory, row 0 at the bottom. Loaded from PNG files or made from
// content recipes by the render module; the renderer uploads it when `version` changes.
#include <cstdint>
#include <string>
#include <vector>

#include "host/math/color.h"

namespace host {

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Point, Bilinear, Trilinear };

class Texture {
public:
    static constexpr const char* assetKind = "texture";

    Texture() = default;
    Texture(int width, int height, std::string name = {})
        : name(std::move(name)), width_(width), height_(height), pixels_(size_t(width) * height * 4, 0) {}

    std::string name;
    TextureWrap wrapMode = TextureWrap::Repeat;
    TextureFilter filterMode = TextureFilter::Bilinear;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    std::vector<uint8_t>& pixels() { return pixels_; }
    // Bumped by Apply (and by the loaders); the renderer re-uploads when it differs from its copy.
    uint64_t version() const { return version_; }

    Color GetPixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
        const uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
        return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
    }
    void SetPixel(int x, int y, const Color& c) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        uint8_t* p = &pixels_[(size_t(y) * width_ + x) * 4];
        p[0] = toByte(c.r), p[1] = toByte(c.g), p[2] = toByte(c.b), p[3] = toByte(c.a);
    }
    void Resize(int width, int height) {
        width_ = width, height_ = height;
        pixels_.assign(size_t(width) * height * 4, 0);
        ++version_;
    }
    void Apply() { ++version_; }
    // The byte SetPixel stores for a channel value.
    static uint8_t channelByte(float v) { return uint8_t(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0f + 0.5f); }

private:
    static uint8_t toByte(float v) { return channelByte(v); }
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
};

} // namespace host
