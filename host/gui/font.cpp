/*
 * Turns strings into textured quads using scalable fonts: a face is loaded once, an atlas per
 * style and pixel size measures and rasterises its glyphs on demand, and the text functions work
 * on top of that atlas. Text passes from UTF-8 bytes to code points, then to line ranges with
 * widths, and in drawText to one quad per visible glyph. Measuring needs only metrics and kerning,
 * so it never touches the texture; drawing also packs glyphs into it. Faces and atlases live in
 * function-level statics without locking, and nothing here removes them, so references to them
 * stay valid while the program runs.
 */
#include "host/gui/font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

// Compiled here with internal linkage, so that another module may use the library too.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_truetype.h>
#pragma GCC diagnostic pop

#include "host/core/log.h"
#include "host/gui/gui_draw_list.h"

namespace host {

// The stb info keeps a pointer into bytes_ instead of a copy of the font, so the bytes must stay
// unchanged as long as the face is used. A copied FontFace would still point into the source
// object's buffer.
class FontFace {
public:
    explicit FontFace(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return;
        bytes_.assign(std::istreambuf_iterator<char>(in), {});
        if (bytes_.empty()) return;
        auto* data = reinterpret_cast<const unsigned char*>(bytes_.data());
        ok_ = stbtt_InitFont(&info_, data, stbtt_GetFontOffsetForIndex(data, 0)) != 0;
    }
    bool ok() const { return ok_; }
    const stbtt_fontinfo& info() const { return info_; }

private:
    std::vector<char> bytes_;
    stbtt_fontinfo info_{};
    bool ok_ = false;
};

namespace {
const char* faceFile(FontStyle style) {
    switch (style) {
    case FontStyle::Bold:
        return "DejaVuSans-Bold.ttf";
    case FontStyle::Italic:
        return "DejaVuSans-Oblique.ttf";
    case FontStyle::BoldAndItalic:
        return "DejaVuSans-BoldOblique.ttf";
    default:
        return "DejaVuSans.ttf";
    }
}

// Faces load once per process; a missing styled face falls back to the regular one.
const FontFace* face(FontStyle style) {
    // The style's integer value indexes both arrays, so it must lie in 0..3.
    static std::unique_ptr<FontFace> faces[4];
    static bool tried[4] = {};
    int i = int(style);
    if (!tried[i]) {
        // Set before loading, so a failed file is neither read nor logged again on later calls.
        tried[i] = true;
        std::string path = std::string(ROTORFIRE_FONT_DIR) + "/" + faceFile(style);
        faces[i] = std::make_unique<FontFace>(path);
        if (!faces[i]->ok()) {
            if (style != FontStyle::Normal) {
                // An empty slot marks a styled face that failed, and later calls go straight to
                // the regular one. The regular face keeps its failed object instead, which ends
                // the recursion and gives null.
                faces[i].reset();
                return face(FontStyle::Normal);
            }
            log::errorf("GUI font {} could not be read: texts will not be drawn", path);
        }
    }
    if (!faces[i]) return face(FontStyle::Normal);
    return faces[i]->ok() ? faces[i].get() : nullptr;
}
} // namespace

FontAtlas::FontAtlas(const FontFace* f, int pixelSize) : face_(f), size_(pixelSize) {
    // Room for the printable ASCII and Latin-1 glyphs with shelf waste (a glyph covers about
    // half an em square); the atlas never grows, so texture coordinates handed out
    // earlier in a frame stay valid.
    int side = 256;
    // At 16 pixels the need is 256 * 120 = 30720, below 256 * 256, so the side stays 256. At 32
    // pixels it is 122880, so the side doubles to 512. The side stops at 2048 even when the
    // estimate is larger.
    while (side < 2048 && float(side) * float(side) < float(pixelSize) * float(pixelSize) * 120.0f)
        side *= 2;
    width_ = height_ = side;
    texture_ = std::make_shared<Texture>(width_, height_, "font atlas " + std::to_string(pixelSize));
    texture_->wrapMode = TextureWrap::Clamp;
    coverage_.assign(size_t(width_) * height_, 0);
    if (!face_) {
        // Without a face, lines still get a plausible height (19.2 for size 16) although every
        // glyph's advance is zero.
        ascent_ = float(pixelSize) * 0.8f, lineHeight_ = float(pixelSize) * 1.2f;
        return;
    }
    scale_ = stbtt_ScaleForMappingEmToPixels(&face_->info(), float(pixelSize));
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&face_->info(), &asc, &desc, &gap);
    // Rounded to whole pixels, as is the line height, so that each baseline in drawText falls on a
    // pixel row.
    ascent_ = std::round(float(asc) * scale_);
    // The descent is negative in font units, so subtracting it adds the part below the baseline.
    lineHeight_ = std::round(float(asc - desc + gap) * scale_);
}

