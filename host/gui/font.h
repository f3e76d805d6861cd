#pragma once
// The GUI's text: DejaVu faces read through stb_truetype, one glyph atlas (a white texture with
// coverage in alpha) per face and pixel size, and text layout (lines, wrapping, alignment).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "host/gui/gui_types.h"
#include "host/math/color.h"
#include "host/math/rect.h"
#include "host/render/texture.h"

namespace host {

class GuiDrawList;
class FontFace;

struct GlyphInfo {
    float advance = 0;
    int boxX0 = 0, boxY0 = 0, boxX1 = 0, boxY1 = 0; // bitmap box relative to the pen on the baseline, y down
    int atlasX = -1, atlasY = 0;                    // top-left in the atlas, -1 until rasterised
};

// One face at one pixel size (the em height in pixels). Glyphs are measured and rasterised
// on first use.
class FontAtlas {
public:
    FontAtlas(const FontFace* face, int pixelSize);
    int pixelSize() const { return size_; }
    float ascent() const { return ascent_; }
    float lineHeight() const { return lineHeight_; }
    const GlyphInfo& metrics(char32_t cp);
    float kerning(char32_t a, char32_t b) const;
    // Rasterises the glyph into the atlas when needed; the info's atlas fields are then valid.
    const GlyphInfo& rasterised(char32_t cp);
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    bool hasFace() const { return face_ != nullptr; }

private:
    const FontFace* face_;
    int size_;
    float scale_ = 0, ascent_ = 0, lineHeight_ = 0;
    std::unordered_map<char32_t, GlyphInfo> glyphs_;
    // Looking kerning up in the font is slow: pairs are kept once known, ASCII ones in a table.
    static constexpr int asciiCount = 128;
    GlyphInfo* ascii_[asciiCount] = {};
    mutable std::vector<float> asciiKerning_; // NaN: not looked up yet
    mutable std::unordered_map<uint64_t, float> otherKerning_;
    std::vector<uint8_t> coverage_; // top-down rows
    int width_ = 256, height_ = 256;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    std::shared_ptr<Texture> texture_;
};

struct Fonts {
    // The atlas of the face for a style at a size (0 means the default size; clamped to 1..256 pixels).
    static FontAtlas& atlas(FontStyle style, int pixelSize);
    // False when the font files could not be read (text is then measured as empty and not drawn).
    static bool available();
    static constexpr int defaultSize = 16;
};

std::u32string decodeUtf8(std::string_view text);

struct TextLine {
    size_t begin = 0, end = 0; // code point range, without the line break
    float width = 0;
};
struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0, height = 0;
};

// Breaks text into lines: at line breaks, and at spaces (or anywhere, for one long word) where a
// line would pass maxWidth when wrapping.
TextLayout layoutText(FontAtlas& atlas, const std::u32string& text, float maxWidth, bool wrap);
Vector2 measureText(FontAtlas& atlas, std::string_view text, float maxWidth = 0, bool wrap = false);

struct TextDraw {
    Rect rect;
    TextAnchor anchor = TextAnchor::UpperLeft;
    bool wrap = false;
    Color color = Color::white();
    Rect clip; // width 0: none
};
// Appends the text's glyph quads; returns the rectangle the text covers.
Rect drawText(GuiDrawList& out, FontAtlas& atlas, std::string_view text, const TextDraw& how);

} // namespace host
