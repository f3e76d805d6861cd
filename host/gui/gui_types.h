#pragma once
// Small value types of the GUI: text anchors, font styles, scale modes, rectangle offsets and
// the content (text and/or image) a control shows.
#include <memory>
#include <string>
#include <utility>

#include "host/core/field_codec.h"
#include "host/math/rect.h"
#include "host/render/texture.h"

namespace host {

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
// Where text sits in its rectangle: three rows of three.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class TextClipping { Overflow, Clip };
enum class ScaleMode { StretchToFill, ScaleAndCrop, ScaleToFit };
// How a control lays out content that has both an image and a text.
enum class ImagePosition { ImageLeft, ImageAbove, ImageOnly, TextOnly };

template <>
struct EnumNames<FontStyle> {
    static constexpr std::pair<const char*, FontStyle> values[] = {
        {"Normal", FontStyle::Normal},
        {"Bold", FontStyle::Bold},
        {"Italic", FontStyle::Italic},
        {"BoldAndItalic", FontStyle::BoldAndItalic}};
};
template <>
struct EnumNames<TextAnchor> {
    static constexpr std::pair<const char*, TextAnchor> values[] = {
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
};
template <>
struct EnumNames<TextClipping> {
    static constexpr std::pair<const char*, TextClipping> values[] = {{"Overflow", TextClipping::Overflow},
                                                                      {"Clip", TextClipping::Clip}};
};
template <>
struct EnumNames<ScaleMode> {
    static constexpr std::pair<const char*, ScaleMode> values[] = {
        {"StretchToFill", ScaleMode::StretchToFill},
        {"ScaleAndCrop", ScaleMode::ScaleAndCrop},
        {"ScaleToFit", ScaleMode::ScaleToFit}};
};
template <>
struct EnumNames<ImagePosition> {
    static constexpr std::pair<const char*, ImagePosition> values[] = {
        {"ImageLeft", ImagePosition::ImageLeft},
        {"ImageAbove", ImagePosition::ImageAbove},
        {"ImageOnly", ImagePosition::ImageOnly},
        {"TextOnly", ImagePosition::TextOnly}};
};

// 0 for left, 0.5 for centre, 1 for right (and top, middle, bottom).
inline float anchorX(TextAnchor a) { return float(int(a) % 3) * 0.5f; }
inline float anchorY(TextAnchor a) { return float(int(a) / 3) * 0.5f; }

// Pixel offsets on each side of a rectangle (borders, padding, margins).
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;

    constexpr RectOffset() = default;
    constexpr RectOffset(int l, int r, int t, int b) : left(l), right(r), top(t), bottom(b) {}
    constexpr int horizontal() const { return left + right; }
    constexpr int vertical() const { return top + bottom; }
    // Grows a rectangle by the offsets (GUI coordinates, y down).
    constexpr Rect Add(const Rect& r) const {
        return {r.x - left, r.y - top, r.width + horizontal(), r.height + vertical()};
    }
    // Shrinks a rectangle by the offsets.
    constexpr Rect Remove(const Rect& r) const {
        return {r.x + left, r.y + top, r.width - horizontal(), r.height - vertical()};
    }
    friend constexpr bool operator==(const RectOffset&, const RectOffset&) = default;
};

struct GUIContent {
    std::string text;
    std::shared_ptr<Texture> image;
    std::string tooltip;

    GUIContent() = default;
    explicit GUIContent(std::string t) : text(std::move(t)) {}
    explicit GUIContent(std::shared_ptr<Texture> i) : image(std::move(i)) {}
    GUIContent(std::string t, std::shared_ptr<Texture> i) : text(std::move(t)), image(std::move(i)) {}
    static const GUIContent& none() {
        static const GUIContent empty;
        return empty;
    }
};

} // namespace host