const GlyphInfo& FontAtlas::metrics(char32_t cp) {
    if (cp < asciiCount && ascii_[cp]) return *ascii_[cp];
    auto it = glyphs_.find(cp);
    if (it != glyphs_.end()) return it->second;
    GlyphInfo g;
    if (face_) {
        int adv = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&face_->info(), int(cp), &adv, &lsb);
        g.advance = float(adv) * scale_;
        stbtt_GetCodepointBitmapBox(&face_->info(), int(cp), scale_, scale_, &g.boxX0, &g.boxY0, &g.boxX1,
                                    &g.boxY1);
    }
    // References to unordered_map elements survive rehashing and no glyph is erased, so ascii_ can
    // keep this address and callers can hold the result while other glyphs are added.
    GlyphInfo& stored = glyphs_.emplace(cp, g).first->second;
    if (cp < asciiCount) ascii_[cp] = &stored;
    return stored;
}

float FontAtlas::kerning(char32_t a, char32_t b) const {
    if (!face_) return 0;
    auto lookUp = [&] {
        return float(stbtt_GetCodepointKernAdvance(&face_->info(), int(a), int(b))) * scale_;
    };
    if (a < asciiCount && b < asciiCount) {
        if (asciiKerning_.empty()) asciiKerning_.assign(asciiCount * asciiCount, std::nanf(""));
        // The pair is ordered: 'A' then 'V' is entry 65 * 128 + 86 = 8406, while 'V' then 'A' has
        // its own entry.
        float& k = asciiKerning_[a * asciiCount + b];
        if (std::isnan(k)) k = lookUp();
        return k;
    }
    uint64_t key = (uint64_t(a) << 32) | uint64_t(b);
    auto it = otherKerning_.find(key);
    if (it == otherKerning_.end()) it = otherKerning_.emplace(key, lookUp()).first;
    return it->second;
}

const GlyphInfo& FontAtlas::rasterised(char32_t cp) {
    // The cast is sound because the element lives in the non-const glyphs_ map.
    GlyphInfo& g = const_cast<GlyphInfo&>(metrics(cp));
    if (g.atlasX >= 0 || !face_) return g;
    int w = g.boxX1 - g.boxX0, h = g.boxY1 - g.boxY0;
    if (w <= 0 || h <= 0) {
        // Any value from 0 up counts as done, so the next call returns early; drawText skips the
        // glyph by its empty box.
        g.atlasX = 0; // nothing to draw (a space)
        return g;
    }
    // Glyphs fill a row from left to right with a one-pixel gap. With width 256, a 12-pixel glyph
    // at x 245 needs 258, so a new row starts; if the old row began at y 1 and was 14 high, the
    // new one begins at y 16.
    if (shelfX_ + w + 1 > width_) shelfX_ = 1, shelfY_ += shelfHeight_ + 1, shelfHeight_ = 0;
    if (shelfY_ + h + 1 > height_ || w + 2 > width_) {
        // Full (a text of many different characters): start again; glyphs rasterise anew as
        // they are drawn.
        for (auto& [c, info] : glyphs_)
            info.atlasX = -1;
        std::fill(coverage_.begin(), coverage_.end(), 0);
        shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
        // A glyph too big even for an empty atlas keeps atlasX at -1, so drawText leaves it out
        // but still advances the pen.
        if (w + 2 > width_ || h + 2 > height_) return g;
    }
    g.atlasX = shelfX_, g.atlasY = shelfY_;
    stbtt_MakeCodepointBitmap(&face_->info(), &coverage_[size_t(g.atlasY) * width_ + g.atlasX], w, h, width_,
                              scale_, scale_, int(cp));
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    // Copy the glyph's rows into the texture (row 0 at the bottom).
    auto& px = texture_->pixels();
    for (int y = 0; y < h; ++y) {
        // Coverage rows run top-down and texture rows bottom-up: with height 256 and atlasY 1, the
        // glyph's first row goes to texture row 254.
        int row = height_ - 1 - (g.atlasY + y);
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(size_t(row) * width_ + g.atlasX + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = coverage_[size_t(g.atlasY + y) * width_ + g.atlasX + x];
        }
    }
    texture_->Apply();
    return g;
}

FontAtlas& Fonts::atlas(FontStyle style, int pixelSize) {
    static std::map<std::pair<int, int>, std::unique_ptr<FontAtlas>> atlases;
    // Clamping comes before the key is built, so sizes 0 and 16 share one atlas, as do 256 and
    // 300.
    pixelSize = std::clamp(pixelSize <= 0 ? defaultSize : pixelSize, 1, 256);
    auto key = std::make_pair(int(style), pixelSize);
    auto it = atlases.find(key);
    if (it == atlases.end())
        it = atlases.emplace(key, std::make_unique<FontAtlas>(face(style), pixelSize)).first;
    return *it->second;
}

bool Fonts::available() { return face(FontStyle::Normal) != nullptr; }

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of continuation bytes, or -1 when it cannot
        // start a sequence.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // A sequence cut off by the end of the string is rejected here, before its missing bytes
        // would be read.
        if (extra < 0 || i + size_t(extra) >= s.size() + (extra == 0 ? 1 : 0)) {
            out.push_back(U'?'); // a stray byte
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: for C3 A9 it leaves 3, and the loop makes (3 <<
        // 6) | 0x29 = 0xE9.
        char32_t cp = extra == 0 ? c : c & (0x3f >> extra);
        bool bad = false;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((cc >> 6) != 2) bad = true;
            cp = (cp << 6) | (cc & 0x3f);
        }
        out.push_back(bad ? U'?' : cp);
        i += size_t(extra) + 1;
    }
    return out;
}

TextLayout layoutText(FontAtlas& atlas, const std::u32string& text, float maxWidth, bool wrap) {
    TextLayout out;
    wrap = wrap && maxWidth > 0;
    size_t lineStart = 0, lastSpace = std::u32string::npos;
    float x = 0, widthAtSpace = 0;
    // Uses lineStart as it is at the call, so callers must end a line before moving it.
    auto endLine = [&](size_t end, float width) {
        out.lines.push_back({lineStart, end, width});
        out.width = std::max(out.width, width);
    };
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c == U'\n') {
            endLine(i, x);
            lineStart = i + 1, x = 0, lastSpace = std::u32string::npos;
            continue;
        }
        float adv = atlas.metrics(c).advance + (i > lineStart ? atlas.kerning(text[i - 1], c) : 0.0f);
        if (c == U' ') lastSpace = i, widthAtSpace = x;
        // A space may hang past the edge without wrapping, and a line keeps at least one character
        // however narrow maxWidth is.
        if (wrap && x + adv > maxWidth && i > lineStart && c != U' ') {
            if (lastSpace != std::u32string::npos && lastSpace > lineStart) {
                // With advances of 10, no kerning and maxWidth 50, "aaa bbb" overflows at the
                // second b: the first line ends at the space with width 30, and x restarts at 10
                // for the b already passed.
                endLine(lastSpace, widthAtSpace);
                lineStart = lastSpace + 1;
                x = 0;
                for (size_t k = lineStart; k < i; ++k)
                    x += atlas.metrics(text[k]).advance +
                         (k > lineStart ? atlas.kerning(text[k - 1], text[k]) : 0.0f);
            } else {
                endLine(i, x);
                lineStart = i, x = 0;
            }
            lastSpace = std::u32string::npos;
            adv = atlas.metrics(c).advance;
        }
        x += adv;
    }
    // The last line is added even when empty, so empty text gives one line and a trailing line
    // break gives an extra one.
    endLine(text.size(), x);
    out.height = float(out.lines.size()) * atlas.lineHeight();
    return out;
}

Vector2 measureText(FontAtlas& atlas, std::string_view text, float maxWidth, bool wrap) {
    // Needed because layoutText would report one line's height for empty text.
    if (text.empty()) return {0, 0};
    TextLayout l = layoutText(atlas, decodeUtf8(text), maxWidth, wrap);
    return {l.width, l.height};
}

Rect drawText(GuiDrawList& out, FontAtlas& atlas, std::string_view text, const TextDraw& how) {
    if (text.empty() || !atlas.hasFace() || how.color.a <= 0) return {how.rect.x, how.rect.y, 0, 0};
    std::u32string cps = decodeUtf8(text);
    TextLayout l = layoutText(atlas, cps, how.rect.width, how.wrap);
    float ax = anchorX(how.anchor), ay = anchorY(how.anchor);
    float top = std::round(how.rect.y + (how.rect.height - l.height) * ay);
    const auto& tex = atlas.texture();
    Rect covered{how.rect.x + (how.rect.width - l.width) * ax, top, l.width, l.height};
    for (size_t n = 0; n < l.lines.size(); ++n) {
        const TextLine& line = l.lines[n];
        // Each line is aligned by its own width: with x 10, rect width 100, line width 40 and ax
        // 0.5 the pen starts at 40.
        float penX = std::round(how.rect.x + (how.rect.width - line.width) * ax);
        float baseline = top + float(n) * atlas.lineHeight() + atlas.ascent();
        for (size_t i = line.begin; i < line.end; ++i) {
            char32_t c = cps[i];
            if (i > line.begin) penX += atlas.kerning(cps[i - 1], c);
            const GlyphInfo& g = atlas.rasterised(c);
            int w = g.boxX1 - g.boxX0, h = g.boxY1 - g.boxY0;
            if (w > 0 && h > 0 && g.atlasX >= 0) {
                float tw = float(tex->width()), th = float(tex->height());
                // Only the quad's position is rounded; penX keeps its fraction, so rounding errors
                // do not add up along the line.
                Rect r{std::round(penX) + float(g.boxX0), baseline + float(g.boxY0), float(w), float(h)};
                // v is measured from the bottom: atlasY 1 and h 10 in a 256-high texture give
                // 245/256 up to 255/256, the rows rasterised() wrote.
                Rect uv{float(g.atlasX) / tw, 1.0f - float(g.atlasY + h) / th, float(w) / tw, float(h) / th};
                out.addQuad(r, uv, how.color, tex, how.clip);
            }
            penX += g.advance;
        }
    }
    return covered;
}

} // namespace host
